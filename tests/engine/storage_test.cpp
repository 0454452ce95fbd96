/*
 * Exercises how the engine keeps data: records turned into JSON text and back, a folder that
 * replaces its files whole, and settings stored on top of such a folder. The settings hold a
 * pointer to their folder, so the folder is made first and has to outlive them. Results are often
 * checked from outside, by listing the directory or by opening a second folder or settings object
 * on the same path, because the first object may answer from memory. Log capture belongs to the
 * whole process, so a test sets it just before the step it watches and clears it right after.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/data_folder.h"
#include "engine/log.h"
#include "engine/record.h"
#include "engine/runtime.h"
#include "engine/stored_settings.h"

namespace {

namespace fs = std::filesystem;

// A folder for one test, removed when the object goes. The tests declare it before anything that
// uses it, so it is destroyed last.
struct TempFolder {
    fs::path path;
    TempFolder() {
        // The running test is asked for its name, so this object cannot be made outside a test
        // body.
        path = fs::temp_directory_path() / ("dash-engine-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
};

// The nested record, with a default of 1 that lets a test tell an untouched member from one that
// was read.
struct Inner {
    int m_A = 1;
    std::vector<int> m_List;
};
DASH_RECORD(Inner, m_A, m_List)

struct Outer {
    int m_Zeta = 0;
    bool m_bAlpha = false;
    float m_fMiddle = 0.0f;
    std::string m_Name;
    Inner m_Inner;
};
// The order given here is the order of the members in the JSON text.
DASH_RECORD(Outer, m_Zeta, m_bAlpha, m_fMiddle, m_Name, m_Inner)

enum class Look : std::uint8_t { Plain = 0, Shiny = 1 };

// One member for each kind of number. The odd default of -7 shows whether a member was written or
// left alone, since each case names only one of them.
struct Numbers {
    int m_Int = -7;
    float m_Float = -7.0f;
    std::vector<int> m_List{-7};
    Look m_Look = Look::Plain;
};
DASH_RECORD(Numbers, m_Int, m_Float, m_List, m_Look)

// One member's JSON and what the record holds after reading it (nothing: the record refuses it).
// An int outside its range is held at the range's end and logged, as saves need; other numbers
// that do not fit refuse the record.
struct Number_Case {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must not occur twice.
    const char* name;
    const char* json;
    // Holds the whole record and not just the member read, so a change to a neighbouring member
    // shows as well.
    std::optional<Numbers> read;
};

class Record_Numbers : public ::testing::TestWithParam<Number_Case> {};

TEST_P(Record_Numbers, FitTheirMemberOrAreRefused) {
    const Number_Case& c = GetParam();
    Numbers record;
    // Reading either returns or throws, and both ways are checked against the case: a return when
    // a refusal is expected fails in the block, a throw when a value is expected fails in the
    // handler.
    try {
        engine::from_json_text(c.json, record);
        ASSERT_TRUE(c.read) << "read although it does not fit: " << c.json;
    } catch (const nlohmann::json::exception& e) {
        // Reached on a refusal. When that was expected the test ends here, because a record left
        // halfway through a read has no values to compare.
        ASSERT_FALSE(c.read) << e.what();
        return;
    }
    EXPECT_EQ(record.m_Int, c.read->m_Int);
    // Exact comparison is fine here, as -7 and 12 have exact float values.
    EXPECT_EQ(record.m_Float, c.read->m_Float);
    EXPECT_EQ(record.m_List, c.read->m_List);
    EXPECT_EQ(record.m_Look, c.read->m_Look);
}

Numbers With_Int(int value) { return Numbers{value, -7.0f, {-7}, Look::Plain}; }

// The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int literal. A
// fraction is cut towards zero, so -3.9 gives -3. The largest float is about 3.4e38, which puts
// 1e39 and -3.5e38 outside. Look is stored in one byte, so 256 is one more than it can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, Record_Numbers,
    ::testing::Values(
        Number_Case{"IntLargest", R"({"m_Int":2147483647})", With_Int(2147483647)},
        Number_Case{"IntSmallest", R"({"m_Int":-2147483648})", With_Int(-2147483647 - 1)},
        Number_Case{"IntOneAboveTheRangeIsHeldAtItsTop", R"({"m_Int":2147483648})", With_Int(2147483647)},
        Number_Case{"IntOneBelowTheRangeIsHeldAtItsBottom", R"({"m_Int":-2147483649})", With_Int(-2147483647 - 1)},
        Number_Case{"IntHuge", R"({"m_Int":18446744073709551615})", With_Int(2147483647)},
        Number_Case{"IntFromAWholeFloat", R"({"m_Int":3.0})", With_Int(3)},
        Number_Case{"IntFromAFractionTruncates", R"({"m_Int":-3.9})", With_Int(-3)},
        Number_Case{"IntFromAFloatJustInside", R"({"m_Int":2147483647.9})", With_Int(2147483647)},
        Number_Case{"IntFromAFloatAbove", R"({"m_Int":2147483648.0})", With_Int(2147483647)},
        Number_Case{"IntFromAFloatFarAbove", R"({"m_Int":1e300})", With_Int(2147483647)},
        Number_Case{"IntFromAFloatFarBelow", R"({"m_Int":-1e19})", With_Int(-2147483647 - 1)},
        Number_Case{"FloatFromAnInteger", R"({"m_Float":12})", Numbers{-7, 12.0f, {-7}, Look::Plain}},
        Number_Case{"FloatBeyondItsRange", R"({"m_Float":1e39})", std::nullopt},
        Number_Case{"FloatBeyondItsRangeNegative", R"({"m_Float":-3.5e38})", std::nullopt},
        Number_Case{"ListInRange", R"({"m_List":[1,-2,3.0]})", Numbers{-7, -7.0f, {1, -2, 3}, Look::Plain}},
        Number_Case{"ListWithOneOutOfRangeHoldsIt", R"({"m_List":[1,4294967296]})",
                    Numbers{-7, -7.0f, {1, 2147483647}, Look::Plain}},
        Number_Case{"ListThatIsNoList", R"({"m_List":5})", std::nullopt},
        Number_Case{"EnumInItsType", R"({"m_Look":1})", Numbers{-7, -7.0f, {-7}, Look::Shiny}},
        Number_Case{"EnumBeyondItsType", R"({"m_Look":256})", std::nullopt},
        Number_Case{"NumberAsText", R"({"m_Int":"5"})", std::nullopt},
        Number_Case{"BoolReadsAsOne", R"({"m_Int":true})", With_Int(1)}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace

TEST(Record, MembersComeInDeclarationOrderWithoutWhiteSpace) {
    // The members are not in alphabetical order on purpose: a plain nlohmann::json object sorts
    // its keys and would put m_Inner first.
    Outer record{7, true, 1.5f, "QZ300", {3, {1, 2}}};
    EXPECT_EQ(engine::to_json_text(record),
              R"({"m_Zeta":7,"m_bAlpha":true,"m_fMiddle":1.5,"m_Name":"QZ300","m_Inner":{"m_A":3,"m_List":[1,2]}})");
    Outer back;
    engine::from_json_text(engine::to_json_text(record), back);
    EXPECT_EQ(back.m_Zeta, 7);
    EXPECT_TRUE(back.m_bAlpha);
    EXPECT_EQ(back.m_Name, "QZ300");
    EXPECT_EQ(back.m_Inner.m_List, (std::vector<int>{1, 2}));
}

TEST(Record, MissingMembersKeepDefaultsAndExtraOnesAreIgnored) {
    Outer record;
    // Neither the default of 1 nor anything in the text, so finding 42 afterwards proves that a
    // nested record is read into the existing one and not made anew.
    record.m_Inner.m_A = 42;
    engine::from_json_text(R"({"m_Name":"old","m_Unknown":5,"m_Inner":{"m_List":[9]}})", record);
    EXPECT_EQ(record.m_Name, "old");
    EXPECT_EQ(record.m_Zeta, 0);
    EXPECT_EQ(record.m_Inner.m_A, 42);
    // A list that is named replaces the old one, while m_A beside it, which the text leaves out,
    // stays.
    EXPECT_EQ(record.m_Inner.m_List, (std::vector<int>{9}));
}

TEST(Record, WrongTextThrows) {
    Outer record;
    // Three different failures: text that does not parse, a member of the wrong type, and an array
    // where the record needs an object. All arrive as the library's common exception type, so a
    // caller can catch just that.
    EXPECT_THROW(engine::from_json_text("not json", record), nlohmann::json::exception);
    EXPECT_THROW(engine::from_json_text(R"({"m_Zeta":"seven"})", record), nlohmann::json::exception);
    EXPECT_THROW(engine::from_json_text("[1,2]", record), nlohmann::json::exception);
}

TEST(DataFolder, WritesReplaceFilesAtomicallyAndLeaveNoTemporaries) {
    TempFolder temp;
    engine::DataFolder folder(temp.path);
    EXPECT_FALSE(folder.exists("GD.json"));
    EXPECT_FALSE(folder.read("GD.json"));
    ASSERT_TRUE(folder.write("GD.json", "first"));
    ASSERT_TRUE(folder.write("GD.json", "second"));
    EXPECT_EQ(folder.read("GD.json").value(), "second");
    // Counts everything in the directory, so a temporary left by either write would make it two.
    int files = 0;
    for ([[maybe_unused]] auto& entry : fs::directory_iterator(temp.path)) ++files;
    EXPECT_EQ(files, 1);
}

TEST(DataFolder, FailedWriteKeepsTheOldFile) {
    TempFolder temp;
    engine::DataFolder folder(temp.path);
    ASSERT_TRUE(folder.write("GD.json", "good"));
    fs::create_directory(temp.path / "Busy");  // a folder where a file should go
    engine::log::set_quiet(true);
    // The name is taken by a directory, which a file cannot replace. The failure has to come back
    // as false and leave the other saves alone.
    EXPECT_FALSE(folder.write("Busy", "text"));
    EXPECT_EQ(folder.read("GD.json").value(), "good");
}

// Saving what the file holds already touches nothing (the same file stays, not a new copy);
// a file changed on disk since is written again.
TEST(DataFolder, WritingTheSameTextAgainLeavesTheFileAlone) {
    TempFolder temp;
    engine::DataFolder folder(temp.path);
    // A write puts a new file under the name, which shows as a new inode number. The same number
    // before and after therefore means that nothing was written.
    const auto inode = [&] {
        struct stat st {};
        ::stat(folder.path("GD.json").c_str(), &st);
        return st.st_ino;
    };
    ASSERT_TRUE(folder.write("GD.json", "state"));
    const auto written = inode();
    ASSERT_TRUE(folder.write("GD.json", "state"));
    EXPECT_EQ(inode(), written) << "written again";

    std::ofstream(folder.path("GD.json"), std::ios::trunc) << "edited";  // by hand, the same way in place
    // The text equals the last one this folder wrote, so remembering that text is not enough: the
    // folder has to notice that the file has changed since.
    ASSERT_TRUE(folder.write("GD.json", "state"));
    EXPECT_EQ(folder.read("GD.json").value(), "state");

    // A folder made afresh (the next run) knows the file from reading it.
    engine::DataFolder next_run(temp.path);
    // The read comes first because it is how this folder learns what the file holds; without it
    // the write below would have nothing to compare with.
    ASSERT_EQ(next_run.read("GD.json").value(), "state");
    const auto read = inode();
    ASSERT_TRUE(next_run.write("GD.json", "state"));
    EXPECT_EQ(inode(), read);
    ASSERT_TRUE(next_run.write("GD.json", "newer"));
    // The first folder last saw "state", yet it must answer with what the other one wrote, so a
    // remembered text cannot be trusted once the file has changed.
    EXPECT_EQ(folder.read("GD.json").value(), "newer");
}

// Held writes: many changes, one write of the newest text at the flush.
TEST(DataFolder, HeldWritesGoOutOnceWithTheNewestTextAtTheFlush) {
    TempFolder temp;
    engine::DataFolder folder(temp.path);
    ASSERT_TRUE(folder.write("TI.json", "before the race"));
    folder.hold_writes(true);
    for (const char* step : {"step 1", "step 2", "step 3"}) {
        ASSERT_TRUE(folder.write("TI.json", step));
        EXPECT_EQ(folder.read("TI.json").value(), step) << "the held text is what the game reads";
    }
    ASSERT_TRUE(folder.write("New.json", "new"));
    EXPECT_TRUE(folder.exists("New.json"));
    // Opened directly, because folder.read would answer with the held text and hide what is on
    // disk.
    std::ifstream on_disk(folder.path("TI.json"));
    std::string disk_text;
    std::getline(on_disk, disk_text);
    EXPECT_EQ(disk_text, "before the race") << "nothing written before the flush";
    EXPECT_FALSE(fs::exists(folder.path("New.json")));

    ASSERT_TRUE(folder.flush());
    engine::DataFolder next_run(temp.path);
    // A second folder holds no pending text, so this reads what the flush really wrote.
    EXPECT_EQ(next_run.read("TI.json").value(), "step 3");
    EXPECT_EQ(next_run.read("New.json").value(), "new");
    int files = 0;
    for ([[maybe_unused]] auto& entry : fs::directory_iterator(temp.path)) ++files;
    EXPECT_EQ(files, 2) << "no temporaries left";
}

// A runtime holding its saves writes them when the scene changes and when it ends.
TEST(DataFolder, AHoldingRuntimeWritesAtSceneChangesAndAtItsEnd) {
    TempFolder temp;
    const fs::path settings = temp.path / engine::StoredSettings::kFileName;
    {
        engine::RuntimeOptions options;
        options.data_dir = temp.path;
        engine::Runtime runtime(options);
        // A scene with nothing in it is enough, since only the change of scene matters.
        runtime.register_scene("Next", [](engine::Runtime&) {});
        runtime.hold_saves(true);
        runtime.settings().set_int("Laps", 1);
        runtime.settings().set_int("Laps", 2);
        // A frame alone must not write: the changes stay in memory until the scene changes.
        runtime.tick(0.02f);
        EXPECT_FALSE(fs::exists(settings));
        ASSERT_TRUE(runtime.load_scene_now("Next"));
        EXPECT_TRUE(fs::exists(settings));
        // Set after the scene change and followed by no other, so only the end of the runtime at
        // the close of this block can store it.
        runtime.settings().set_int("Laps", 3);
    }
    engine::DataFolder folder(temp.path);
    // Reads the file without a runtime, so the value has to have reached the disk.
    engine::StoredSettings stored(&folder);
    EXPECT_EQ(stored.get_int("Laps"), 3);
}

TEST(DataFolder, KeepAsideMovesABrokenFileUnderANewName) {
    TempFolder temp;
    engine::DataFolder folder(temp.path);
    folder.write("GD.json", "broken");
    // Hands back the new name, which the caller needs in order to find the file again.
    auto aside = folder.keep_aside("GD.json", "unreadable");
    ASSERT_TRUE(aside);
    EXPECT_FALSE(folder.exists("GD.json"));
    EXPECT_EQ(folder.read(*aside).value(), "broken");
    // rfind with position 0 tests for a prefix. What follows the dash is not fixed, so only the
    // beginning is compared.
    EXPECT_EQ(aside->rfind("GD.json.unreadable-", 0), 0u);
}

TEST(StoredSettings, ValuesSurviveARestart) {
    TempFolder temp;
    engine::DataFolder folder(temp.path);
    {
        engine::StoredSettings settings(&folder);
        settings.set_string("QZ_Language", "Language_KO");
        settings.set_int("QZ_CS_ID", 1234);
        settings.set_float("Volume", 0.5f);
        settings.set_string("Gone", "x");
        // The removal has to be stored as well, or "Gone" would come back with the second object
        // below.
        settings.remove("Gone");
    }
    // Built after the first object has gone, so its values come from the file and not from shared
    // memory.
    engine::StoredSettings again(&folder);
    EXPECT_EQ(again.get_string("QZ_Language"), "Language_KO");
    EXPECT_EQ(again.get_int("QZ_CS_ID"), 1234);
    EXPECT_FLOAT_EQ(again.get_float("Volume"), 0.5f);
    EXPECT_FALSE(again.has("Gone"));
    // A name that was never set answers the fallback given by the caller.
    EXPECT_EQ(again.get_string("UUID", "none"), "none");
    EXPECT_EQ(again.get_int("QZ_Language", -1), -1) << "a value that is not a number reads as the fallback";
}

TEST(StoredSettings, UnreadableFileIsKeptAsideAndSettingsStartEmpty) {
    TempFolder temp;
    engine::DataFolder folder(temp.path);
    // Has to be there before the settings are made, since they load the file in their constructor.
    folder.write(engine::StoredSettings::kFileName, "{not json");
    std::vector<std::string> lines;
    engine::log::set_capture(&lines);
    engine::StoredSettings settings(&folder);
    engine::log::set_capture(nullptr);
    EXPECT_FALSE(settings.has("UUID"));
    // One line and no more: a broken file is reported once.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("unreadable"), std::string::npos);
    bool kept = false;
    // The full name of the kept file is not known here, so the directory is searched for its
    // beginning.
    for (auto& entry : fs::directory_iterator(temp.path))
        kept |= entry.path().filename().string().rfind("settings.json.unreadable-", 0) == 0;
    EXPECT_TRUE(kept);
}

TEST(StoredSettings, ADamagedOrLostFileComesBackFromItsBackup) {
    // Three ways to lose the file: it is gone, it holds JSON that breaks off in the middle, or
    // something that is not a regular file has taken its name.
    const std::vector<std::pair<const char*, void (*)(const fs::path&)>> damages = {
        {"deleted", [](const fs::path& file) { fs::remove(file); }},
        {"garbled", [](const fs::path& file) { std::ofstream(file, std::ios::trunc) << "{\"DeviceId\": "; }},
        {"a FIFO", [](const fs::path& file) {
             // mkfifo fails when the name exists, so the file has to go first. A plain open of a
             // FIFO for reading waits for a writer, which means that loading must refuse it
             // without getting stuck.
             fs::remove(file);
             ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
         }}};
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        // Each kind of damage starts with an empty folder, so a copy kept in an earlier pass
        // cannot help a later one.
        TempFolder temp;
        engine::DataFolder folder(temp.path);
        {
            engine::StoredSettings settings(&folder);
            settings.set_string("DeviceId", "player-7");
            // The second change matters: a backup made only after the first one would bring back
            // DeviceId without this number.
            settings.set_int("QZ_CS_ID", 4321);
        }
        // Done between the two settings objects, when the first can no longer write the file
        // again.
        damage(folder.path(engine::StoredSettings::kFileName));
        std::vector<std::string> lines;
        engine::log::set_capture(&lines);
        engine::StoredSettings again(&folder);
        engine::log::set_capture(nullptr);
        EXPECT_EQ(again.get_string("DeviceId"), "player-7") << "the player id survives";
        EXPECT_EQ(again.get_int("QZ_CS_ID"), 4321) << "the customer-service id survives";
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("restored from their last good copy"), std::string::npos) << lines[0];
        // Putting the file back means that the next start finds it in its usual place and does not
        // depend on the backup again.
        EXPECT_TRUE(folder.exists(engine::StoredSettings::kFileName)) << "put back in place";
    }
}

// --- numbers from outside and folders that must stay sound --------------------------------------

struct Int_Case {
    // Pasted unquoted into the JSON text, so it can be a number of any size or a literal such as
    // true.
    const char* text;
    int expected;
    // True when the value had to be changed to fit, whether held at an end of the range or cut.
    bool logged;
};

TEST(Record, IntMembersAreHeldWithinTheIntRangeAndLoggedWhenNot) {
    // Fractions show the rule for logging: 3.0 becomes 3 and loses nothing, so it passes in
    // silence, while 2.75 becomes 2 and is logged. On the range side, 2147483647 is silent and one
    // more is held there and logged.
    const Int_Case cases[] = {
        {"7", 7, false},
        {"-2147483648", -2147483648, false},
        {"2147483647", 2147483647, false},
        {"2147483648", 2147483647, true},
        {"-9000000000", -2147483648, true},
        {"18446744073709551615", 2147483647, true},
        {"1e30", 2147483647, true},
        {"-1e30", -2147483648, true},
        {"3.0", 3, false},
        {"2.75", 2, true},
        {"true", 1, false},
    };
    for (const Int_Case& c : cases) {
        std::vector<std::string> lines;
        engine::log::set_capture(&lines);
        Outer record;
        engine::from_json_text(std::string(R"({"m_Zeta":)") + c.text + "}", record);
        engine::log::set_capture(nullptr);
        EXPECT_EQ(record.m_Zeta, c.expected) << c.text;
        EXPECT_EQ(!lines.empty(), c.logged) << c.text;
        if (!lines.empty()) {
            // The line has to name the member, or nobody could tell from the log which value of a
            // save was changed.
            EXPECT_NE(lines[0].find("m_Zeta"), std::string::npos) << "names the member: " << lines[0];
        }
    }
    Outer record;
    engine::from_json_text(R"({"m_Inner":{"m_List":[1, 1e30]}})", record);
    EXPECT_EQ(record.m_Inner.m_List, (std::vector<int>{1, 2147483647})) << "lists of ints go the same way";
}

TEST(DataFolder, StartingRemovesTheTemporariesOfKilledWritesOnly) {
    TempFolder temp;
    const pid_t gone = ::fork();
    // _exit ends the child without running destructors or exit handlers; a normal exit could flush
    // the parent's buffered output a second time.
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);  // a process id that is surely not running any more
    // The suffix is the id of the process that was writing. Waiting for the child is what makes
    // the id free, since an ended process keeps its id until its parent collects it.
    const std::string dead = "GD.json.tmp-" + std::to_string(gone);
    const std::string living = "MS.json.tmp-1";  // process 1 always runs
    for (const std::string& name : {dead, living, std::string("notes.tmp-x")})
        std::ofstream(temp.path / name) << "partial";
    engine::log::set_quiet(true);
    // The clean-up runs in the constructor, so the three files have to be in place before this
    // line.
    engine::DataFolder folder(temp.path);
    EXPECT_FALSE(fs::exists(temp.path / dead));
    EXPECT_TRUE(fs::exists(temp.path / living)) << "a write still in progress elsewhere is left alone";
    // The suffix is not a process id, so there is no writer whose end could be checked.
    EXPECT_TRUE(fs::exists(temp.path / "notes.tmp-x")) << "not a temporary of ours";
}

TEST(DataFolder, TellsWhetherFilesCanBeWrittenThere) {
    TempFolder temp;
    // An empty answer means that files can be written; otherwise the answer is a text.
    EXPECT_EQ(engine::DataFolder(temp.path).check_writable(), "");
    EXPECT_TRUE(fs::is_empty(temp.path)) << "the check leaves nothing behind";
    engine::log::set_quiet(true);
    // /proc takes no new files, not even from root, so this holds whoever runs the test.
    EXPECT_NE(engine::DataFolder("/proc").check_writable(), "");
}

TEST(StoredSettings, AFileOfTheWrongShapeIsKeptAsideLikeABrokenOne) {
    // All five parse as JSON, so only the shape is wrong: the settings must be one flat object
    // whose values are strings. A bare 12 is refused too, which means that set_int has to store
    // its number as text.
    for (const char* text :
         {"[\"a\", \"b\"]", "\"just text\"", "{\"QZ_CS_ID\": 12}", "null", "{\"a\": {\"b\": \"c\"}}"}) {
        TempFolder temp;
        engine::DataFolder folder(temp.path);
        folder.write(engine::StoredSettings::kFileName, text);
        std::vector<std::string> lines;
        engine::log::set_capture(&lines);
        engine::StoredSettings settings(&folder);
        engine::log::set_capture(nullptr);
        EXPECT_FALSE(settings.has("QZ_CS_ID")) << text;
        EXPECT_FALSE(settings.has("")) << text;
        // The file was moved away and no empty one was written in its place.
        EXPECT_FALSE(folder.exists(engine::StoredSettings::kFileName)) << text;
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_NE(lines[0].find("unreadable"), std::string::npos) << lines[0];
    }
}
