// The first scene makes the managers, and the program starts them headless.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/save_codec.h"
#include "core_fixture.h"
#include "localisation/language_mgr.h"
#include "scenes/scenes.h"

using core_test::Core_Test;
using core_Logo_Scene = Core_Test;

TEST_F(core_Logo_Scene, TheFirstSceneStartsTheManagersThatStay) {
    scenes::register_all(New_Runtime());
    ASSERT_TRUE(runtime().load_scene_now(scenes::kFirstScene));
    // These checks stop the test on failure because the pointers are dereferenced just below.
    ASSERT_NE(Edit_MGR::Instance, nullptr);
    ASSERT_NE(Game_MGR::Instance, nullptr);
    ASSERT_NE(Language_MGR::Instance, nullptr);
    EXPECT_EQ(Edit_MGR::Instance->m_Car_Price, core_test::Shipped_Tuning().Edit.m_Car_Price);
    EXPECT_EQ(Game_MGR::Instance->Car_Price(8), core_test::Shipped_Tuning().Edit.m_Car_Price[8]);
    EXPECT_TRUE(Has_File("GD.json"));

    Game_MGR* game = Game_MGR::Instance;
    // An empty scene is enough here: loading it must leave the same Game_MGR object in place, not
    // a new one.
    runtime().register_scene("Scene_Main", [](engine::Runtime&) {});
    ASSERT_TRUE(runtime().load_scene_now("Scene_Main"));
    EXPECT_EQ(Game_MGR::Instance, game);
    EXPECT_NE(Language_MGR::Instance, nullptr);
}

namespace {

class core_Program : public Core_Test {
protected:
    int Run_Game() {
        // Runs the built program in a child process on the test's folder. Both output streams go
        // to out.txt there, so Read_File can show them when a run fails. The quotes protect paths
        // with spaces.
        const std::string command = std::string(DASH_TEST_BINARY_DIR) +
                                    "/dashorbit --headless --max-seconds 1 --data-dir '" + m_Data_Dir.string() +
                                    "' > '" + (m_Data_Dir / "out.txt").string() + "' 2>&1";
        return std::system(command.c_str());
    }
};

}  // namespace

TEST_F(core_Program, FirstStartThenSecondStart) {
    ASSERT_EQ(Run_Game(), 0) << Read_File("out.txt");
    EXPECT_TRUE(Has_File("GD.json"));
    // A first start writes only the main save; these files must not appear until there is
    // something to put in them.
    for (const char* never : {"MS.json", "SS.json", "ONC.json"}) EXPECT_FALSE(Has_File(never)) << never;
    const engine::Json gd = Save_Json("GD.json");
    // Counters are stored XORed with this mask, so the expected numbers are masked the same way.
    // Ownership and ability levels are stored as they are.
    const int mask = Game_MGR::COUNTER_MASK;
    const Edit_Values edit = core_test::Shipped_Tuning().Edit;
    EXPECT_EQ(gd["m_CSI_0"]["m_My"], 1);
    EXPECT_EQ(gd["m_CSI_0"]["m_Ability_0"], edit.m_Ability_Lv_Base[0].m_Lv_Max_Speed);
    EXPECT_EQ(gd["m_Gold"], edit.m_Base_Gold ^ mask);
    EXPECT_EQ(gd["m_Jewel"], edit.m_Base_Jewel ^ mask);
    EXPECT_EQ(gd["m_Star_Count"], 49 ^ mask);

    // A second start must leave the save identical byte for byte, so loading it may neither grant
    // the starting amounts again nor rewrite a value differently.
    const std::string first = Read_File("GD.json");
    ASSERT_EQ(Run_Game(), 0) << Read_File("out.txt");
    EXPECT_EQ(Read_File("GD.json"), first);
}

TEST_F(core_Program, AGarbageSaveIsKeptAsideAndTheGameStarts) {
    Write_File("GD.json", "garbage, not a save");
    ASSERT_EQ(Run_Game(), 0) << Read_File("out.txt");
    EXPECT_NE(Read_File("out.txt").find("GD.json cannot be read: it is not Base64 text"), std::string::npos);
    // Exactly one copy is set aside with its text unchanged, and a fresh, readable GD.json takes
    // its place.
    const std::vector<std::string> aside = Files_Starting("GD.json.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Read_File(aside[0]), "garbage, not a save");
    EXPECT_EQ(Save_Json("GD.json")["m_CSI_0"]["m_My"], 1);
}
