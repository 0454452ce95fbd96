// The race's subtitles on the real beach stage: with the option on, a sound that tells the
// player something writes its caption from the language table, the newest replacing the one
// showing, and it goes after its time; with the option off nothing is written; the strip sits
// inside the safe area and clear of every control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_mgr.h"
#include "core/play_options.h"
#include "engine/runtime.h"
#include "localisation/language_mgr.h"
#include "physics/rigidbody.h"
#include "race/car_ctr.h"
#include "race/sound_captions.h"
#include "race/ui_main.h"
#include "stage_fixture.h"
#include "tests/support/screen_shapes.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/rect.h"
#include "ui/text.h"

namespace stage_test {
namespace {

constexpr int EFFECTS = 1;
constexpr int CRASHES = 4;

class Stage_Captions : public Stage_Test {
protected:
    // The stage racing ("GO" has passed) with the subtitles on or off, in this language.
    void Racing(bool Subtitles, const std::string& Language = "Language_EN") {
        engine::Runtime& rt = Load_Stage(7, [&](Game_MGR&) {
            Play_Options options;
            options.Subtitles = Subtitles;
            Save_Play_Options(runtime().settings(), options);
            Language_MGR::Instance->Set_Languge(Language);
        });
        for (int frame = 0; frame < 600 && Game_MGR::Instance->m_State != RACE_PHASE::RACING; ++frame)
            rt.tick(1.0f / 60.0f);
        ASSERT_EQ(Game_MGR::Instance->m_State, RACE_PHASE::RACING);
        // The car stands, so that no crash or gate of the road writes over the test's cues.
        Car_Ctr& car = *rt.find_component<Car_Ctr>();
        car.m_bRun = false;
        car.m_fSpeed_Curr = 0.0f;
        car.get<physics::Rigidbody>()->set_velocity(engine::Vec3(0.0f));
        Run(Sound_Captions::SHOW_SECONDS + 0.5f);  // the start's own cues have gone
    }
    engine::SceneObject& Strip() {
        return runtime().find("Canvas")->transform().find("UI_Caption/IMG_Caption")->object();
    }
    bool Shown() { return Strip().active_in_hierarchy(); }
    std::string Caption() { return Strip().transform().find("Text_Caption")->object().get<ui::Text>()->text; }
    void Play(int Channel, int Clip) { Game_MGR::Instance->Play_Sound(Channel, Clip, false, false); }
};

struct Cue {
    int channel, clip;
    const char* english;
};

// clang-format off
const Cue kCues[] = {
    {CRASHES, 27, "Crash!"}, {CRASHES, 28, "Crash!"}, {CRASHES, 29, "Crash!"}, {CRASHES, 30, "Crash!"},
    {EFFECTS, 5, "Scraped the rail"},
    {EFFECTS, 10, "Truck horn"},
    {EFFECTS, 25, "Sector gate passed"},
    {EFFECTS, 21, "Nitro boost"},
    {EFFECTS, 22, "Super Rush!"},
};
// Sounds the HUD already shows (the written low-fuel warning, the truck sign, the countdown
// digits, an item's pick-up alarm, the perfect-combo panel, an overtake's score, the whoosh of
// the alarm texts) or that answer the player's own touch (brake, buttons).
const int kUncaptioned[] = {26, 9, 14, 13, 24, 8, 7, 6, 4, 0};
// clang-format on

TEST_F(Stage_Captions, EachCueWritesItsCaptionUntilItsTimeIsUp) {
    Racing(true);
    ASSERT_FALSE(Shown());
    for (const Cue& cue : kCues) {
        SCOPED_TRACE(cue.clip);
        Play(cue.channel, cue.clip);
        Tick();
        EXPECT_TRUE(Shown());
        EXPECT_EQ(Caption(), cue.english);
        Run(Sound_Captions::SHOW_SECONDS - 0.3f);
        EXPECT_TRUE(Shown()) << "a caption stays a few seconds";
        Run(0.5f);
        EXPECT_FALSE(Shown()) << "and then goes";
    }
}

TEST_F(Stage_Captions, SoundsTheScreenAlreadyShowsGetNoCaption) {
    Racing(true);
    for (int clip : kUncaptioned) {
        SCOPED_TRACE(clip);
        Play(EFFECTS, clip);
        Tick();
        EXPECT_FALSE(Shown());
    }
}

// The car's own super rush, through the game's path, and a newer cue replacing it with a
// fresh time of its own.
TEST_F(Stage_Captions, TheNewestCaptionReplacesTheOneShowing) {
    Racing(true);
    runtime().find_component<Car_Ctr>()->Car_SuperRush(true);
    Tick();
    EXPECT_EQ(Caption(), "Super Rush!");
    Run(Sound_Captions::SHOW_SECONDS - 0.5f);
    Play(CRASHES, 27);
    Tick();
    EXPECT_EQ(Caption(), "Crash!");
    Run(1.0f);
    EXPECT_TRUE(Shown()) << "the crash's caption keeps its own few seconds";
}

// A player who cannot hear may switch the effects off: the captions still come.
TEST_F(Stage_Captions, CaptionsComeWithTheEffectsSwitchedOff) {
    Racing(true);
    Game_MGR::Instance->Game_UI_Sound(false);
    Play(EFFECTS, 25);
    Tick();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Caption(), "Sector gate passed");
}

TEST_F(Stage_Captions, WithTheOptionOffNothingIsWritten) {
    Racing(false);
    for (const Cue& cue : kCues) {
        Play(cue.channel, cue.clip);
        Tick();
        EXPECT_FALSE(Shown()) << cue.clip;
    }
}

// The caption comes from the player's language table, not from a text of the code.
TEST_F(Stage_Captions, TheCaptionIsWrittenInThePlayersLanguage) {
    struct Language_Case {
        const char* language;
        int clip;
        const char* caption;
    };
    const Language_Case cases[] = {{"Language_DE", 27, "Unfall!"}, {"Language_JA", 10, "トラックのクラクション"}};
    for (const Language_Case& c : cases) {
        SCOPED_TRACE(c.language);
        Racing(true, c.language);
        ASSERT_EQ(Language_MGR::Instance->Get_Language(), c.language);
        Play(EFFECTS, c.clip);
        Tick();
        EXPECT_EQ(Caption(), c.caption);
    }
}

bool Overlap(const ui::ScreenRect& a, const ui::ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Every steering scheme with either throttle, left- or right-handed, on every screen shape:
// the strip lies in the safe area and covers no control.
TEST_F(Stage_Captions, TheStripStaysInTheSafeAreaAndClearOfTheControls) {
    Racing(true);
    Play(CRASHES, 27);
    UI_Main& hud = *runtime().find_component<UI_Main>();
    const ui::Canvas& canvas = *runtime().find("Canvas")->get<ui::Canvas>();
    for (const test_support::Screen_Shape& shape : test_support::kLandscapeShapes) {
        runtime().application().screen_width = shape.width;
        runtime().application().screen_height = shape.height;
        runtime().application().safe_area = shape.safe;
        for (int scheme = 0; scheme < 4; ++scheme) {
            for (int automatic : {0, 1}) {
                SCOPED_TRACE(std::string(shape.name) + ", scheme " + std::to_string(scheme) +
                             (automatic ? ", automatic" : ", manual"));
                Game_MGR::Instance->Game_UI_Tilt(scheme);
                Game_MGR::Instance->Game_UI_Auto(automatic);
                hud.Change_Control();
                Tick();
                ASSERT_TRUE(Shown());
                const ui::ScreenRect strip = Strip().get<ui::Rect>()->screen_rect();
                const ui::ScreenRect safe = canvas.safe_rect();
                EXPECT_GE(strip.min.x, safe.min.x);
                EXPECT_LE(strip.max.x, safe.max.x);
                EXPECT_GE(strip.min.y, safe.min.y);
                EXPECT_LE(strip.max.y, safe.max.y);
                int controls = 0;
                for (ui::Button* button : runtime().find_components<ui::Button>()) {
                    const engine::SceneObject& control = button->object();
                    const std::string& name = control.name();
                    if (!control.active_in_hierarchy() || name.rfind("Btn_", 0) != 0) continue;
                    ++controls;
                    EXPECT_FALSE(Overlap(strip, control.get<ui::Rect>()->screen_rect())) << name;
                }
                EXPECT_GE(controls, 3) << "the shown panel's controls and the booster were checked";
            }
        }
    }
}

}  // namespace
}  // namespace stage_test
