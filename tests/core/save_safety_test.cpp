// Saves that cannot lose progress: restoring from the backup whatever happened to the file,
// values held within their tables, counters that saturate, and one race written as one change.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <fstream>

#include "core/save_codec.h"
#include "core_fixture.h"
#include "crypto/base64.h"

using core_test::Core_Test;
using core_test::Logged;
using core_Save_Safety = Core_Test;

namespace {

// Gold and the other masked counters are stored in the file XORed with this value, so a test that
// reads or writes raw JSON applies it too; the same XOR undoes itself. m_Play_Count is stored
// plain, which is why the tests compare it directly.
constexpr int MASK = Game_MGR::COUNTER_MASK;

// What happens to a save file between two runs.
struct File_Loss {
    const char* name;
    // A plain function pointer, so the losses below are lambdas without captures and get the full
    // path as their argument.
    void (*apply)(const std::filesystem::path& file);
};

const File_Loss File_Losses[] = {
    {"deleted", [](const std::filesystem::path& file) { std::filesystem::remove(file); }},
    {"replaced_by_a_folder",
     [](const std::filesystem::path& file) {
         // The file has to go first: a folder cannot be created under a name that a regular file
         // still holds.
         std::filesystem::remove(file);
         std::filesystem::create_directory(file);
     }},
    {"garbled", [](const std::filesystem::path& file) { std::ofstream(file, std::ios::trunc) << "\x01garbled"; }},
};

}  // namespace

// Runs the same story for each kind of loss: save twice, damage GD.json, start again, then save
// twice more and look at both files.
TEST_F(core_Save_Safety, ALostGameDataFileComesBackFromItsBackupAndTheBackupSurvives) {
    for (const File_Loss& loss : File_Losses) {
        SCOPED_TRACE(loss.name);
        // The cases share one fixture, so the folder is emptied for each; otherwise a case would
        // load the record and backup that the one before it left.
        std::filesystem::remove_all(m_Data_Dir);
        std::filesystem::create_directories(m_Data_Dir);
        Game_MGR& game = Start();
        game.Play_Count(2);
        game.Gold(7000);
        game.Save();
        // The second save differs from the first in both numbers, so getting 3 races and 8000 gold
        // back shows that the backup follows the newest save and does not lag one behind.
        game.Play_Count(3);
        game.Gold(8000);
        game.Save();  // the backup holds the three-race save
        loss.apply(File("GD.json"));

        Game_MGR& again = Start();
        EXPECT_EQ(again.Play_Count(), 3);
        EXPECT_EQ(again.Gold(), 8000);
        EXPECT_TRUE(Logged(m_Log, "restored from its last good copy"));
        again.Gold(8001);
        // The first save after a restore is the risky one: if it copied the damaged GD.json over
        // the backup, the last good copy would be gone.
        again.Save();
        again.Save();  // two saves later the restored progress is still the backup's
        EXPECT_EQ(Save_Json("GD.json.bak")["m_Play_Count"], 3);
        EXPECT_EQ(Save_Json("GD.json")["m_Play_Count"], 3);
    }
}

// Missions live in MS.json, apart from the player record, and need a backup of their own.
// Mission_Save is called on its own here, so the recovery cannot lean on GD.json.
TEST_F(core_Save_Safety, AMissingMissionFileComesBackFromItsBackup) {
    Game_MGR& game = Start();
    game.Set_Mission_Count(0, 4);
    game.Mission_Save();
    game.Set_Mission_Count(0, 5);
    game.Mission_Save();
    std::filesystem::remove(File("MS.json"));
    EXPECT_EQ(Start().Get_Mission_Count(0), 5);
}

