#pragma once
// Runs a stop action when the process gets SIGINT or SIGTERM. The signals are blocked in every
// thread and taken by one waiting thread, so the action runs as ordinary code, not inside a
// signal handler. Create it before any other thread, so those threads inherit the blocking.
#include <functional>
#include <thread>

namespace server {

class StopOnSignal {
public:
    explicit StopOnSignal(std::function<void()> stop);
    // Ends the waiting thread without running the action when no signal came.
    ~StopOnSignal();
    StopOnSignal(const StopOnSignal&) = delete;
    StopOnSignal& operator=(const StopOnSignal&) = delete;

private:
    std::thread waiter_;
};

}  // namespace server
