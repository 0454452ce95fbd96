/*
 * Runs the check on a worker that leaves its result under the mutex, until the main thread
 * collects it and calls the continuation once.
 */
#include "device/app_services_check.h"

namespace device {

std::string_view to_string(AppServicesStatus status) {
    switch (status) {
        case AppServicesStatus::Available:
            return "available";
        case AppServicesStatus::Missing:
            return "missing";
        case AppServicesStatus::Disabled:
            return "disabled";
        case AppServicesStatus::UpdateRequired:
            return "update required";
        case AppServicesStatus::Updating:
            return "updating";
        case AppServicesStatus::Invalid:
            return "invalid";
        case AppServicesStatus::Unknown:
            break;
    }
    return "unknown";
}

void DesktopAppServicesCheck::start(Done done) {
    // Waits for an earlier worker, so two never run at once.
    if (worker_.joinable()) worker_.join();
    done_ = std::move(done);
    worker_ = std::jthread([this] {
        std::lock_guard lock(mutex_);
        finished_ = AppServicesStatus::Available;
    });
}

void DesktopAppServicesCheck::deliver_result() {
    std::optional<AppServicesStatus> result;
    {
        std::lock_guard lock(mutex_);
        result.swap(finished_);
    }
    if (!result || !done_) return;
    // Emptied before the call, and called without the lock, so the continuation may itself start
    // another check without losing its new callback.
    Done done = std::move(done_);
    done_ = nullptr;
    done(*result);
}

}  // namespace device
