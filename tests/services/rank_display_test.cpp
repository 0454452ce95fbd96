// Rank_Display: the rank panel's animation events, from the counters to the arrows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/animation.h"
#include "game_services_fixture.h"
#include "localisation/tutorial_mgr.h"
#include "services/rank_display.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/text.h"

using services_test::Services_Test;
using services_test::Settings_Without_Service;

namespace {

// A counter that records what it was told.
struct Counter_Double {
    // Calls keeps the order of both kinds of call. Shown changes only in Set_Num_, so the start
    // number can still be read after a count has begun.
    std::vector<std::string> Calls;
    int Shown = 0;
    void Set_Num_(int Num) {
        Shown = Num;
        Calls.push_back("set " + std::to_string(Num));
    }
    void Set_Num_Target(int Num, float Time) {
        // The cast drops fractions: 1.0 and 1.9 both read "in 1". The tests therefore pin whole
        // seconds only.
        Calls.push_back("count to " + std::to_string(Num) + " in " + std::to_string(static_cast<int>(Time)));
    }
};

class services_Rank_Display : public Services_Test {
protected:
    // The managers, the ranks of an upload that moved the player (world 120 → 80, country 7 → 9),
    // and a panel with the parts the display drives, all hidden as the scene starts them.
    Rank_Display& Panel(int tutorial_rank_step) {
        // The managers must run before the next lines use their instances. Without a service no
        // ranking answer can replace the ranks set here.
        Game_MGR& game = Start(Settings_Without_Service());
        // Step 1 gives the usual panel with numbers and arrows; step 0 gives the first panel,
        // which shows "NEW".
        Tutorial_MGR::Instance->Tuto_Rank(tutorial_rank_step);
        game.Rank_World_Old(120);
        game.Rank_World(80);
        // A delta is the old rank minus the new one: 120 - 80 = 40 is a climb, and 7 - 9 = -2
        // below is a fall. Nothing derives it here, so a test may set it apart from the ranks.
        game.Rank_World_Delta(40);
        game.Rank_Country_Old(7);
        game.Rank_Country(9);
        game.Rank_Country_Delta(-2);

        engine::SceneObject& panel = runtime().create_object("Panel_Rank");
        panel.add<anim::Animation>();
        Rank_Display& display = panel.add<Rank_Display>();
        // The counters belong to the fixture and not to the panel, so a test can read their calls
        // directly. They have to outlive the calls the display makes.
        display.m_TC_Country = Rank_Counter::Of(m_Country);
        display.m_TC_World = Rank_Counter::Of(m_World);
        display.m_IMG_Country = &Part<ui::Image>(panel, "IMG_Flag");
        // This member holds the scene object instead of the text component, hence the object() at
        // the end.
        display.m_Text_Explain = &Part<ui::Text>(panel, "Text_Explain").object();
        display.m_IMG_Delta_Country = &Part<ui::Image>(panel, "IMG_Delta_Country");
        display.m_IMG_Delta_World = &Part<ui::Image>(panel, "IMG_Delta_World");
        display.m_Text_Rank_Delta_Country = &Part<ui::Text>(panel, "Text_Delta_Country");
        display.m_Text_Rank_Delta_World = &Part<ui::Text>(panel, "Text_Delta_World");
        display.m_Btn_Able = &Part<ui::Button>(panel, "Btn_Rank");
        // The button starts locked, so a test that finds it unlocked knows the display did it.
        display.m_Btn_Able->set_interactable(false);
        return display;
    }
    template <class T>
    T& Part(engine::SceneObject& panel, const char* name) {
        engine::SceneObject& part = runtime().create_object(name, &panel.transform());
        // Parts start hidden, so one that is visible later was switched on by the display.
        part.set_active(false);
        return part.add<T>();
    }
    // This reads the part's own switch, whatever the state of its parents.
    static bool Shown(engine::Component* part) { return part->object().active_self(); }
    // The turn is in degrees about z: 0 is the upward arrow, 180 the downward one.
    static float Turn(ui::Image* arrow) { return arrow->transform().local_euler().z; }

