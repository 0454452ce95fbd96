// Whole races played by the autoplayer, headless: the program from the command line with the
// saves it leaves, and the same race inside the test, watched from start to reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include "app/autoplay.h"
#include "core/game_mgr.h"
#include "core/manager_tuning.h"
#include "core/save_codec.h"
#include "localisation/tutorial_mgr.h"
#include "race/camera_ctr.h"
#include "race/car_ctr.h"
#include "race/run_tape.h"
#include "race/ui_main.h"
#include "replay/run_replay.h"
#include "services/loading_scene_manager.h"
#include "stage_fixture.h"

namespace stage_test {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

engine::Json Save_Json(const std::filesystem::path& file) {
    engine::Json json;
    std::string reason;
    EXPECT_TRUE(Decode_Save_Text(Read(file), json, reason)) << file << ": " << reason;
    return json;
}

Edit_Values Shipped_Tuning() {
    engine::Resources resources;
    resources.add_root(DASH_TEST_ASSETS_DIR);
    return Read_Manager_Tuning(resources).Edit;
}

// --- the program -------------------------------------------------------------------------------

class Program_Race : public Stage_Test {
protected:
    // Plays one race with the autoplayer in a fresh data folder; returns the exit status.
    int Play(const std::filesystem::path& folder, int seed) {
        std::filesystem::create_directories(folder);
        const std::string command = std::string(DASH_TEST_BINARY_DIR) +
                                    "/dashorbit --headless --autoplay --data-dir '" + folder.string() +
                                    "' --scene Stage_Beach --quit-on-scene Scene_Main --seed " + std::to_string(seed) +
                                    " --max-seconds 600 > '" + (folder / "out.txt").string() + "' 2>&1";
        return std::system(command.c_str());
    }
};

TEST_F(Program_Race, OneRacePlaysToTheRewardAndIsSaved) {
    const std::filesystem::path folder = m_Data_Dir / "run";
    ASSERT_EQ(Play(folder, 7), 0) << Read(folder / "out.txt");
    EXPECT_NE(Read(folder / "out.txt").find("quitting: scene Scene_Main is about to load"), std::string::npos)
        << "the race ended by the collect button, not by the time limit";

    const Edit_Values tuning = Shipped_Tuning();
    const engine::Json gd = Save_Json(folder / "GD.json");
    const int mask = Game_MGR::COUNTER_MASK;
    const int best = gd["m_Score_Total"];
    EXPECT_EQ(gd["m_Play_Count"], 1);
    EXPECT_GT(best, 0);
    const int reward = static_cast<int>(tuning.m_fScore_to_Gold_Rate * static_cast<float>(best));
    EXPECT_GT(reward, 0);
    EXPECT_EQ(gd["m_Gold"].get<int>() ^ mask, tuning.m_Base_Gold + reward) << "the reward of the new best score";
    EXPECT_GE(gd["m_Star_Count"].get<int>() ^ mask, Game_MGR::STAR_MAX - 1) << "stars only grow";

    const engine::Json ms = Save_Json(folder / "MS.json");
    EXPECT_EQ(ms["Mission_Sub_Data_0"]["m_Mission_Count"], 1) << "races finished";
    EXPECT_EQ(ms["Mission_Sub_Data_1"]["m_Mission_Count"], best) << "best score";
    EXPECT_EQ(ms["Mission_Sub_Data_2"]["m_Mission_Count"], best) << "total score";
    EXPECT_GT(ms["Mission_Sub_Data_3"]["m_Mission_Count"], 0) << "items picked up";
    EXPECT_GT(ms["Mission_Sub_Data_13"]["m_Mission_Count"], 1000) << "distance: past the first gate";
}

TEST_F(Program_Race, TheSameSeedGivesTheSameSavesByteForByte) {
    const std::filesystem::path first = m_Data_Dir / "first", second = m_Data_Dir / "second";
    ASSERT_EQ(Play(first, 11), 0) << Read(first / "out.txt");
    ASSERT_EQ(Play(second, 11), 0) << Read(second / "out.txt");
    for (const char* file : {"GD.json", "MS.json"}) {
        ASSERT_TRUE(std::filesystem::exists(first / file)) << file;
        EXPECT_EQ(Read(first / file), Read(second / file)) << file;
    }
}

TEST_F(Program_Race, DeletingTheGameDataAfterTwoRacesKeepsTheProgress) {
    const std::filesystem::path folder = m_Data_Dir / "run";
    ASSERT_EQ(Play(folder, 3), 0) << Read(folder / "out.txt");
    ASSERT_EQ(Play(folder, 4), 0) << Read(folder / "out.txt");
    const engine::Json before = Save_Json(folder / "GD.json");
    ASSERT_EQ(before["m_Play_Count"], 2);
    std::filesystem::remove(folder / "GD.json");

    ASSERT_EQ(Play(folder, 5), 0) << Read(folder / "out.txt");
    const engine::Json after = Save_Json(folder / "GD.json");
    EXPECT_EQ(after["m_Play_Count"], 3) << "the third race counts on top of the two before";
    EXPECT_GE(after["m_Gold"].get<int>() ^ Game_MGR::COUNTER_MASK, before["m_Gold"].get<int>() ^ Game_MGR::COUNTER_MASK)
        << "the gold of the first two races is kept";
    EXPECT_GE(after["m_Score_Total"], before["m_Score_Total"]);
    EXPECT_EQ(Save_Json(folder / "GD.json.bak")["m_Play_Count"].get<int>() >= 2, true);
}

TEST_F(Program_Race, ADataFolderThatTakesNoFilesIsRefusedWithOneLine) {
    const std::filesystem::path out = m_Data_Dir / "out.txt";
    std::filesystem::create_directories(m_Data_Dir);
    // Nothing can be created in /proc, whoever runs the test.
    const std::string command = std::string(DASH_TEST_BINARY_DIR) +
                                "/dashorbit --headless --data-dir /proc --max-seconds 1 > '" + out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const std::string text = Read(out);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find("cannot write in the data folder /proc"), std::string::npos) << text;
}

