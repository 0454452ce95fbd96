// Files from outside the program: only regular files of their own name are read, within a size
// limit; JSON from outside nests only so deep; new files and the log never write through a link.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/data_folder.h"
#include "engine/log.h"
#include "engine/outside_file.h"
#include "engine/record.h"

namespace {

namespace fs = std::filesystem;
using Status = engine::FileRead::Status;

// A folder for one test, emptied when the object is made and removed when it goes. It takes its
// name from the running test, so it has to be made inside a test body.
struct Scratch {
    fs::path path;
    Scratch() {
        path = fs::temp_directory_path() / ("dash-outside-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Scratch() { fs::remove_all(path); }
    fs::path file(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of this statement, so the text is in
        // the file before the path is handed back.
        std::ofstream(path / name, std::ios::binary) << text;
        return path / name;
    }
};

// One thing put where a file is expected, and how reading it must be refused.
struct Planted {
    const char* name;
    // A plain function pointer, so the lambdas in the table capture nothing; they get the scratch
    // folder passed in for the cases that need a second file.
    void (*plant)(const Scratch& scratch, const fs::path& at);
    Status expected;
    // Only a part of the message, looked up with find, so the rest of the wording is free to
    // change.
    const char* reason;
};

// A link is refused even when it leads to a small regular file. /dev/zero never ends, so following
// that link could never reach an end of file. The last row holds 2000 bytes against a limit of
// 1000.
const Planted Planted_Files[] = {
    {"missing", [](const Scratch&, const fs::path&) {}, Status::Missing, "does not exist"},
    {"folder", [](const Scratch&, const fs::path& at) { fs::create_directory(at); }, Status::NotRegular, "folder"},
    {"fifo", [](const Scratch&, const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }, Status::NotRegular,
     "FIFO"},
    {"link_to_a_file", [](const Scratch& s, const fs::path& at) { fs::create_symlink(s.file("target", "{}"), at); },
     Status::NotRegular, "symbolic link"},
    {"link_to_dev_zero", [](const Scratch&, const fs::path& at) { fs::create_symlink("/dev/zero", at); },
     Status::NotRegular, "symbolic link"},
    {"too_large", [](const Scratch& s, const fs::path& at) { s.file(at.filename(), std::string(2000, 'x')); },
     Status::TooLarge, "more than the 1000"},
};

}  // namespace

TEST(OutsideFile, OnlyARegularFileWithinTheLimitIsRead) {
    Scratch scratch;
    const fs::path good = scratch.file("good", "text");
    const engine::FileRead read = engine::read_outside_file(good, 1000);
    EXPECT_EQ(read.status, Status::Read);
    EXPECT_EQ(read.text, "text");
    for (const Planted& c : Planted_Files) {
        SCOPED_TRACE(c.name);
        // Each row has a name of its own, so all of them can lie in one scratch folder without
        // getting in each other's way.
        const fs::path at = scratch.path / c.name;
        c.plant(scratch, at);
        const engine::FileRead refused = engine::read_outside_file(at, 1000);
        EXPECT_EQ(refused.status, c.expected);
        EXPECT_NE(refused.reason.find(c.reason), std::string::npos) << refused.reason;
        EXPECT_TRUE(refused.text.empty());
    }
}

TEST(OutsideFile, AFileThatMayNotBeReadIsDeniedNotMissing) {
    // Permission bits do not stop root, so the read below would succeed and the case could not be
    // shown.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    Scratch scratch;
    const fs::path locked = scratch.file("locked", "text");
    // Deleting a file needs rights on its folder, not on the file, so the scratch folder can still
    // be removed afterwards.
    fs::permissions(locked, fs::perms::none);
    EXPECT_EQ(engine::read_outside_file(locked).status, Status::Denied);
}

TEST(OutsideFile, JsonDeeperThanTheLimitIsRefusedAsNotJson) {
    // nested(2) gives "[[]]", which is valid JSON, so depth is the only reason for a refusal.
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The limit itself is still allowed; one level more is refused.
    EXPECT_NO_THROW(engine::parse_json(nested(engine::kJsonDepthLimit)));
    EXPECT_THROW(engine::parse_json(nested(engine::kJsonDepthLimit + 1)), nlohmann::json::parse_error);
    // A depth this far over the limit must end in the same exception and not in an exhausted
    // stack.
    EXPECT_THROW(engine::parse_json(nested(70000)), nlohmann::json::parse_error);
    // Raising kJsonDepthLimit to 101 or more would make this line fail, as a hundred arrays inside
    // one object would then be read.
    EXPECT_THROW(engine::parse_json("{\"a\":" + nested(100) + "}"), nlohmann::json::parse_error);
}

TEST(OutsideFile, WritesReplaceALinkInsteadOfWritingThroughIt) {
    Scratch scratch;
    const fs::path victim = scratch.file("victim", "keep me");
    // The folder does not exist yet. The constructor makes it, or planting the link below would
    // throw.
    engine::DataFolder folder(scratch.path / "data");
    // A link planted under the name of the next temporary file, and one under the save's name.
    fs::create_symlink(victim, engine::temp_path(folder.path("GD.json")));
    // The write has to put a new file in place of the planted link; opening the link for writing
    // would change the victim instead.
    ASSERT_TRUE(folder.write("GD.json", "save text"));
    fs::create_symlink(victim, folder.path("MS.json"));
    ASSERT_TRUE(folder.write("MS.json", "save text"));
    EXPECT_EQ(engine::read_outside_file(victim).text, "keep me");
    // The save's name must now belong to a regular file, because read_outside_file refuses links
    // and DataFolder has to find its own saves again.
    EXPECT_FALSE(fs::is_symlink(folder.path("MS.json")));
    EXPECT_EQ(*folder.read("MS.json"), "save text");
}

TEST(OutsideFile, TheLogIsNeverWrittenThroughALink) {
    Scratch scratch;
    const fs::path victim = scratch.file("victim", "keep me");
    const fs::path log_file = scratch.path / "dashorbit.log";
    fs::create_symlink(victim, log_file);
    engine::log::set_file(log_file);
    engine::log::info("a line that must not reach the link's target");
    // The log is taken off the file before the victim is read, so a line that did go through the
    // link would show.
    engine::log::set_file({});
    EXPECT_EQ(engine::read_outside_file(victim).text, "keep me");

    // Removes the link and not its target, which frees the name for a regular file.
    fs::remove(log_file);
    engine::log::set_file(log_file);
    engine::log::info("a line in a file of its own");
    engine::log::set_file({});
    EXPECT_NE(engine::read_outside_file(log_file).text.find("a line in a file of its own"), std::string::npos);
}

TEST(SaveWriterThread, WritesInOrderReadsSeeTheQueueAndAFailedWriteWaitsForTheDisk) {
    Scratch scratch;
    engine::DataFolder folder(scratch.path / "data");
    folder.write_in_background();
    // Atomic because the writer thread may read it while the test changes it, and static so that
    // the lambda can use it without a capture.
    static std::atomic<bool> full{false};
    // The hook answers with an error number for the write about to happen; 0 lets it go ahead.
    folder.set_write_fault([](std::string_view name) { return full && name == "GD.json" ? ENOSPC : 0; });
    full = true;
    // The order matters: the journal reaches the disk, GD.json fails, and both MS.json and the
    // removal of the journal have to wait behind it.
    folder.write("saves.journal", "change");
    folder.write("GD.json", "new text");
    folder.write("MS.json", "missions");
    folder.remove("saves.journal");
    EXPECT_EQ(*folder.read("GD.json"), "new text") << "the queue is what reads see";
    EXPECT_FALSE(folder.exists("saves.journal"));
    // Returns although a write is still outstanding: a failed write ends the wait and is reported
    // through has_unsaved.
    folder.wait_written();
    EXPECT_TRUE(folder.has_unsaved());
    EXPECT_NE(folder.unsaved_summary().find("GD.json (No space left on device)"), std::string::npos);
    // Nothing after the failed write happened: the journal still speaks for the change.
    EXPECT_EQ(engine::read_outside_file(folder.path("saves.journal")).text, "change");
    EXPECT_EQ(engine::read_outside_file(folder.path("MS.json")).status, engine::FileRead::Status::Missing);
    folder.write("GD.json", "newer text");  // queued behind; still readable
    EXPECT_EQ(*folder.read("GD.json"), "newer text");
    // The fault has to be lifted before the retry, or GD.json would fail again and hold up the
    // rest of the queue.
    full = false;
    EXPECT_TRUE(folder.retry_unsaved());
    folder.wait_written();
    EXPECT_EQ(engine::read_outside_file(folder.path("GD.json")).text, "newer text");
    EXPECT_EQ(engine::read_outside_file(folder.path("MS.json")).text, "missions");
    // The removal came last in the queue, so the journal goes only once the text it stands for is
    // on disk.
    EXPECT_EQ(engine::read_outside_file(folder.path("saves.journal")).status, engine::FileRead::Status::Missing);
}

TEST(SaveWriterThread, WritingBackTheTextOnDiskAfterAQueuedChangeIsNotSkipped) {
    Scratch scratch;
    engine::DataFolder folder(scratch.path / "data");
    ASSERT_TRUE(folder.write("GD.json", "first"));  // on disk and known, before the writer
    folder.write_in_background();
    static std::atomic<bool> held{true};
    // Fails writes of every name, so both changes below are still unwritten when the fault is
    // lifted.
    folder.set_write_fault([](std::string_view) { return held ? EAGAIN : 0; });  // the queue waits
    folder.write("GD.json", "second");
    // A check against the disk alone would find "first" there and skip this write; the queued
    // "second" would then be the last to land.
    folder.write("GD.json", "first");  // back to what the disk holds: must still be written
    held = false;
    EXPECT_TRUE(folder.retry_unsaved());
    folder.wait_written();
    EXPECT_EQ(engine::read_outside_file(folder.path("GD.json")).text, "first");
}
