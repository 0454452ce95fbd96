// The schedule kept in the data folder: it survives a restart, replaces by id, hands over what
// fell due once, and never lets a broken file stop the game.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "notify/file_backend.h"
#include "notify/notification_service.h"
#include "notify/recording_backend.h"

namespace {

using notify::FileBackend;
using notify::Notification;

// Gives each test a folder of its own and a clock that moves only when the test changes `now`. A
// restart is played by making a new backend on the same folder.
class notify_FileBackend : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("dash-notify-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left behind if it ended before TearDown().
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    FileBackend backend() {
        // The clock reads `now` through the fixture at the moment of the call, so moving it also
        // affects backends that already exist.
        return FileBackend(engine::DataFolder(folder), [this] { return now; });
    }
    static Notification reminder(int id, std::int64_t delay, std::string title = "Dash Orbit") {
        Notification n;
        n.id = id;
        n.delay_ms = delay;
        n.title = std::move(title);
        n.message = "message " + std::to_string(id);
        n.background = {47, 119, 237, 255};
        n.large_icon = "app_icon";
        return n;
    }

    std::filesystem::path folder;
    std::int64_t now = 1'000'000;
};

TEST_F(notify_FileBackend, TheScheduleSurvivesARestartAndSchedulingAgainReplaces) {
    {
        // The inner block destroys this backend before the second one is made, so whatever
        // `second` knows has come from the file.
        FileBackend first = backend();
        first.send(reminder(1, 5000));
        first.send(reminder(2, 9000, "\"quoted\" -n title"));
        first.send(reminder(1, 7000));  // replaces id 1
    }
    FileBackend second = backend();
    ASSERT_EQ(second.scheduled().size(), 2u);
    // The time of falling due is kept, not the delay: 1000000 + 7000 = 1007000 for id 1, whose
    // first sending with 5000 has been replaced.
    EXPECT_EQ(second.scheduled().at(1).first, now + 7000);
    EXPECT_EQ(second.scheduled().at(2).second, reminder(2, 9000, "\"quoted\" -n title")) << "every field kept";
    second.cancel(2);
    second.cancel(42);  // not scheduled: nothing happens
    // A third backend reads the file while `second` is still alive, so cancel() must have written
    // the change itself and not left it to the destructor.
    EXPECT_EQ(backend().scheduled().size(), 1u);
}

TEST_F(notify_FileBackend, WhatFellDueIsHandedOverOnceInOrderAndTheRestWaits) {
    {
        FileBackend before_quit = backend();
        // The delays run against the ids: 3000, 2000 and 1000 ms for ids 1, 2 and 3. Order by due
        // time can thus be told from order by id.
        for (int id = 1; id <= 3; ++id) before_quit.send(reminder(id, (4 - id) * 1000));  // 3 due first
        before_quit.send(reminder(4, 100000));
    }
    now += 2500;  // ids 3 (1 s) and 2 (2 s) are due, 1 (3 s) and 4 are not
    FileBackend restarted = backend();
    // At 1002500, id 3 (due at 1001000) comes before id 2 (1002000), while id 1 (1003000) waits.
    const std::vector<Notification> due = restarted.take_due();
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].id, 3);
    EXPECT_EQ(due[1].id, 2);
    EXPECT_TRUE(restarted.take_due().empty());
    EXPECT_TRUE(backend().take_due().empty()) << "taken ones are gone from the file too";
    EXPECT_EQ(backend().scheduled().size(), 2u);
}

TEST_F(notify_FileBackend, ABrokenScheduleIsKeptAsideAndStartsEmpty) {
    // The stream is a temporary that is closed at the end of this statement, so the text is in the
    // file before the backend reads it.
    std::ofstream(folder / FileBackend::kFileName) << "{ not json";
    FileBackend b = backend();
    EXPECT_TRUE(b.scheduled().empty());
    bool kept = false;
    // Looks only at how the name begins, so the test does not depend on what follows the suffix.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        kept |= entry.path().filename().string().starts_with(std::string(FileBackend::kFileName) + ".unreadable");
    EXPECT_TRUE(kept);
    b.send(reminder(1, 10));
    EXPECT_EQ(backend().scheduled().size(), 1u) << "a new schedule is written in its place";
}

TEST_F(notify_FileBackend, TheServiceShowsMissedRemindersOnlyFromTheFileSchedule) {
    engine::RuntimeOptions options;
    options.data_dir = folder;
    engine::Runtime runtime(options);
    auto& service = runtime.service<notify::NotificationService>();
    std::vector<int> shown;
    service.set_presenter([&](const Notification& n) { shown.push_back(n.id); });
    // The test has no hold on this service's clock, so a negative delay puts the due time in the
    // past and no waiting is needed.
    service.send(reminder(5, -10));  // due at once
    EXPECT_EQ(service.show_missed(), 1);
    EXPECT_EQ(shown, std::vector<int>{5});

    // Replaces the schedule kept in the file by another backend, for which show_missed() must show
    // nothing, even though the reminder is overdue.
    service.install(std::make_unique<notify::RecordingBackend>());
    service.send(reminder(6, -10));
    EXPECT_EQ(service.show_missed(), 0) << "a device service shows its reminders itself";
}

}  // namespace
