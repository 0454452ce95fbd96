#pragma once
// The check that the platform's app services (the services the store platform provides to
// apps) are present and usable. It runs on a worker thread; its result is handed back to the
// main thread, so the continuation may use the engine (the log, components) freely.
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

namespace device {

enum class AppServicesStatus { Available, Missing, Disabled, UpdateRequired, Updating, Invalid, Unknown };

std::string_view to_string(AppServicesStatus status);

class AppServicesCheck {
public:
    using Done = std::function<void(AppServicesStatus)>;
    virtual ~AppServicesCheck() = default;
    // Begins the check; `done` runs later on the main thread, from deliver_result().
    virtual void start(Done done) = 0;
    // Main thread, once a frame: runs the continuation of a check that has finished.
    virtual void deliver_result() = 0;
};

// Desktop: there are no app services to depend on, so the worker reports them available.
class DesktopAppServicesCheck final : public AppServicesCheck {
public:
    void start(Done done) override;
    void deliver_result() override;

private:
    std::mutex mutex_;
    std::optional<AppServicesStatus> finished_;  // written by the worker, taken by the main thread
    Done done_;                                  // main thread only
    std::jthread worker_;                        // last: joined before the members above go
};

}  // namespace device