// Progress is judged by races, not by gold: the file has 5000 gold but 1 race, the backup 900 gold
// and 9 races, and the backup wins as a whole. The two records are not mixed.
TEST_F(core_Save_Safety, AFileWithLessProgressThanItsBackupGivesWayToIt) {
    Game_MGR& game = Start();
    game.Play_Count(9);
    game.Gold(900);
    game.Save();
    // A file with fewer races than its backup (an old copy put back by hand, a lost write).
    engine::Json fewer = Save_Json("GD.json");
    fewer["m_Play_Count"] = 1;
    fewer["m_Gold"] = 5000;
    Write_Save_Json("GD.json", fewer);
    Game_MGR& again = Start();
    EXPECT_EQ(again.Play_Count(), 9);
    EXPECT_EQ(again.Gold(), 900);
    EXPECT_TRUE(Logged(m_Log, "GD.json holds less progress (1) than its last good copy GD.json.bak (9)"));
    // The rest of the name after this prefix is not fixed, so the file is looked up by its
    // beginning.
    const std::vector<std::string> aside = Files_Starting("GD.json.less-progress-");
    ASSERT_EQ(aside.size(), 1u);
    engine::Json kept;
    std::string reason;
    // The file set aside is still ordinary save text, so it can be decoded and its progress looked
    // at or put back.
    ASSERT_TRUE(Decode_Save_Text(Read_File(aside[0]), kept, reason)) << reason;
    EXPECT_EQ(kept["m_Play_Count"], 1);
    // The test calls no Save after the second Start, so GD.json was put right while loading.
    EXPECT_EQ(Save_Json("GD.json")["m_Play_Count"], 9);
}

TEST_F(core_Save_Safety, ABackupWithMoreProgressIsKeptAsideWithAReasonNotOverwritten) {
    Game_MGR& game = Start();
    game.Play_Count(9);
    game.Save();
    // A record that holds fewer races than the backup is saved (without reading the file first):
    // the save that holds less would become the backup.
    Game_Data fewer;
    fewer.m_Play_Count = 1;
    // Writing through a codec of its own bypasses the load, where the comparison of the previous
    // test takes place. The write succeeds, yet the nine-race backup is moved aside instead of
    // being replaced by the one-race record.
    ASSERT_TRUE(Save_Codec(runtime().data_folder()).Write("GD.json", fewer));
    const std::vector<std::string> aside = Files_Starting("GD.json.bak.more-progress-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(Logged(m_Log, "holds more progress (9)"));
    engine::Json kept;
    std::string reason;
    ASSERT_TRUE(Decode_Save_Text(Read_File(aside[0]), kept, reason)) << reason;
    EXPECT_EQ(kept["m_Play_Count"], 9);
}

// --- ranges -----------------------------------------------------------------------------------------

struct Range_Case {
    const char* member;  // a member of GD.json, "m_CSI_1.m_Ability_0" for one inside a car record
    // The value exactly as it stands in the file, with the mask already applied where a case needs
    // it. It is a Json and not an int because some cases, such as 1e30, do not fit an int.
    engine::Json stored;
    // Reads the value back through the manager, so the result is unmasked.
    int (*read)(const Game_MGR&);
    int expected;
};

TEST_F(core_Save_Safety, ValuesOutsideTheirTablesAreHeldAndLogged) {
    // INT_MAX ^ MASK unmasks to INT_MAX and is held at the cap; -5 ^ MASK unmasks to -5 and is
    // held at 0. 1e30 and -1e12 are no masked ints at all and go to the edge on their side. An
    // index stops at the last entry, so car 12 becomes CAR_TOTAL - 1.
    const Range_Case cases[] = {
        {"m_Gold", INT_MAX ^ MASK, [](const Game_MGR& g) { return g.Gold(); }, Game_MGR::COUNTER_CAP},
        {"m_Gold", -5 ^ MASK, [](const Game_MGR& g) { return g.Gold(); }, 0},
        {"m_Gold", 1e30, [](const Game_MGR& g) { return g.Gold(); }, Game_MGR::COUNTER_CAP},
        {"m_Jewel", -1e12, [](const Game_MGR& g) { return g.Jewel(); }, 0},
        {"m_Select_Car", 12, [](const Game_MGR& g) { return g.Select_Car(); }, Game_MGR::CAR_TOTAL - 1},
        {"m_Select_Car", -3, [](const Game_MGR& g) { return g.Select_Car(); }, 0},
        {"m_Game_UI_Sensitivity", 0, [](const Game_MGR& g) { return g.Game_UI_Sensitivity(); }, 1},
        {"m_Game_UI_Tilt", 9, [](const Game_MGR& g) { return g.Game_UI_Tilt(); }, 3},
        {"m_Game_UI_Camera", 7, [](const Game_MGR& g) { return g.Game_UI_Camera(); }, 2},
        {"m_Item_2_Count", -4, [](const Game_MGR& g) { return g.Get_Item(2); }, 0},
        {"m_Play_Count", 5e9, [](const Game_MGR& g) { return g.Play_Count(); }, Game_MGR::COUNTER_CAP},
        {"m_CSI_0.m_Select_Skin", 40, [](const Game_MGR& g) { return g.Get_CSI(0).m_Select_Skin; },
         Game_MGR::SKIN_TOTAL - 1},
        {"m_CSI_0.m_Ability_0", 1000000, [](const Game_MGR& g) { return g.Get_CSI(0).m_Ability_0; },
         9},  // car 0's highest maximum-speed level in the shipped tuning
    };
    for (const Range_Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " = " + c.stored.dump());
        Game_MGR& game = Start();
        // The folder is not emptied between cases. This save writes a full record to edit, with
        // the value of the case before already brought into range.
        game.Save();
        engine::Json gd = Save_Json("GD.json");
        const std::string member = c.member;
        // A dotted member is split at its dot: "m_CSI_0.m_Select_Skin" sets
        // gd["m_CSI_0"]["m_Select_Skin"].
        if (auto dot = member.find('.'); dot != std::string::npos)
            gd[member.substr(0, dot)][member.substr(dot + 1)] = c.stored;
        else
            gd[member] = c.stored;
        Write_Save_Json("GD.json", gd);
        // Several cases use the same member, so without clearing the log a line from an earlier
        // case would satisfy the check below.
        m_Log.clear();
        EXPECT_EQ(c.read(Start()), c.expected);
        // Without a dot, find gives npos, and npos + 1 wraps round to 0, so the whole name is
        // searched for. With a dot, only the part after it is.
        EXPECT_TRUE(Logged(m_Log, member.substr(member.find('.') + 1))) << "the value put back is logged";
    }
}

