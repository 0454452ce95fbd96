// The race controls for every hand on the real beach stage, with touches only: the mirrored
// left-handed layout of each steering scheme, a latching throttle, and two fingers at once
// (one steering, one on the booster).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_mgr.h"
#include "core/play_options.h"
#include "engine/control_bindings.h"
#include "engine/input.h"
#include "engine/resources.h"
#include "engine/stored_settings.h"
#include "race/camera_ctr.h"
#include "race/car_ctr.h"
#include "race/ui_main.h"
#include "render/input_feed.h"
#include "services/loading_scene_manager.h"
#include "stage_fixture.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/rect.h"

namespace stage_test {
namespace {

using Phase = engine::PointerEvent::Phase;

class Stage_Hands : public Stage_Test {
protected:
    // The stage racing ("GO" has passed) with the given steering scheme and throttle.
    UI_Main& Racing(int Scheme, bool Manual, const Play_Options& Options) {
        engine::Runtime& rt = Load_Stage(7, [&](Game_MGR& game) {
            game.Game_UI_Tilt(Scheme);
            game.Game_UI_Auto(Manual ? 0 : 1);
            Save_Play_Options(runtime().settings(), Options);
        });
        for (int frame = 0; frame < 600 && Game_MGR::Instance->m_State != RACE_PHASE::RACING; ++frame)
            rt.tick(1.0f / 60.0f);
        EXPECT_EQ(Game_MGR::Instance->m_State, RACE_PHASE::RACING);
        return *rt.find_component<UI_Main>();
    }
    // The screen rect of a control of the shown panel (or anywhere on the canvas).
    ui::ScreenRect Rect_Of(const char* Name) {
        for (ui::Button* button : runtime().find_components<ui::Button>())
            if (button->object().name() == Name && button->object().active_in_hierarchy())
                if (auto* rect = button->object().get<ui::Rect>()) return rect->screen_rect();
        ADD_FAILURE() << "no shown " << Name;
        return {};
    }
    void Touch(int Finger, Phase Phase, const char* Name) {
        runtime().input().push_pointer({Finger, Phase, Rect_Of(Name).center()});
        Tick();
    }
    Car_Ctr& Car() { return *runtime().find_component<Car_Ctr>(); }
};

struct Scheme_Case {
    int scheme;
    const char* left_of_centre;   // a control the mirrored layout puts in the left half
    const char* right_of_centre;  // and one in the right half
    bool arrows;
};

// clang-format off
const Scheme_Case kSchemes[] = {
    {0, "Btn_Accel", "Btn_Left", true},    // arrows left, pedals right: mirrored
    {1, "Btn_Accel", "Btn_Brake", true},   // an arrow in each corner, the pedals between them swap
    {2, "Btn_Accel", "Btn_Brake", false},  // tilt: throttle and brake swap sides
    {3, "Btn_Accel", "Btn_Handle", false}, // the wheel goes right, the pedals left
};
// clang-format on

TEST_F(Stage_Hands, TheLeftHandedLayoutMirrorsEachSchemeAndKeepsTheArrowsInOrder) {
    for (const Scheme_Case& c : kSchemes) {
        SCOPED_TRACE(c.scheme);
        Play_Options left_handed;
        left_handed.Left_Handed = true;
        Racing(c.scheme, true, left_handed);
        const float centre = static_cast<float>(runtime().application().screen_width) / 2.0f;
        EXPECT_LT(Rect_Of(c.left_of_centre).max.x, centre);
        EXPECT_GT(Rect_Of(c.right_of_centre).min.x, centre);
        if (c.arrows) {
            EXPECT_LT(Rect_Of("Btn_Left").max.x, Rect_Of("Btn_Right").min.x) << "left arrow on the left";
        }

        // Every control of the panel on screen and apart from the others.
        std::vector<ui::ScreenRect> shown;
        for (ui::Button* button : runtime().find_components<ui::Button>())
            if (button->object().active_in_hierarchy() && button->object().name().starts_with("Btn_") &&
                button->object().get<ui::Rect>() && button->object().transform().parent() &&
                button->object().transform().parent()->object().name().starts_with("Panel_"))
                shown.push_back(button->object().get<ui::Rect>()->screen_rect());
        ASSERT_GE(shown.size(), 2u);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_GE(shown[i].min.x, 0.0f);
            EXPECT_LE(shown[i].max.x, static_cast<float>(runtime().application().screen_width));
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const bool apart = shown[i].max.x <= shown[j].min.x || shown[j].max.x <= shown[i].min.x ||
                                   shown[i].max.y <= shown[j].min.y || shown[j].max.y <= shown[i].min.y;
                EXPECT_TRUE(apart) << "controls " << i << " and " << j << " overlap";
            }
        }
    }
}

