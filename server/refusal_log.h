#pragma once
// Refusals (a 4xx or 5xx answer, a connection turned away) counted per client address and
// logged as one summary line per address per interval, never one line per request: a client
// refused thousands of times a second cannot grow the log faster than the clients it uses.
// The counts of an interval are bounded too: past a number of addresses, or of reasons for
// one address, the rest are counted together.
#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

class RefusalLog {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::size_t kMaxAddresses = 4096;
    static constexpr std::size_t kMaxReasonsPerAddress = 8;

    explicit RefusalLog(std::chrono::milliseconds interval) : interval_(interval) {}

    // Counts one refusal; logs the summary of the interval when it has run out.
    void count(const std::string& address, int status, std::string_view reason);
    // Logs what has been counted since the last summary (also before the interval is out).
    void flush();
    // Logs the summary when the interval has run out (called now and then by the server).
    void flush_if_due();

private:
    struct Counts {
        std::size_t total = 0;
        std::map<std::string, std::size_t> by_reason;  // "STATUS reason"
    };
    void flush_locked(Clock::time_point now);

    std::chrono::milliseconds interval_;
    std::mutex mutex_;
    std::unordered_map<std::string, Counts> counts_;
    std::size_t other_addresses_ = 0;  // refusals of addresses past kMaxAddresses
    Clock::time_point started_ = Clock::now();
};

}  // namespace server