TEST_F(core_Save_Safety, SkinLevelsAndMissionsAreHeldWithinTheirTables) {
    Start();
    engine::Json ss = engine::Json::object();
    // Only these two levels are in the file, one above and one below the range, so both edges are
    // checked in a single load.
    ss["m_SSI_0"] = {{"m_Skin_Lv_0", 1e9}, {"m_Skin_Lv_1", -2}};
    Write_Save_Json("SS.json", ss);
    Write_Save_Json("MS.json", {{"Mission_Sub_Data_3", {{"m_Mission_Lv", 50}, {"m_Mission_Count", -1e30}}}});
    Game_MGR& game = Start();
    EXPECT_EQ(game.Get_Car_Skin_Data(0).Get_Skin_Lv(0), Game_MGR::SKIN_LV_MAX);
    EXPECT_EQ(game.Get_Car_Skin_Data(0).Get_Skin_Lv(1), 0);
    // The upper edge is LV_TOTAL itself, not one less as for a car or skin index.
    EXPECT_EQ(game.Get_Mission_Data(3).m_Mission_Lv, Mission_Info::LV_TOTAL);
    EXPECT_EQ(game.Get_Mission_Data(3).m_Mission_Count, 0);
    // The level is written as the floating-point 1e9 but has to be logged as a whole number.
    EXPECT_TRUE(Logged(m_Log, "m_Skin_Lv_0 = 1000000000"));
}

