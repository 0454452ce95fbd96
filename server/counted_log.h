#pragma once
// Events that clients can cause at any rate (refusals: a 4xx or 5xx answer, a connection
// turned away; ranking uploads held out of the ranks) counted per source (a client address)
// and reason, and logged as one summary line per source per interval, never one line per
// request: a client refused thousands of times a second cannot grow the log faster than the
// clients it uses. The counts of an interval are bounded too: past a number of sources, or of
// reasons for one source, the rest are counted together.
#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace server {

class CountedLog {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::size_t kMaxSources = 4096;
    static constexpr std::size_t kMaxReasonsPerSource = 8;

    // A line reads "VERB N NOUNs from SOURCE in S s: REASON ×n, …" ("from SOURCE" left out
    // for an empty source).
    CountedLog(std::chrono::milliseconds interval, std::string verb, std::string noun)
        : interval_(interval), verb_(std::move(verb)), noun_(std::move(noun)) {}
    // What is counted when it goes is logged.
    ~CountedLog() { flush(); }
    CountedLog(const CountedLog&) = delete;
    CountedLog& operator=(const CountedLog&) = delete;

    // Counts one event; logs the summary of the interval when it has run out.
    void count(const std::string& source, std::string_view reason);
    // Logs what has been counted since the last summary (also before the interval is out).
    void flush();
    // Logs the summary when the interval has run out (called now and then by the server).
    void flush_if_due();

private:
    struct Counts {
        std::size_t total = 0;
        std::map<std::string, std::size_t> by_reason;
    };
    void flush_locked(Clock::time_point now);

    std::chrono::milliseconds interval_;
    std::string verb_, noun_;
    std::mutex mutex_;
    std::unordered_map<std::string, Counts> counts_;
    std::size_t other_sources_ = 0;  // events of sources past kMaxSources
    Clock::time_point started_ = Clock::now();
};

}  // namespace server