// --- inside the test -----------------------------------------------------------------------------

// What the race looked like at its end, watched frame by frame.
struct Race_Watch {
    bool left_for_lobby = false;
    bool saw_result = false;
    bool saw_rank = false;
    bool boosted = false;
    bool met_truck = false;  // an oncoming truck was on the road
    int overtakes = 0, hits = 0, sector = 0, items = 0, distance = 0;
};

class Autoplay_Race : public Stage_Test {
protected:
    // One race by a new player (a fresh data folder) with these control settings.
    // `each_frame` runs before every frame (with its number), for what the world does to a race.
    Race_Watch Play(std::uint64_t seed, int auto_accel = 1, int steering = 0,
                    const std::function<void(int)>& each_frame = {}, float max_seconds = 400.0f) {
        m_Runtime.reset();
        std::filesystem::remove_all(m_Data_Dir);
        std::filesystem::create_directories(m_Data_Dir);
        Race_Watch watch;
        engine::Runtime& rt = Load_Stage(seed, [auto_accel, steering](Game_MGR& game) {
            game.Game_UI_Auto(auto_accel);
            game.Game_UI_Tilt(steering);
        });
        rt.set_scene_load_hook([&watch](const std::string& scene) {
            // The lobby comes behind the loading screen.
            const bool to_lobby = scene == "Scene_Main" || (scene == LoadingSceneManager::SCENE_LOADING &&
                                                            LoadingSceneManager::nextScene == "Scene_Main");
            if (to_lobby) watch.left_for_lobby = true;
            return !watch.left_for_lobby;  // the race's last frame stays for the checks
        });
        std::unique_ptr<app::Autoplayer> player = app::make_autoplayer(rt, seed);
        const UI_Main& ui = *rt.find_component<UI_Main>();
        const Car_Ctr& car = *rt.find_component<Camera_Ctr>()->m_Car_Ctr;
        for (int frame = 0; frame < static_cast<int>(max_seconds * 60.0f) && !watch.left_for_lobby; ++frame) {
            if (each_frame) each_frame(frame);
            player->before_frame();
            rt.tick(1.0f / 60.0f);
            watch.boosted = watch.boosted || car.m_bTouch_Booster;
            watch.met_truck = watch.met_truck || Game_MGR::Instance->runtime().service<Race_Session>().TRUCK_ALARM == 1;
            watch.saw_result = watch.saw_result || (ui.m_UI_Result && ui.m_UI_Result->active_self());
            watch.saw_rank = watch.saw_rank || (ui.m_UI_Rank && ui.m_UI_Rank->active_self());
        }
        const Game_MGR& game = *Game_MGR::Instance;
        watch.overtakes = car.m_OverTake;
        watch.hits = car.m_Hit_Count;
        watch.sector = ui.m_Sector_Index;
        watch.items = game.m_LOG_Item_Fuel_Count + game.m_LOG_Item_Nitri_Count + game.m_LOG_Item_Turbo_Count;
        watch.distance = car.m_Distrance;
        return watch;
    }
};