    Counter_Double m_Country, m_World;
};

const engine::Vec4 GREEN{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Vec4 RED{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

TEST_F(services_Rank_Display, TheCountersRunFromAHighNumberToTheOldRanksThenToTheNewOnes) {
    Rank_Display& display = Panel(1);
    display.Ani_In();
    display.Ani_Up();
    // The two events give two calls in all: the start number set at once, then the count to the
    // old rank.
    ASSERT_EQ(m_World.Calls.size(), 2u);
    // The start number is not fixed, so it is checked against a range that includes the lower
    // bound and excludes the upper one.
    EXPECT_GE(m_World.Shown, Rank_Display::COUNT_FROM_MIN);
    EXPECT_LT(m_World.Shown, Rank_Display::COUNT_FROM_MAX);
    EXPECT_GE(m_Country.Shown, Rank_Display::COUNT_FROM_MIN);
    EXPECT_EQ(m_World.Calls[1], "count to 120 in 1");
    EXPECT_EQ(m_Country.Calls[1], "count to 7 in 1");
    EXPECT_EQ(display.m_Text_Rank_Delta_World->text, "40");
    EXPECT_EQ(display.m_Text_Rank_Delta_Country->text, "2") << "the delta is shown without its sign";

    display.Ani_White();
    // The second count goes to the new ranks, 80 and 9. The last call is read, since the earlier
    // ones are still in the list.
    EXPECT_EQ(m_World.Calls.back(), "count to 80 in 1");
    EXPECT_EQ(m_Country.Calls.back(), "count to 9 in 1");
}

TEST_F(services_Rank_Display, TheFlagIsTheCountrysOrTheUnknownOne) {
    for (const auto& [country, flag] :
         {std::pair{"KR", "Sprite/Flag/KR"}, std::pair{"ZZ", "Sprite/Flag/none"}, std::pair{"", "Sprite/Flag/none"}}) {
        // Each round starts the game and builds a panel again, so no sprite is left over from the
        // country before.
        Rank_Display& display = Panel(1);
        // The country is static and is set after Panel has started the game, so a value written at
        // start-up no longer counts when Ani_Up picks the flag.
        Game_MGR::COUNTRY = country;
        display.Ani_Up();
        ASSERT_TRUE(display.m_IMG_Country->sprite) << country;
        EXPECT_EQ(display.m_IMG_Country->sprite->path, flag) << country;
    }
}

TEST_F(services_Rank_Display, TheFinishShowsWhichWayEachRankWent) {
    Rank_Display& display = Panel(1);
    display.Ani_Up();
    display.Ani_White();
    display.Ani_Finish();
    // The world rank went from 120 to 80, a delta of 40, so the arrow is green and unturned.
    EXPECT_TRUE(Shown(display.m_IMG_Delta_World));
    EXPECT_EQ(display.m_IMG_Delta_World->color, GREEN);
    EXPECT_FLOAT_EQ(Turn(display.m_IMG_Delta_World), 0.0f);
    // The country rank number grew: the player fell back, the arrow points down in red.
    EXPECT_TRUE(Shown(display.m_IMG_Delta_Country));
    EXPECT_EQ(display.m_IMG_Delta_Country->color, RED);
    EXPECT_EQ(display.m_Text_Rank_Delta_Country->color, RED);
    // 180 and -180 degrees are the same turn and either may be read back, so the sign is dropped
    // and a small rounding error allowed.
    EXPECT_NEAR(std::abs(Turn(display.m_IMG_Delta_Country)), 180.0f, 0.01f);
    EXPECT_TRUE(display.m_Btn_Able->interactable());
    EXPECT_TRUE(display.m_Text_Explain->active_self());
}

TEST_F(services_Rank_Display, AnUnchangedRankShowsNoArrow) {
    Rank_Display& display = Panel(1);
    // Only the delta is cleared; the old and new ranks still read 120 and 80. The display must
    // therefore go by the delta and not compare the ranks itself.
    Game_MGR::Instance->Rank_World_Delta(0);
    display.Ani_Up();
    display.Ani_Finish();
    EXPECT_FALSE(Shown(display.m_IMG_Delta_World));
    // The delta text still appears, and in green: zero does not count as a fall.
    EXPECT_TRUE(Shown(display.m_Text_Rank_Delta_World));
    EXPECT_EQ(display.m_Text_Rank_Delta_World->color, GREEN);
}

TEST_F(services_Rank_Display, TheFirstPanelEverShowsBothRanksAsNewAndSavesTheTutorialStep) {
    Rank_Display& display = Panel(0);
    display.Ani_Up();
    display.Ani_Finish();
    // The step moves from 0 to 1 and is written to disk, so a later panel takes the path with
    // numbers.
    EXPECT_EQ(Tutorial_MGR::Instance->Tuto_Rank(), 1);
    EXPECT_TRUE(std::filesystem::exists(File(Tutorial_MGR::FILE_TUTORIAL)));
    // The country rank fell by 2, which would make its text red on a usual panel. On the first one
    // "NEW" replaces the number and the colour stays green.
    for (ui::Text* text : {display.m_Text_Rank_Delta_Country, display.m_Text_Rank_Delta_World}) {
        EXPECT_EQ(text->text, "NEW");
        EXPECT_EQ(text->color, GREEN);
    }
    EXPECT_FALSE(Shown(display.m_IMG_Delta_Country));
    EXPECT_FALSE(Shown(display.m_IMG_Delta_World));
}

TEST_F(services_Rank_Display, ThePanelsAnimationDrivesItThroughItsEvents) {
    Rank_Display& display = Panel(1);
    auto clip = std::make_shared<anim::Clip>("Rank_In", 1.0f);
    // The events reach the display by method name, so renaming one of these methods breaks the
    // animation without a compile error.
    clip->event(0.1f, "Ani_In").event(0.2f, "Ani_Up").event(0.5f, "Ani_White").event(0.9f, "Ani_Finish");
    auto* animation = display.object().get<anim::Animation>();
    animation->add_clip(clip);
    animation->play();
    // 0.3 seconds pass the events at 0.1 and 0.2 but not the one at 0.5, so the count to the new
    // rank has not begun.
    Run(0.3f);
    EXPECT_EQ(m_World.Calls.size(), 2u);
    EXPECT_FALSE(display.m_Btn_Able->interactable());
    // 0.3 + 0.8 = 1.1 seconds is past the end of the clip, so the events at 0.5 and 0.9 have run
    // as well.
    Run(0.8f);
    EXPECT_EQ(m_World.Calls.back(), "count to 80 in 1");
    EXPECT_TRUE(display.m_Btn_Able->interactable());
}