TEST_F(core_Save_Safety, CountersSaturateInsteadOfOverflowing) {
    struct Sum {
        int a, b, expected;
    };
    // INT_MAX + 741 and INT_MIN - 1 would overflow a plain int sum, which is undefined in C++, so
    // the order of adding and holding matters. 5 + -9 is -4 and is held at 0.
    for (const Sum& s : {Sum{1, 2, 3}, Sum{INT_MAX, 741, Game_MGR::COUNTER_CAP},
                         Sum{Game_MGR::COUNTER_CAP, 1, Game_MGR::COUNTER_CAP}, Sum{5, -9, 0}, Sum{INT_MIN, -1, 0}})
        EXPECT_EQ(Game_MGR::Counter_Add(s.a, s.b), s.expected) << s.a << " + " << s.b;

    Game_MGR& game = Start();
    game.Gold(INT_MAX);
    EXPECT_EQ(game.Gold(), Game_MGR::COUNTER_CAP) << "a set value is held at the cap";
    // Cap plus 741 stays at the cap, and that value must also survive the mask, the file and the
    // load.
    game.Gold(Game_MGR::Counter_Add(game.Gold(), 741));
    game.Save();
    EXPECT_EQ(Start().Gold(), Game_MGR::COUNTER_CAP);
}

// --- one race, one change ------------------------------------------------------------------------------

TEST_F(core_Save_Safety, ARaceResultWritesBothFilesAndLeavesNoJournal) {
    Game_MGR& game = Start();
    game.Set_Mission_Count(0, 1);
    game.Gold(6000);
    // One call stands for both Save and Mission_Save, neither of which is called here.
    game.Save_Race_Result();
    EXPECT_EQ(Save_Json("GD.json")["m_Gold"], 6000 ^ MASK);
    EXPECT_EQ(Save_Json("MS.json")["Mission_Sub_Data_0"]["m_Mission_Count"], 1);
    // The journal may go only once both files are in place; one left behind would be taken up at
    // the next start.
    EXPECT_FALSE(Has_File(Save_Codec::JOURNAL_FILE));
}

// The journal holds the complete new text of each file and not the difference, which is what lets
// it be applied over a file that already has the change.
TEST_F(core_Save_Safety, AJournalLeftByAKilledRunIsFinishedAtTheNextStart) {
    Game_MGR& game = Start();
    game.Gold(6000);
    game.Set_Mission_Count(0, 1);
    // The run was killed after the journal and GD.json were written, before MS.json.
    engine::Json journal = {{"GD.json", Encode_Save_Text(engine::Json(game.m_GD))},
                            {"MS.json", Encode_Save_Text(engine::Json(game.m_MD))}};
    // Writes GD.json only, so the mission count of 1 exists nowhere but in the journal, as after a
    // kill between the two files.
    game.Save();
    Write_File(Save_Codec::JOURNAL_FILE, journal.dump());

    Game_MGR& again = Start();
    EXPECT_EQ(again.Gold(), 6000);
    EXPECT_EQ(again.Get_Mission_Count(0), 1) << "the race counts in both files";
    EXPECT_FALSE(Has_File(Save_Codec::JOURNAL_FILE));
    // Another start, now without a journal, must leave the count at 1.
    Start();
    EXPECT_EQ(Save_Json("MS.json")["Mission_Sub_Data_0"]["m_Mission_Count"], 1) << "a replay is not counted twice";
}

TEST_F(core_Save_Safety, ABrokenJournalIsDroppedAndChangesNothing) {
    Game_MGR& game = Start();
    game.Gold(1234);
    game.Save();
    const std::string gd = Read_File("GD.json");
    // In turn: an entry that is not base64, a name that leads out of the folder, JSON that is not
    // an object, and JSON that breaks off.
    for (const char* text : {"{\"GD.json\": \"\\u0001not base64\"}", "{\"../GD.json\": \"e30=\"}", "[1]", "{"}) {
        Write_File(Save_Codec::JOURNAL_FILE, text);
        EXPECT_EQ(Start().Gold(), 1234) << text;
        // The raw text is compared, so even a rewrite with the same gold but other contents would
        // fail.
        EXPECT_EQ(Read_File("GD.json"), gd) << text;
        EXPECT_FALSE(Has_File(Save_Codec::JOURNAL_FILE)) << text;
    }
    // The folder is kept through the loop, so the files set aside add up: the first, third and
    // fourth text are counted here.
    EXPECT_EQ(Files_Starting("saves.journal.unfinished-").size(), 3u);
    EXPECT_EQ(Files_Starting("saves.journal.foreign-").size(), 1u);  // "../GD.json" is no save of this folder
}

// --- journals that must not take progress back ---------------------------------------------------------

