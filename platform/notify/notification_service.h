#pragma once
// The run's local-notification service, a runtime service: runtime.service<NotificationService>().
// It starts with the schedule kept in the data folder (FileBackend), which never starts a
// process; the program puts the desktop's user service manager in its place where there is one
// (DesktopTimerBackend), and tests put a RecordingBackend.
#include <functional>
#include <memory>
#include <vector>

#include "notify/notification.h"

namespace engine {
class Runtime;
}

namespace notify {

class FileBackend;

class NotificationService {
public:
    using Presenter = std::function<void(const Notification&)>;

    explicit NotificationService(engine::Runtime& runtime);

    void send(const Notification& notification) { backend_->send(notification); }
    void cancel(int id) { backend_->cancel(id); }

    NotificationBackend& backend() { return *backend_; }
    void install(std::unique_ptr<NotificationBackend> backend);
    // How reminders that fell due while the game was away are shown (default: a log line).
    void set_presenter(Presenter presenter) { presenter_ = std::move(presenter); }

    // Shows the reminders of the file schedule whose time has passed, once; the number shown.
    // Backends that show reminders themselves have none.
    int show_missed();

private:
    std::unique_ptr<NotificationBackend> backend_;
    FileBackend* file_ = nullptr;  // the backend, while it is the file schedule
    Presenter presenter_;
};

}  // namespace notify