// A few seeds: each race is played through the on-screen controls from the countdown to the
// result, and the autoplayer drives well: past the first gate, overtaking, taking items,
// boosting, and with no name missing anywhere along the way (result and rank popups included).
TEST_F(Autoplay_Race, PlaysWholeRacesThroughTheControls) {
    for (std::uint64_t seed : {7u, 3u, 21u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        m_Log.clear();
        const Race_Watch race = Play(seed);
        EXPECT_TRUE(race.left_for_lobby) << "the collect and rank buttons were pressed";
        EXPECT_TRUE(race.saw_result);
        EXPECT_FALSE(race.saw_rank) << "offline there is no ranking: a new best opens no rank popup";
        EXPECT_EQ(Tutorial_MGR::Instance->Tuto_Rank(), 0) << "the one-time \"NEW\" step is kept for a real ranking";
        EXPECT_GE(race.sector, 2) << "passed the first gate";
        EXPECT_GT(race.distance, 1000);
        EXPECT_GE(race.overtakes, 5);
        EXPECT_GE(race.items, 1);
        EXPECT_TRUE(race.boosted);
        EXPECT_LE(race.hits, 1);
        EXPECT_EQ(Missing_Report(), "");
    }
}

// A new player's first races show the game: with the start car, most races pass the second gate
// (a refuel carries the race on) and meet the first oncoming truck.
TEST_F(Autoplay_Race, ANewPlayersFirstRacesPassTheSecondGateAndMeetATruck) {
    int second_gate = 0, truck = 0;
    std::string figures;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        const Race_Watch race = Play(seed);
        ASSERT_TRUE(race.left_for_lobby) << "seed " << seed;
        second_gate += race.sector >= 3;
        truck += race.met_truck;
        figures += "seed " + std::to_string(seed) + ": sector " + std::to_string(race.sector) + ", " +
                   std::to_string(race.distance) + " m" + (race.met_truck ? ", truck\n" : "\n");
    }
    EXPECT_GE(second_gate, 5) << figures;
    EXPECT_GE(truck, 5) << figures;
}

// --- determinism -----------------------------------------------------------------------------------

// FNV-1a over bytes: small, fixed and the same on every machine.
class State_Hash {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) m_Value = (m_Value ^ bytes[i]) * 0x100000001b3ull;
    }
    void Add(float value) { Add(&value, sizeof value); }
    void Add(int value) { Add(&value, sizeof value); }
    void Add(const std::string& text) { Add(text.data(), text.size()); }
    std::uint64_t Value() const { return m_Value; }

private:
    std::uint64_t m_Value = 0xcbf29ce484222325ull;
};

// The hash of a seeded race as it stands at its end: where every object of the scene is, the
// race's counters and the saves it wrote. Any change to what happens in a race changes it.
// When play is changed on purpose, the failure message gives the new value to record here.
constexpr std::uint64_t RECORDED_RACE_HASH = 0x474aa803a68a1724ull;