TEST_F(core_Save_Safety, ARaceResultThatCouldNotBeSavedIsKeptAndItsJournalNeverRollsBackLaterSaves) {
    struct Case {
        const char* name;
        bool disk_back_before_spending;  // else the spend fails too and the run is killed
    };
    for (const Case c : {Case{"disk_back", true}, Case{"killed_while_full", false}}) {
        SCOPED_TRACE(c.name);
        // Each case needs a folder without the journal and backup of the other.
        std::filesystem::remove_all(m_Data_Dir);
        std::filesystem::create_directories(m_Data_Dir);
        Game_MGR& game = Start();
        game.Play_Count(14);
        game.Gold(745);
        game.Save();
        // The race result's GD.json meets a full disk.
        const engine::DataFolder& folder = runtime().data_folder();
        // The hook returns an errno value to refuse a write and 0 to let it through. Only the
        // exact name GD.json is refused, so the journal and MS.json still reach the disk.
        folder.set_write_fault([](std::string_view name) { return name == "GD.json" ? ENOSPC : 0; });
        game.Play_Count(15);
        game.Gold(3845);
        game.Set_Mission_Count(0, 1);
        game.Save_Race_Result();
        EXPECT_TRUE(Has_File(Save_Codec::JOURNAL_FILE));
        EXPECT_TRUE(folder.has_unsaved());
        EXPECT_NE(folder.unsaved_summary().find("GD.json (No space left on device)"), std::string::npos);
        // Reads into the live record itself, so the next check sees what the codec returned: 15
        // races, though GD.json on disk still has 14.
        EXPECT_EQ(Save_Codec(folder).Read("GD.json", game.m_GD), Save_Read_Result::Read) << "the progress is in memory";
        EXPECT_EQ(game.Play_Count(), 15);
        // The lobby spends 3 100 gold.
        if (c.disk_back_before_spending) folder.set_write_fault({});
        // 3845 - 3100 is 745, the same gold as before the race. Gold alone could not tell a lost
        // race from a finished spend, so the race count is checked as well.
        game.Gold(745);
        game.Save();
        // A save that succeeds settles the race result too and removes the journal; one that fails
        // must leave it for the next start.
        EXPECT_EQ(Has_File(Save_Codec::JOURNAL_FILE), !c.disk_back_before_spending);

        Game_MGR& again = Start();  // the earlier runtime goes without another try: a kill
        // In the killed case GD.json was never written after race 14, so what the failed save left
        // in the folder has to include both the race and the spend.
        EXPECT_EQ(again.Play_Count(), 15) << "the race is not lost";
        EXPECT_EQ(again.Gold(), 745) << "the spend is not undone";
        EXPECT_EQ(again.Get_Mission_Count(0), 1);
        EXPECT_FALSE(Has_File(Save_Codec::JOURNAL_FILE));
    }
}

