// The lobby's first-run highlights on the real scene: start, next, race and (after a first
// race) upgrade, each shown until its button is pressed and remembered across restarts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobby/script_main.h"
#include "lobby_fixture.h"
#include "localisation/tutorial_mgr.h"
#include "scenes/lobby_scene.h"
#include "scenes/scenes.h"

namespace lobby_test {
namespace {

constexpr const char* START = "UI_Main/Panel_Menu/Btn_Start";
constexpr const char* NEXT = "PP_Carport/Panel_Menu/Btn_Next";
constexpr const char* TUNING = "PP_Carport/Panel_Menu/Btn_Tunning";
constexpr const char* RACE = "PP_Match/Panel_Ready/Btn_Match_Start";
constexpr const char* RACE_TEXT = "PP_Match/Panel_Ready/Btn_Match_Start/Text";

class Tutorial_Test : public Lobby_Test {
protected:
    // Quits and starts the game again on the same data folder, up to the lobby.
    void Restart() {
        m_Runtime.reset();
        Start_Runtime(7);
        scenes::register_all(runtime());
        ASSERT_TRUE(runtime().load_scene_now(scenes::kFirstScene));
        Tick();
        ASSERT_TRUE(runtime().load_scene_now(scenes::kSceneMain));
        Tick(2);
        m_Main = runtime().find_component<Script_Main>();
        ASSERT_NE(m_Main, nullptr);
    }
    bool Highlighted(const std::string& button) const { return Active(button + "/Tuto_Effect(Clone)"); }
    void To_Garage() {
        Tap(START);
        Settle();
    }
};

TEST_F(Tutorial_Test, EachHighlightShowsUntilItsPressAndThePressOutlivesARestart) {
    Load_Lobby();
    EXPECT_TRUE(Highlighted(START));
    Restart();
    EXPECT_TRUE(Highlighted(START)) << "an unpressed step is still due after a restart";

    To_Garage();
    EXPECT_FALSE(Highlighted(START));
    EXPECT_EQ(Tutorial_MGR::Instance->Tuto_Btn_Title(), 1);
    EXPECT_TRUE(Highlighted(NEXT));
    EXPECT_FALSE(Highlighted(TUNING)) << "the upgrade step waits for the first race";

    Restart();
    EXPECT_FALSE(Highlighted(START));
    To_Garage();
    EXPECT_TRUE(Highlighted(NEXT));
    Tap(NEXT);
    Settle();
    EXPECT_FALSE(Highlighted(NEXT));
    EXPECT_TRUE(Highlighted(RACE_TEXT));

    Restart();
    To_Garage();
    EXPECT_FALSE(Highlighted(NEXT));
    Tap(NEXT);
    Settle();
    EXPECT_TRUE(Highlighted(RACE_TEXT));
    Tap(RACE);
    EXPECT_EQ(Tutorial_MGR::Instance->Tuto_Btn_Ready(), 1);

    // The first race is over: the upgrade button is highlighted on the next garage visit.
    Restart();
    EXPECT_EQ(Tutorial_MGR::Instance->Tuto_Btn_Ready(), 1);
    Tutorial_MGR::Instance->Tuto_Race(1);
    Tutorial_MGR::Instance->Save();
    Restart();
    To_Garage();
    EXPECT_FALSE(Highlighted(NEXT));
    EXPECT_TRUE(Highlighted(TUNING));
    Tap(TUNING);
    Settle();
    EXPECT_EQ(Tutorial_MGR::Instance->Tuto_Btn_Upgrade(), 1);

    Restart();
    To_Garage();
    EXPECT_FALSE(Highlighted(TUNING));
    const Tutorial_Info& done = Tutorial_MGR::Instance->m_TI;
    EXPECT_EQ(done.m_Btn_Start_Title + done.m_Btn_Start_Cargo + done.m_Btn_Start_Ready + done.m_Btn_Upgrade, 4);
}

// A battle counts as the first race, so the upgrade step can fall due before the garage's
// own steps are pressed: still one hand shows at a time, on the earliest step.
TEST_F(Tutorial_Test, AfterABattleBeforeTheGarageStepsOnlyOneHandShows) {
    Load_Lobby();
    Tutorial_MGR::Instance->Tuto_Btn_Title(1);
    Tutorial_MGR::Instance->Tuto_Race(1);
    Tutorial_MGR::Instance->Save();
    Restart();
    const auto hands = [this] {
        std::vector<std::string> shown;
        for (const char* button : {START, NEXT, TUNING, RACE_TEXT})
            if (Highlighted(button)) shown.emplace_back(button);
        return shown;
    };
    To_Garage();
    EXPECT_EQ(hands(), std::vector<std::string>{NEXT});
    Tap(NEXT);
    Settle();
    EXPECT_EQ(hands(), std::vector<std::string>{RACE_TEXT});
    Escape();
    Settle();
    EXPECT_EQ(hands(), std::vector<std::string>{TUNING}) << "back in the garage the hand moves on";
}

}  // namespace
}  // namespace lobby_test
