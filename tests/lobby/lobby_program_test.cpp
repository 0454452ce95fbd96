// Whole runs through the lobby: the program from the command line, and the same loop inside
// the test with the gold counted race by race.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/autoplay.h"
#include "core/game_mgr.h"
#include "core/save_codec.h"
#include "lobby/panel_reward_alarm.h"
#include "lobby/script_main.h"
#include "lobby_fixture.h"
#include "rewards/payment.h"
#include "scenes/scenes.h"
#include "services/loading_scene_manager.h"

namespace lobby_test {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Program_Lobby : public Lobby_Test {
protected:
    int Play(const std::filesystem::path& folder, int races, const std::string& options = "") {
        std::filesystem::create_directories(folder);
        const std::string command = std::string(DASH_TEST_BINARY_DIR) +
                                    "/dashorbit --headless --autoplay --data-dir '" + folder.string() +
                                    "' --seed 7 --races " + std::to_string(races) + " " + options +
                                    " --max-seconds 1200 > '" + (folder / "out.txt").string() + "' 2>&1";
        return std::system(command.c_str());
    }
};

TEST_F(Program_Lobby, ThreeRacesFromTheTitleAndBackAreSavedTheSameEveryTime) {
    const std::filesystem::path first = m_Data_Dir / "first", second = m_Data_Dir / "second";
    ASSERT_EQ(Play(first, 3), 0) << Read(first / "out.txt");
    ASSERT_EQ(Play(second, 3), 0) << Read(second / "out.txt");
    EXPECT_NE(Read(first / "dashorbit.log").find("quitting: 3 races have come back to the lobby"), std::string::npos);
    engine::Json saved;
    std::string reason;
    ASSERT_TRUE(Decode_Save_Text(Read(first / "GD.json"), saved, reason)) << reason;
    EXPECT_EQ(saved.at("m_Play_Count").get<int>(), 3);
    for (const char* file : {"GD.json", "MS.json", "TI.json", "SS.json"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(std::filesystem::exists(first / file), std::filesystem::exists(second / file));
        EXPECT_EQ(Read(first / file), Read(second / file)) << "the same seed plays the same lobby and races";
    }
}

// Every fifth race leaves through the advert scene; the player closes the advert and is back in
// the lobby.
TEST_F(Program_Lobby, TheFifthRaceComesBackThroughTheAdvert) {
    const std::filesystem::path folder = m_Data_Dir / "five";
    ASSERT_EQ(Play(folder, 5), 0) << Read(folder / "out.txt");
    const std::string log = Read(folder / "dashorbit.log");
    EXPECT_NE(log.find("interstitial closed"), std::string::npos);
    EXPECT_NE(log.find("quitting: 5 races have come back to the lobby"), std::string::npos);
}

// A first start on a Korean device: the terms screen is answered by the autoplayer, the lobby
// comes up in Korean through the loading screen and a race goes there and back.
TEST_F(Program_Lobby, AKoreanFirstStartAcceptsTheTermsAndRacesFromAKoreanLobby) {
    const std::filesystem::path folder = m_Data_Dir / "korean";
    ASSERT_EQ(Play(folder, 1, "--language Korean"), 0) << Read(folder / "out.txt");
    const std::string log = Read(folder / "dashorbit.log");
    const auto at = [&log](const char* line) { return log.find(line); };
    ASSERT_NE(at("[TERMS] Terms_Agree : 1"), std::string::npos) << log;
    EXPECT_LT(at("[TERMS] Terms_Agree : 1"), at("LoadScene : Scene_Main"));
    EXPECT_LT(at("LoadScene : Scene_Main"), at("LoadScene : Stage_Beach"));
    EXPECT_NE(at("quitting: 1 races have come back to the lobby"), std::string::npos);
    engine::Json policy;
    std::string reason;
    ASSERT_TRUE(Decode_Save_Text(Read(folder / "Policy.json"), policy, reason)) << reason;
    EXPECT_EQ(policy.at("m_Term").get<int>(), 1);
    EXPECT_NE(Read(folder / "settings.json").find("\"QZ_Language\": \"Language_KO\""), std::string::npos);
    engine::Json tutorial;
    ASSERT_TRUE(Decode_Save_Text(Read(folder / "TI.json"), tutorial, reason)) << reason;
    EXPECT_EQ(tutorial.at("m_Btn_Start_Title").get<int>(), 1);
    EXPECT_EQ(tutorial.at("m_Btn_Start_Ready").get<int>(), 1);
}

// The gold at the end is the start's, plus what each race and each reward paid, minus what the
// lobby's buys cost by the price lists: nothing is charged twice or paid without a reason.
TEST_F(Program_Lobby, TheGoldIsWhatTheRacesPaidLessWhatTheLobbyBought) {
    Start_Runtime(7);
    scenes::register_all(runtime());
    int races = 0;
    long paid = 0;
    int last_paid = 0;
    std::string last_scene;
    runtime().set_scene_load_hook([&](const std::string& name) {
        if (name == LoadingSceneManager::SCENE_LOADING) return true;  // the way between two scenes
        if (name == "Scene_Main" && last_scene.starts_with("Stage_")) {
            ++races;
            last_paid = runtime().service<Race_Session>().Reward_Gold();
            paid += last_paid;
        }
        last_scene = name;
        return true;
    });
    ASSERT_TRUE(runtime().load_scene_now(scenes::kFirstScene));
    std::unique_ptr<app::Autoplayer> player = app::make_autoplayer(runtime(), 7);
    for (int frame = 0; frame < 60 * 1200 && races < 2; ++frame) {
        player->before_frame();
        Tick();
    }
    ASSERT_EQ(races, 2);
    Tick(3);  // the lobby has started
    // Back in the garage with the race's gold on show, once.
    const Script_Main& lobby = *runtime().find_component<Script_Main>();
    EXPECT_EQ(lobby.m_PP_TYPE_Current, PP_TYPE::CARPORT);
    EXPECT_TRUE(lobby.m_Panel_Reward_Alarm->Get_Visible());
    EXPECT_EQ(lobby.m_Panel_Reward_Alarm->m_Amount, last_paid);
    EXPECT_EQ(runtime().service<Race_Session>().Reward_Gold(), 0);
    Game_MGR& game = *Game_MGR::Instance;
    long spent = 0;
    for (int car = 0; car < Game_MGR::CAR_TOTAL; ++car) {
        if (!game.IsMyCar(car)) continue;
        spent += game.Car_Price(car);
        for (int type = 0; type < 5; ++type)
            for (int level = game.Car_Stand_Ability(car, type) + 1; level <= game.Get_Ability_Lv(car, type); ++level)
                spent += game.Get_Ability_Price(level, type);
        for (int skin = 1; skin <= 2; ++skin)
            if (game.Get_Skin(car, skin) == 1 && car != 0) spent += game.Get_Skin_Price(car, skin);
    }
    EXPECT_GT(paid, 0);
    // Every gold change went through the wallet: its ledger holds the races' pay, the rewards
    // the autoplayer collected and exactly what the garage shows was bought.
    const Wallet& wallet = runtime().service<Wallet>();
    const long rewards = wallet.Paid(Currency::Gold) - paid;
    EXPECT_GT(rewards, 0) << "the autoplayer collected rewards";
    EXPECT_EQ(wallet.Spent(Currency::Gold), spent);
    EXPECT_EQ(game.Gold(), 5000 + paid + rewards - spent);
    EXPECT_EQ(game.Play_Count(), 2);
}

}  // namespace
}  // namespace lobby_test

namespace lobby_test {
namespace {

TEST(Program_Races_Option, ABadCountIsRefusedWithItsReason) {
    for (const char* count : {"0", "-2", "three", "2x"}) {
        SCOPED_TRACE(count);
        const std::filesystem::path out =
            std::filesystem::temp_directory_path() / ("dash-races-option-" + std::to_string(::getpid()) + ".txt");
        const std::string command = std::string(DASH_TEST_BINARY_DIR) + "/dashorbit --headless --races " + count +
                                    " > '" + out.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
        EXPECT_NE(Read(out).find("--races needs a number of races of at least 1"), std::string::npos) << Read(out);
        std::filesystem::remove(out);
    }
}

}  // namespace
}  // namespace lobby_test
