#pragma once
// Reminders on a Linux desktop with a user service manager and a notification service: each
// notification becomes a transient timer of the user's service manager that shows it with the
// desktop's notification tool when it is due, even long after the game has quit. The timer's
// unit is named after the id, so scheduling again replaces it and cancelling stops it.
//
// Texts go into the commands as plain arguments after "--", so a title or message can never be
// read as an option of either program.
#include <memory>
#include <string>
#include <vector>

#include "notify/command_runner.h"
#include "notify/notification.h"

namespace notify {

class DesktopTimerBackend final : public NotificationBackend {
public:
    static constexpr const char* kUnitPrefix = "dashorbit-reminder-";

    // app_name: shown as the notification's sender; icon: a file path or icon name ("" for none).
    DesktopTimerBackend(std::unique_ptr<CommandRunner> runner, std::string app_name, std::string icon);

    // Whether this desktop has both programs and a user session to run them in.
    static bool available();

    void send(const Notification& notification) override;
    void cancel(int id) override;

    // The commands, as argument vectors.
    std::vector<std::string> schedule_command(const Notification& notification) const;
    // The desktop notification tool showing one notification now.
    static std::vector<std::string> show_command(const std::string& app_name, const std::string& icon,
                                                 const Notification& notification);
    static std::vector<std::string> cancel_command(int id);
    static std::string unit_name(int id);

private:
    std::unique_ptr<CommandRunner> runner_;
    std::string app_name_;
    std::string icon_;
};

}  // namespace notify