TEST_F(Stage_Hands, ALatchingThrottleStaysOnAfterATapUntilTheNext) {
    Play_Options latch;
    latch.Throttle_Latch = true;
    Racing(0, true, latch);
    Touch(0, Phase::Down, "Btn_Accel");
    Touch(0, Phase::Up, "Btn_Accel");
    EXPECT_TRUE(Car().m_bTouch_Accel) << "one thumb is free again, the throttle stays on";
    Run(1.0f);
    EXPECT_GT(Car().m_fSpeed_Curr, 0.0f);
    Touch(0, Phase::Down, "Btn_Accel");
    Touch(0, Phase::Up, "Btn_Accel");
    EXPECT_FALSE(Car().m_bTouch_Accel);
}

TEST_F(Stage_Hands, WithoutTheLatchTheThrottleIsHeldOnlyWhileTouched) {
    Racing(0, true, Play_Options{});
    Touch(0, Phase::Down, "Btn_Accel");
    EXPECT_TRUE(Car().m_bTouch_Accel);
    Touch(0, Phase::Up, "Btn_Accel");
    EXPECT_FALSE(Car().m_bTouch_Accel);
}

// One finger holds the left arrow while another presses the booster and lets go: the steering
// holds throughout.
TEST_F(Stage_Hands, OneFingerSteersWhileAnotherPressesTheBooster) {
    Racing(0, false, Play_Options{});
    Run(2.0f);  // automatic throttle: up to speed, with some booster in the gauge
    Touch(0, Phase::Down, "Btn_Left");
    Touch(1, Phase::Down, "Btn_Booster");
    EXPECT_TRUE(Car().m_bTouch_Left);
    EXPECT_TRUE(Car().m_bTouch_Booster);
    Touch(1, Phase::Up, "Btn_Booster");
    EXPECT_TRUE(Car().m_bTouch_Left) << "the booster's finger leaving does not let go of the steering";
    EXPECT_FALSE(Car().m_bTouch_Booster);
    Touch(0, Phase::Up, "Btn_Left");
    EXPECT_FALSE(Car().m_bTouch_Left);
}

// A whole race with touches alone: one finger on the gas from start to finish, another tapping
// the arrows now and then and a third the booster, until the tank runs dry; the result's
// collect button, touched, goes back to the lobby.
TEST_F(Stage_Hands, ARaceWithTouchesAloneRunsToItsResultAndBackToTheLobby) {
    std::vector<std::string> loads;
    Racing(0, true, Play_Options{});
    runtime().set_scene_load_hook([&](const std::string& name) {
        loads.push_back(name);
        return false;
    });
    const engine::Vec2 gas = Rect_Of("Btn_Accel").center();
    Touch(0, Phase::Down, "Btn_Accel");
    const char* steer[] = {"Btn_Left", "Btn_Right"};
    for (int second = 0; second < 400 && Game_MGR::Instance->m_State != RACE_PHASE::RESULT; ++second) {
        if (second % 7 == 3) {
            Touch(1, Phase::Down, steer[(second / 7) % 2]);
            Run(0.3f);
            Touch(1, Phase::Up, steer[(second / 7) % 2]);
        }
        if (second % 11 == 5) {
            Touch(2, Phase::Down, "Btn_Booster");
            Touch(2, Phase::Up, "Btn_Booster");
        }
        Run(1.0f);
    }
    ASSERT_EQ(Game_MGR::Instance->m_State, RACE_PHASE::RESULT) << "the tank ran dry and the result came";
    EXPECT_GT(Car().m_Distrance, 100);
    // The gas finger lifts where it was: the controls hid with the result.
    runtime().input().push_pointer({0, Phase::Up, gas});
    Run(3.0f);  // the result popup counts its score up
    for (int attempt = 0; attempt < 20 && loads.empty(); ++attempt) {
        Touch(3, Phase::Down, "Btn_Reward");
        Touch(3, Phase::Up, "Btn_Reward");
        Run(0.5f);
    }
    // Through the loading screen, to the lobby.
    EXPECT_EQ(loads, (std::vector<std::string>{LoadingSceneManager::SCENE_LOADING}));
    EXPECT_EQ(LoadingSceneManager::nextScene, "Scene_Main");
}

