#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// Lets server handlers wait for the test: for a number of callers to arrive together, or for
// the test to open it. Waits are bounded so a broken client cannot hang the server's shutdown.
class Gate {
public:
    explicit Gate(int callers_needed = 0) : callers_needed_(callers_needed) {}

    // Counts the caller in; true when the gate opened (enough callers, or open()) in time.
    bool arrive_and_wait(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        if (++arrived_ >= callers_needed_ && callers_needed_ > 0) open_ = true;
        changed_.notify_all();
        return changed_.wait_for(lock, limit, [this] { return open_; });
    }

    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int callers_needed_;
    int arrived_ = 0;
    bool open_ = false;
};
