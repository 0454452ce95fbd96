/*
 * Collects refusals per address and writes them out as summary lines when an interval has passed.
 * Counting, flushing and the periodic check share one mutex, and flush_locked expects it to be
 * held already.
 */
#include "server/refusal_log.h"

#include <fmt/format.h>

#include <vector>

#include "server/service_log.h"

namespace server {

void RefusalLog::count(const std::string& address, int status, std::string_view reason) {
    const Clock::time_point now = Clock::now();
    std::lock_guard lock(mutex_);
    // An interval that has run out is written first, so this refusal falls into the new one.
    if (now - started_ >= interval_) flush_locked(now);
    auto it = counts_.find(address);
    if (it == counts_.end()) {
        // Only new addresses are turned away at the limit; those already in the table keep their
        // full counts.
        if (counts_.size() >= kMaxAddresses) {
            ++other_addresses_;
            return;
        }
        it = counts_.try_emplace(address).first;
    }
    Counts& counts = it->second;
    ++counts.total;
    std::string key = fmt::format("{} {}", status, reason.empty() ? "refused" : reason);
    auto reason_it = counts.by_reason.find(key);
    // With eight reasons stored, a ninth goes to "other reasons", which later new ones share.
    if (reason_it == counts.by_reason.end() && counts.by_reason.size() >= kMaxReasonsPerAddress)
        reason_it = counts.by_reason.try_emplace("other reasons").first;
    else if (reason_it == counts.by_reason.end())
        reason_it = counts.by_reason.try_emplace(std::move(key)).first;
    ++reason_it->second;
}

void RefusalLog::flush() {
    std::lock_guard lock(mutex_);
    flush_locked(Clock::now());
}

// Without this call the last counts would wait for the next refusal or flush.
void RefusalLog::flush_if_due() {
    const Clock::time_point now = Clock::now();
    std::lock_guard lock(mutex_);
    if (now - started_ >= interval_) flush_locked(now);
}

void RefusalLog::flush_locked(Clock::time_point now) {
    // The real time passed is logged, which may be longer than the interval.
    const auto seconds = std::chrono::duration<double>(now - started_).count();
    started_ = now;
    for (const auto& [address, counts] : counts_) {
        std::string reasons;
        for (const auto& [reason, n] : counts.by_reason)
            reasons += fmt::format("{}{} ×{}", reasons.empty() ? "" : ", ", reason, n);
        log::info("refused {} request{} from {} in {:.1f} s: {}", counts.total, counts.total == 1 ? "" : "s", address,
                  seconds, reasons);
    }
    if (other_addresses_ > 0)
        log::info("refused {} more requests from further addresses in {:.1f} s", other_addresses_, seconds);
    counts_.clear();
    other_addresses_ = 0;
}

}  // namespace server