// With camera shake and screen flashes off a crash neither shakes the camera nor flashes red,
// and a super rush does not flash white; with them on, both happen.
TEST_F(Stage_Hands, CameraShakeAndScreenFlashesFollowTheirOptions) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        Play_Options options;
        options.Camera_Shake = on;
        options.Screen_Flashes = on;
        UI_Main& hud = Racing(0, false, options);
        hud.Screen_Effect_Hit_Finish();
        Tick();
        EXPECT_EQ(hud.m_IMG_Screen_Effect_Red->object().active_self(), on);
        EXPECT_EQ(runtime().find_component<Camera_Ctr>()->Vec3_Shake.x != 0.0f, on);
        hud.Screen_Effect_Dash_Start();
        EXPECT_EQ(hud.m_IMG_Screen_Effect_White->object().active_self(), on);
    }
}

// The colour-blind colours: the gauge blue, the damage trail orange, and the alarm's end leaves
// the blue untinted; without them the gauge keeps its green and red.
TEST_F(Stage_Hands, TheColourBlindColoursPaintTheFuelGaugeBlueAndOrange) {
    for (bool safe : {false, true}) {
        SCOPED_TRACE(safe ? "colour-blind colours" : "first colours");
        Play_Options options;
        options.Colour_Safe = safe;
        UI_Main& hud = Racing(0, false, options);
        ASSERT_NE(hud.m_IMG_Fuel, nullptr);
        ASSERT_NE(hud.m_IMG_Fuel_Red, nullptr);
        EXPECT_EQ(hud.m_IMG_Fuel->sprite->path, safe ? "Sprite/UI/hud_fuel_bar_blue" : "Sprite/UI/hud_fuel_bar");
        EXPECT_EQ(hud.m_IMG_Fuel_Red->sprite->path,
                  safe ? "Sprite/UI/hud_fuel_bar_orange" : "Sprite/UI/hud_fuel_bar_red");
        ASSERT_FALSE(hud.m_IMG_Fuel->sprite->file.empty()) << "the sprite exists in the assets";
        hud.m_fFuel_Curr = UI_Main::FUEL_ALARM_LEVEL + 1.0f;
        Run(0.2f);
        hud.m_fFuel_Curr = UI_Main::FUEL_ALARM_LEVEL - 0.5f;
        Run(0.2f);
        hud.Fuel_Get(20);
        Run(0.2f);
        EXPECT_EQ(hud.m_IMG_Fuel->color, safe ? engine::Vec4(1.0f) : engine::Vec4(0.0f, 1.0f, 0.0f, 1.0f));
    }
}

// Keys the player moved drive the race: the throttle on K and steering left on J, fed as the
// window's SDL events through its input feed with the runtime's bindings.
TEST_F(Stage_Hands, RemappedKeysDriveTheRace) {
    Racing(0, true, Play_Options{});
    auto& bindings = runtime().service<engine::ControlBindings>();
    ASSERT_TRUE(bindings.bind_key(engine::Control::Throttle, "K").ok());
    ASSERT_TRUE(bindings.bind_key(engine::Control::Steer_Left, "J").ok());
    render::InputFeed feed;
    feed.set_bindings(&bindings);
    auto key = [&](SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        feed.handle(e, runtime().input());
        Tick();
    };
    key(SDL_SCANCODE_K, true);
    Run(2.0f);
    EXPECT_TRUE(Car().m_bTouch_Accel);
    EXPECT_GT(Car().m_fSpeed_Curr, 0.0f) << "K is the gas now";
    key(SDL_SCANCODE_J, true);
    EXPECT_TRUE(Car().m_bTouch_Left);
    key(SDL_SCANCODE_J, false);
    EXPECT_FALSE(Car().m_bTouch_Left);
    key(SDL_SCANCODE_A, true);
    EXPECT_FALSE(Car().m_bTouch_Left) << "A steers no more";
    key(SDL_SCANCODE_A, false);
    key(SDL_SCANCODE_K, false);
    EXPECT_FALSE(Car().m_bTouch_Accel);
}

}  // namespace
}  // namespace stage_test
