/*
 * Forwards reminders to one replaceable backend and passes overdue ones from a file backend to the
 * presenter.
 */
#include "notify/notification_service.h"

#include "engine/log.h"
#include "engine/runtime.h"
#include "notify/file_backend.h"

namespace notify {

NotificationService::NotificationService(engine::Runtime& runtime) {
    auto file = std::make_unique<FileBackend>(runtime.data_folder(), FileBackend::system_now);
    file_ = file.get();
    backend_ = std::move(file);
    presenter_ = [](const Notification& n) { engine::log::info("reminder {}: {} — {}", n.id, n.title, n.message); };
}

void NotificationService::install(std::unique_ptr<NotificationBackend> backend) {
    // Worked out again on each install: the old pointer would dangle once the old backend is
    // destroyed, and another kind of backend gives null.
    file_ = dynamic_cast<FileBackend*>(backend.get());
    backend_ = std::move(backend);
}

int NotificationService::show_missed() {
    if (!file_) return 0;
    const std::vector<Notification> due = file_->take_due();
    for (const Notification& n : due)
        if (presenter_) presenter_(n);
    // Counts what was taken, even without a presenter.
    return static_cast<int>(due.size());
}

}  // namespace notify
