// The program started on a data folder that a hostile user or an unlucky disk has damaged: every
// case starts the game, says why in its output, keeps the good progress and ids, and moves the
// bad file aside (or, for the log, out of the way) instead of crashing, hanging or rolling back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/game_data.h"
#include "core/save_codec.h"
#include "crypto/base64.h"
#include "engine/record.h"

namespace {

namespace fs = std::filesystem;

// Reads the raw bytes, so comparisons are exact. A file that cannot be opened gives an empty
// string rather than an exception, and the failure then shows up in the caller's own check.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are handed over before the program under test is started.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// The good state every case starts from: a player with 9 races and known ids.
constexpr int GOOD_PLAYS = 9;
constexpr const char* DEVICE_ID = "0123456789abcdef0123456789abcdef";

// Gives the whole record as JSON, so a case can erase or alter one member before encoding it. The
// play count is the number the program quotes as progress: 3 and 4 in the cases with an older
// player, 9 for the good one.
engine::Json Player(int plays) {
    Game_Data data;
    data.m_Play_Count = plays;
    data.m_CSI_0.m_My = 1;
    return engine::Json(data);
}

// A depth of 2 gives "[[]]", so the text is well formed at any depth and only its nesting can be
// objected to.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// One row of the table below. The damage is a plain function pointer, so its lambda can capture
// nothing and works only from the folder it is given.
struct Bad_File {
    const char* name;
    const char* file;  // the damaged file
    void (*damage)(const fs::path& folder);
    const char* says;     // what the output must say
    const char* kept_as;  // the prefix of the name it is moved aside to
};

// Only clears the name; the caller then puts something else there. mkfifo and create_symlink both
// fail on a name that exists, so this has to come first for files that SetUp has written.
void Replace(const fs::path& file) { fs::remove(file); }

// None of these rows touches the .bak files, so a good copy is there to recover from. The names
// also become test names and folder names, so they must be unique and made of letters, digits and
// underscores.
const Bad_File Bad_Files[] = {
    {"empty_object", "GD.json",
     [](const fs::path& d) { Write(d / "GD.json", Encode_Save_Text(engine::Json::object())); },
     "none of the record's members", "GD.json.unreadable-"},
    {"foreign_members", "GD.json",
     [](const fs::path& d) {
         // The text decodes to a valid JSON object, so it can be refused only for what its members
         // are called.
         Write(d / "GD.json", Encode_Save_Text(engine::Json{{"foo", 1}}));
     },
     "none of the record's members", "GD.json.unreadable-"},
    {"missing_required_member", "GD.json",
     [](const fs::path& d) {
         // With 9 + 5 = 14 plays this player is ahead of the backup, so the missing member is the
         // one ground for refusing it. Were it accepted, the final check would not find 9 plays.
         engine::Json json = Player(GOOD_PLAYS + 5);
         json.erase("m_Gold");
         Write(d / "GD.json", Encode_Save_Text(json));
     },
     "its member \"m_Gold\" is missing", "GD.json.unreadable-"},
    {"older_than_its_backup", "GD.json", [](const fs::path& d) { Write(d / "GD.json", Encode_Save_Text(Player(3))); },
     "holds less progress (3)", "GD.json.less-progress-"},
    {"nested_70000_deep", "GD.json",
     [](const fs::path& d) { Write(d / "GD.json", crypto::base64_encode("{\"m_Gold\":" + Nested(70000) + "}")); },
     "nests deeper than", "GD.json.unreadable-"},
    {"fifo", "GD.json",
     [](const fs::path& d) {
         Replace(d / "GD.json");
         ::mkfifo((d / "GD.json").c_str(), 0644);
     },
     "it is a FIFO", "GD.json.unreadable-"},
    {"link_to_dev_zero", "GD.json",
     [](const fs::path& d) {
         // Reading /dev/zero never reaches an end, so the program has to notice the link before it
         // reads the contents.
         Replace(d / "GD.json");
         fs::create_symlink("/dev/zero", d / "GD.json");
     },
     "it is a symbolic link", "GD.json.unreadable-"},
    {"too_large", "GD.json", [](const fs::path& d) { Write(d / "GD.json", std::string(5u << 20, 'A')); },
     "more than the", "GD.json.unreadable-"},
    {"settings_garbled", "settings.json", [](const fs::path& d) { Write(d / "settings.json", "{\"DeviceId\": "); },
     "restored from their last good copy", "settings.json.unreadable-"},
    {"settings_fifo", "settings.json",
     [](const fs::path& d) {
         Replace(d / "settings.json");
         ::mkfifo((d / "settings.json").c_str(), 0644);
     },
     "it is a FIFO", "settings.json.unreadable-"},
    {"journal_fifo", "saves.journal", [](const fs::path& d) { ::mkfifo((d / "saves.journal").c_str(), 0644); },
     "it is a FIFO", "saves.journal.unfinished-"},
    {"journal_with_an_older_player", "saves.journal",
     [](const fs::path& d) {
         // A journal maps file names to the encoded text meant for them. Applying this one would
         // take the player from 9 plays back to 4.
         Write(d / "saves.journal", engine::Json{{"GD.json", Encode_Save_Text(Player(4))}}.dump());
     },
     "holds more progress (9) than its text in the journal (4)", "saves.journal.stale-"},
    {"journal_naming_the_settings", "saves.journal",
     [](const fs::path& d) {
         // Applying this entry would replace the settings with an empty object and lose both ids,
         // which the test looks up afterwards.
         Write(d / "saves.journal", engine::Json{{"settings.json", crypto::base64_encode("{}")}}.dump());
     },
     "which is no save file here", "saves.journal.foreign-"},
    {"reminders_fifo", "Reminders.json", [](const fs::path& d) { ::mkfifo((d / "Reminders.json").c_str(), 0644); },
     "it is a FIFO", "Reminders.json.unreadable-"},
    {"log_fifo", "dashorbit.log", [](const fs::path& d) { ::mkfifo((d / "dashorbit.log").c_str(), 0644); },
     "was not a regular file", "dashorbit.log.not-a-file-"},
    {"log_link", "dashorbit.log",
     [](const fs::path& d) { fs::create_symlink(d.parent_path() / "victim.txt", d / "dashorbit.log"); },
     "was not a regular file", "dashorbit.log.not-a-file-"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Bad_File. Failures then show the case name instead of raw bytes.
void PrintTo(const Bad_File& c, std::ostream* os) { *os << c.name; }

class core_Bad_Files : public ::testing::TestWithParam<Bad_File> {
protected:
    void SetUp() override {
        // The process id and case name keep test runs going on at the same time out of each
        // other's folders.
        m_Root = fs::temp_directory_path() / ("dash-bad-files-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(m_Root);
        m_Data = m_Root / "data";
        fs::create_directories(m_Data);
        // Lies outside the data folder, as the target of the log_link case: a program that wrote
        // its log through the link would change this text.
        Write(m_Root / "victim.txt", "not the log");
        // The good state, as a run of the game leaves it.
        for (const char* name : {"GD.json", "GD.json.bak"}) Write(m_Data / name, Encode_Save_Text(Player(GOOD_PLAYS)));
        const std::string settings = engine::Json{{"DeviceId", DEVICE_ID}, {"QZ_CS_ID", "cs-77"}}.dump(2);
        for (const char* name : {"settings.json", "settings.json.bak"}) Write(m_Data / name, settings);
    }
    void TearDown() override { fs::remove_all(m_Root); }

    // Runs the real program through the shell and collects both output streams in out.txt, beside
    // the data folder so that it is not among the files being checked. The timeout turns a hang
    // into exit code 124, which fails the test instead of blocking it.
    int Run() const {
        const std::string command = std::string("timeout 60 ") + DASH_TEST_BINARY_DIR +
                                    "/dashorbit --headless --data-dir '" + m_Data.string() + "' --max-seconds 0.5 > '" +
                                    (m_Root / "out.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        // std::system gives a wait status, not an exit code: on Linux an exit with 2 arrives as
        // 512. Anything but a normal exit becomes -1, which no expected code matches.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_Data))
            if (entry.path().filename().string().starts_with(prefix)) names.push_back(entry.path().filename());
        return names;
    }

    fs::path m_Root, m_Data;
};

}  // namespace

TEST_P(core_Bad_Files, TheGameStartsSaysWhyKeepsTheGoodDataAndMovesTheBadFileAside) {
    const Bad_File& c = GetParam();
    // Comes after SetUp has written the good state and before the program starts, so the damage is
    // what the program finds.
    c.damage(m_Data);
    ASSERT_EQ(Run(), 0) << Read(m_Root / "out.txt");
    const std::string out = Read(m_Root / "out.txt");
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
    // Exactly one: none would mean the bad file was lost or left in place, two that it was moved
    // aside more than once.
    EXPECT_EQ(Starting(c.kept_as).size(), 1u) << out;

    engine::Json player;
    std::string reason;
    ASSERT_TRUE(Decode_Save_Text(Read(m_Data / "GD.json"), player, reason)) << reason;
    EXPECT_EQ(player["m_Play_Count"], GOOD_PLAYS) << "the good progress is kept";
    // Invalid text makes parse throw, which GoogleTest reports as a failure of this case.
    const engine::Json settings = engine::Json::parse(Read(m_Data / "settings.json"));
    EXPECT_EQ(settings["DeviceId"], DEVICE_ID) << "the player id is kept";
    EXPECT_EQ(settings["QZ_CS_ID"], "cs-77") << "the customer-service id is kept";
    EXPECT_EQ(Read(m_Root / "victim.txt"), "not the log");
    EXPECT_FALSE(fs::exists(m_Data / "saves.journal"));
}

INSTANTIATE_TEST_SUITE_P(core, core_Bad_Files, ::testing::ValuesIn(Bad_Files),
                         [](const auto& test) { return std::string(test.param.name); });

// Saves the player may not read: the program stops with a clear line and touches neither the
// save nor its backup (a new player written over them would lose everything). Root reads every
// file, so a root run starts the program as the unprivileged user "nobody".
TEST(core_Unreadable_Saves, StopTheProgramWithAClearLineAndStayAsTheyAre) {
    const bool root = ::geteuid() == 0;
    // The shell lookup runs only for root, since other users have no privileges to drop.
    if (root && std::system("command -v setpriv > /dev/null") != 0) GTEST_SKIP() << "no setpriv to drop root";
    const fs::path data = fs::temp_directory_path() / ("dash-denied-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    const std::string save = Encode_Save_Text(Player(GOOD_PLAYS));
    for (const char* name : {"GD.json", "GD.json.bak"}) {
        Write(data / name, save);
        fs::permissions(data / name, fs::perms::none);
    }
    if (root) {
        // The folder is handed over as well, so the program could rename or create files in it.
        // That both saves stay put is then its own decision, not something the folder's
        // permissions forced.
        for (const fs::path& path : {data, data / "GD.json", data / "GD.json.bak"}) {
            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0) << "cannot hand the folder to nobody";
        }
    }
    const fs::path out = fs::temp_directory_path() / ("dash-denied-" + std::to_string(::getpid()) + ".txt");
    const std::string as_nobody = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    // The working folder and HOME inherited from root may be closed to the other user, so both are
    // set to places it can enter. The shell opens the output file before setpriv runs, so that
    // file needs no hand-over.
    const std::string command = "cd / && HOME=/tmp timeout 60 " + as_nobody + DASH_TEST_BINARY_DIR +
                                "/dashorbit --headless --data-dir '" + data.string() + "' --max-seconds 0.5 > '" +
                                out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string said = Read(out);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << said;
    EXPECT_NE(said.find("dashorbit: the save GD.json in " + data.string() + " may not be read (check its permissions)"),
              std::string::npos)
        << said;
    for (const char* name : {"GD.json", "GD.json.bak"}) {
        // The saves had no permissions at all, so an ordinary user has to get read access back
        // before comparing them.
        fs::permissions(data / name, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(Read(data / name), save) << name << " is untouched";
    }
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename();
        // A name passes if it lacks the prefix "GD.json." or is the backup itself. "GD.json" has
        // no final dot and passes, while a name such as "GD.json.unreadable-1" fails.
        EXPECT_TRUE(!name.starts_with("GD.json.") || name == "GD.json.bak") << name << ": nothing is moved aside";
    }
    fs::remove_all(data);
    fs::remove(out);
}