TEST_F(Autoplay_Race, ASeededRaceEndsInTheRecordedState) {
    const Race_Watch race = Play(7);
    ASSERT_TRUE(race.left_for_lobby);
    engine::Runtime& rt = runtime();
    State_Hash hash;
    for (const auto& object : rt.objects()) {
        if (!object->active_in_hierarchy()) continue;
        hash.Add(object->name());
        const engine::Vec3 position = object->transform().position();
        const engine::Vec3 euler = object->transform().local_euler();
        for (float v : {position.x, position.y, position.z, euler.x, euler.y, euler.z}) hash.Add(v);
    }
    const UI_Main& ui = *rt.find_component<UI_Main>();
    for (int v : {race.overtakes, race.hits, race.sector, race.items, race.distance, ui.m_Score_TakeOver,
                  ui.m_Score_Sector, ui.m_Score_Item, ui.m_Star_Total, ui.m_Total_Reward})
        hash.Add(v);
    for (const char* file : {"GD.json", "MS.json", "TI.json"}) hash.Add(rt.data_folder().read(file).value_or(file));

    char recorded[19], now[19];
    std::snprintf(recorded, sizeof recorded, "0x%016llx", static_cast<unsigned long long>(RECORDED_RACE_HASH));
    std::snprintf(now, sizeof now, "0x%016llx", static_cast<unsigned long long>(hash.Value()));
    EXPECT_EQ(std::string(now), std::string(recorded))
        << "The seeded race (seed 7) no longer ends as recorded: something changed what happens in a race.\n"
        << "If that was not meant, find what changed the play. If it was meant (a tuning, physics or race\n"
        << "rule change), record the new state: set RECORDED_RACE_HASH in " << __FILE__ << " to " << now
        << " and say in the commit why play changed.";
}

// Every control panel: manual or automatic throttle, and each steering scheme (two button
// pads, device tilt, the steering wheel), is played through its own controls.
TEST_F(Autoplay_Race, DrivesWithEveryControlScheme) {
    for (int auto_accel : {0, 1})
        for (int steering : {0, 1, 2, 3}) {
            SCOPED_TRACE("auto " + std::to_string(auto_accel) + ", steering " + std::to_string(steering));
            const Race_Watch race = Play(9, auto_accel, steering);
            EXPECT_TRUE(race.left_for_lobby);
            EXPECT_GE(race.sector, 2) << "passed the first gate";
            EXPECT_GE(race.overtakes, 5) << "steered past traffic";
            EXPECT_LE(race.hits, 2);
        }
}

// Every control scheme's race replays from its run: the buttons' presses, the device tilt the
// tilt steering reads and the pointer the steering wheel follows are all in the run; and a race
// paused by a focus change (between frames) and resumed replays too.
TEST_F(Autoplay_Race, EveryControlSchemesRaceReplaysFromItsRun) {
    struct Case {
        int auto_accel, steering;
        bool pause;
    };
    for (const Case c :
         {Case{0, 0, false}, Case{1, 1, false}, Case{1, 2, false}, Case{0, 3, false}, Case{1, 0, true}}) {
        SCOPED_TRACE("auto " + std::to_string(c.auto_accel) + ", steering " + std::to_string(c.steering) +
                     (c.pause ? ", paused" : ""));
        const Race_Watch race = Play(9, c.auto_accel, c.steering, [this, &c](int frame) {
            if (c.pause && frame == 20 * 60) runtime().set_focus(true);
        });
        ASSERT_TRUE(race.left_for_lobby);
        const ::Run run = runtime().service<Run_Tape>().Current();
        ASSERT_NE(run.End.Frames, 0u);
        m_Runtime.reset();  // one game at a time: the replay brings its own
        const Replay_Result replayed = Replay_Run(run);
        EXPECT_TRUE(replayed.Matches(run))
            << replayed.Error << " " << Run_End_Line(replayed.End) << " vs " << Run_End_Line(run.End);
    }
}

// The window comes back into focus mid-race, which pauses the race: the autoplayer continues
// and the race goes on to its end.
TEST_F(Autoplay_Race, ContinuesARaceThatWasPaused) {
    bool paused = false;
    const Race_Watch race = Play(7, 1, 0, [this, &paused](int frame) {
        if (frame != 20 * 60) return;
        runtime().set_focus(true);
        paused = Game_MGR::Instance->m_State == RACE_PHASE::PAUSED;
    });
    EXPECT_TRUE(paused);
    EXPECT_TRUE(race.left_for_lobby);
    EXPECT_GE(race.sector, 2);
}

TEST_F(Autoplay_Race, TheSameSeedPlaysTheSameRace) {
    const Race_Watch first = Play(5);
    const int first_best = Game_MGR::Instance->Score_Total();
    const Race_Watch second = Play(5);
    EXPECT_EQ(Game_MGR::Instance->Score_Total(), first_best);
    EXPECT_EQ(second.distance, first.distance);
    EXPECT_EQ(second.overtakes, first.overtakes);
    EXPECT_EQ(second.items, first.items);
}

}  // namespace
}  // namespace stage_test