TEST_F(core_Save_Safety, AJournalThatIsNotTheLastChangeIsKeptAsideUnreplayed) {
    struct Case {
        const char* name;
        const char* mark;  // what the journal is kept as
        // Builds the journal from the running game, so a case can differ from a valid one in a
        // single point.
        engine::Json (*journal)(const Game_MGR& game);
    };
    const Case cases[] = {
        {"older_progress", "stale",
         [](const Game_MGR& game) {
             // A well-formed record with 4 races against the 15 on disk: replaying it would take
             // 11 races back.
             Game_Data older = game.m_GD;
             older.m_Play_Count = 4;
             return engine::Json{{"GD.json", Encode_Save_Text(engine::Json(older))}};
         }},
        {"names_the_settings", "foreign",
         [](const Game_MGR&) {
             // The settings are in the same folder but are not a save, so a journal may not write
             // them.
             return engine::Json{{"settings.json", crypto::base64_encode("{\"DeviceId\":\"x\"}")}};
         }},
        {"names_a_backup", "foreign",
         [](const Game_MGR& game) {
             // The contents are a valid player record; the name alone rules this journal out.
             return engine::Json{{"GD.json.bak", Encode_Save_Text(engine::Json(game.m_GD))}};
         }},
        {"not_a_player_record", "unfinished",
         [](const Game_MGR&) {
             // The entry decodes, but an empty object is no player record and would wipe the
             // progress if it were written.
             return engine::Json{{"GD.json", Encode_Save_Text(engine::Json::object())}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(m_Data_Dir);
        std::filesystem::create_directories(m_Data_Dir);
        Game_MGR& game = Start();
        game.Play_Count(15);
        game.Save();
        // Both files are remembered before the journal is planted, to show that the start changed
        // neither.
        const std::string gd = Read_File("GD.json");
        const std::string settings = Read_File("settings.json");
        Write_File(Save_Codec::JOURNAL_FILE, c.journal(game).dump());
        EXPECT_EQ(Start().Play_Count(), 15);
        EXPECT_EQ(Read_File("GD.json"), gd);
        EXPECT_EQ(Read_File("settings.json"), settings);
        EXPECT_FALSE(Has_File(Save_Codec::JOURNAL_FILE));
        EXPECT_EQ(Files_Starting(std::string("saves.journal.") + c.mark + "-").size(), 1u);
        EXPECT_TRUE(Logged(m_Log, "the journal of saves is not replayed"));
    }
}

TEST_F(core_Save_Safety, AFailedSaveIsRetriedUntilTheDiskTakesIt) {
    Game_MGR& game = Start();
    const engine::DataFolder& folder = runtime().data_folder();
    // Every name is refused here, so the journal cannot be written either.
    folder.set_write_fault([](std::string_view) { return EROFS; });
    game.Gold(4321);
    game.Save();
    ASSERT_TRUE(folder.has_unsaved());
    EXPECT_FALSE(folder.retry_unsaved()) << "the disk still refuses";
    folder.set_write_fault({});
    // The runtime tries again within a few seconds of frames.
    for (int frame = 0; frame < 60 * 4 && folder.has_unsaved(); ++frame) runtime().tick(1.0f / 60.0f);
    // At most 240 frames of 1/60 second have run, four seconds in all. Save was not called again,
    // so the retry came from the ticks.
    EXPECT_FALSE(folder.has_unsaved());
    EXPECT_EQ(Save_Json("GD.json")["m_Gold"], 4321 ^ MASK);
    EXPECT_TRUE(Logged(m_Log, "GD.json is saved now"));
}

TEST_F(core_Save_Safety, SavesInsideAChangeAreWrittenTogetherWhenItCloses) {
    Game_MGR& game = Start();
    const std::string gd_before = Read_File("GD.json");
    {
        // The change is open for as long as this object lives: Save and Mission_Save only note
        // what is to be written, and the closing brace does the writing.
        Game_MGR::Change mission_reward(game);
        game.Gold(game.Gold() + 500);
        game.Save();
        game.Set_Mission_Lv(0, 1);
        game.Mission_Save();
        EXPECT_EQ(Read_File("GD.json"), gd_before) << "nothing is written while the change is open";
        EXPECT_FALSE(Has_File("MS.json"));
    }
    EXPECT_EQ(Save_Json("MS.json")["Mission_Sub_Data_0"]["m_Mission_Lv"], 1);
    EXPECT_NE(Read_File("GD.json"), gd_before);
    EXPECT_FALSE(Has_File(Save_Codec::JOURNAL_FILE));

    // Killed half-way through writing the change (the level could not be written): the next
    // start finishes it from the journal, paying once.
    const int gold = game.Gold();
    // GD.json gets through and MS.json does not, which leaves the reward paid on disk but the
    // level missing.
    runtime().data_folder().set_write_fault([](std::string_view name) { return name == "MS.json" ? EIO : 0; });
    {
        Game_MGR::Change mission_reward(game);
        game.Gold(gold + 700);
        game.Save();
        game.Set_Mission_Lv(0, 2);
        game.Mission_Save();
    }
    Game_MGR& again = Start();
    // Finishing from the journal sets the gold and does not add to it, so the result is gold + 700
    // and not gold + 1400.
    EXPECT_EQ(again.Gold(), gold + 700);
    EXPECT_EQ(again.Get_Mission_Lv(0), 2);
    EXPECT_FALSE(Has_File(Save_Codec::JOURNAL_FILE));
}
