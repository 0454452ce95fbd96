// The commands the desktop backend runs, seen through a runner that only records them.
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "notify/desktop_timer_backend.h"

namespace {

using Argv = std::vector<std::string>;

// Keeps its record in the test's own vector, because the backend takes ownership of the runner and
// the test could not reach it afterwards. The vector must outlive the backend.
class RecordingRunner final : public notify::CommandRunner {
public:
    explicit RecordingRunner(std::vector<Argv>& commands, int status = 0) : commands_(commands), status_(status) {}
    int run(const Argv& argv) override {
        commands_.push_back(argv);
        return status_;
    }

private:
    std::vector<Argv>& commands_;
    int status_;
};

notify::Notification reminder(int id, std::int64_t delay, std::string title, std::string message) {
    notify::Notification n;
    n.id = id;
    n.delay_ms = delay;
    n.title = std::move(title);
    n.message = std::move(message);
    return n;
}

// Sending runs two commands in a fixed order, stop and then start, so that a second reminder with
// the same id replaces the first. The delay of 259200000 ms becomes 259200 s.
TEST(notify_DesktopTimer, EachReminderIsATimerNamedByIdThatShowsItsTexts) {
    std::vector<Argv> commands;
    notify::DesktopTimerBackend backend(std::make_unique<RecordingRunner>(commands), "Dash Orbit", "");
    backend.send(reminder(3, 259200000, "Dash Orbit", "Your car is fuelled up"));
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0], (Argv{"systemctl", "--user", "stop", "--", "dashorbit-reminder-3.timer"}))
        << "an older timer of the id goes first";
    EXPECT_EQ(commands[1],
              (Argv{"systemd-run", "--user", "--quiet", "--collect", "--unit=dashorbit-reminder-3",
                    "--on-active=259200s", "--timer-property=AccuracySec=1s", "--", "notify-send",
                    "--app-name=Dash Orbit", "--urgency=normal", "--", "Dash Orbit", "Your car is fuelled up"}));
    backend.cancel(3);
    EXPECT_EQ(commands.back(), (Argv{"systemctl", "--user", "stop", "--", "dashorbit-reminder-3.timer"}));
}

TEST(notify_DesktopTimer, TextsThatLookLikeOptionsOrShellStayPlainArguments) {
    std::vector<Argv> commands;
    notify::DesktopTimerBackend backend(std::make_unique<RecordingRunner>(commands), "Dash Orbit", "/icons/app.png");
    const std::string title = "--help";
    const std::string message = "-u critical; rm -rf ~ $(reboot) `id` \"x\"";
    // Looks at the argument list itself. Each text has to be a single element, spaces and quotes
    // included, as no shell is there to split or expand it.
    const Argv argv = backend.schedule_command(reminder(1, 1500, title, message));
    // Both texts come last, after the option list has been closed with "--", each one whole.
    ASSERT_GE(argv.size(), 3u);
    EXPECT_EQ(argv[argv.size() - 3], "--");
    EXPECT_EQ(argv[argv.size() - 2], title);
    EXPECT_EQ(argv[argv.size() - 1], message);
    EXPECT_NE(std::find(argv.begin(), argv.end(), "--icon=/icons/app.png"), argv.end());
    EXPECT_NE(std::find(argv.begin(), argv.end(), "--on-active=2s"), argv.end()) << "rounded up to whole seconds";
    // A delay of 0 would round up to 0 s, so this checks the lower limit of one second.
    const Argv now = backend.schedule_command(reminder(1, 0, "t", "m"));
    EXPECT_NE(std::find(now.begin(), now.end(), "--on-active=1s"), now.end()) << "at least a second";
}

// The runner gives status 1 for the stop command as well, yet a single log line is expected: only
// the failed start is worth reporting, as there is often no older timer to stop.
TEST(notify_DesktopTimer, AFailedScheduleIsReportedNotFatal) {
    std::vector<Argv> commands;
    std::vector<std::string> log;
    engine::log::set_quiet(true);
    engine::log::set_capture(&log);
    notify::DesktopTimerBackend backend(std::make_unique<RecordingRunner>(commands, 1), "Dash Orbit", "");
    backend.send(reminder(2, 1000, "t", "m"));
    // The log keeps a pointer to the local vector, so it is taken back before the checks, one of
    // which can leave the test early.
    engine::log::set_capture(nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("reminder 2 could not be scheduled"), std::string::npos) << log[0];
}

}  // namespace
