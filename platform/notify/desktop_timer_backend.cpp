/*
 * Turns reminders into command lines for systemd and hands them to the CommandRunner. send() first
 * cancels the unit of the same id, then runs schedule_command(), whose tail is the show_command()
 * that the timer executes when it fires. unit_name() ties the two together: scheduling and
 * cancelling must derive the same name from an id. No list of pending timers is kept here.
 */
#include "notify/desktop_timer_backend.h"

#include <cstdlib>
#include <filesystem>

#include "engine/log.h"

namespace notify {

DesktopTimerBackend::DesktopTimerBackend(std::unique_ptr<CommandRunner> runner, std::string app_name, std::string icon)
    : runner_(std::move(runner)), app_name_(std::move(app_name)), icon_(std::move(icon)) {}

bool DesktopTimerBackend::available() {
    // The user's service manager is reached over the session's runtime folder.
    const char* runtime_dir = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // The error_code overload reports a path that cannot be examined as false instead of throwing.
    const bool session = runtime_dir && *runtime_dir &&
                         std::filesystem::exists(std::filesystem::path(runtime_dir) / "systemd" / "private", ec);
    return session && on_path("systemd-run") && on_path("systemctl") && on_path("notify-send");
}

std::string DesktopTimerBackend::unit_name(int id) { return kUnitPrefix + std::to_string(id); }

std::vector<std::string> DesktopTimerBackend::show_command(const std::string& app_name, const std::string& icon,
                                                           const Notification& n) {
    std::vector<std::string> argv{"notify-send", "--app-name=" + app_name};
    if (!icon.empty()) argv.push_back("--icon=" + icon);
    argv.push_back("--urgency=normal");
    argv.push_back("--");
    argv.push_back(n.title);
    argv.push_back(n.message);
    return argv;
}

std::vector<std::string> DesktopTimerBackend::schedule_command(const Notification& n) const {
    // Whole seconds, at least one: the timer fires once, that long after now.
    const long long seconds = std::max<long long>(1, (n.delay_ms + 999) / 1000);
    // --collect unloads the unit even after a failure, so its name is free again. AccuracySec
    // narrows systemd's default window of a minute.
    std::vector<std::string> argv{"systemd-run",
                                  "--user",
                                  "--quiet",
                                  "--collect",
                                  "--unit=" + unit_name(n.id),
                                  "--on-active=" + std::to_string(seconds) + "s",
                                  "--timer-property=AccuracySec=1s",
                                  "--"};
    const std::vector<std::string> show = show_command(app_name_, icon_, n);
    argv.insert(argv.end(), show.begin(), show.end());
    return argv;
}

std::vector<std::string> DesktopTimerBackend::cancel_command(int id) {
    // systemd-run creates a .timer and a .service of the unit's name; stopping the timer leaves a
    // notification command that is already running alone.
    return {"systemctl", "--user", "stop", "--", unit_name(id) + ".timer"};
}

void DesktopTimerBackend::send(const Notification& notification) {
    cancel(notification.id);  // a timer of the same name would make the new one fail
    const int status = runner_->run(schedule_command(notification));
    if (status != 0)
        engine::log::warn("reminder {} could not be scheduled with the user service manager (status {})",
                          notification.id, status);
}

void DesktopTimerBackend::cancel(int id) {
    // Stopping a timer that is not there fails harmlessly.
    runner_->run(cancel_command(id));
}

}  // namespace notify
