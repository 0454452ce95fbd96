/*
 * Tallies events per source and reason under one mutex, then writes the tallies out as summary
 * lines and starts again from empty. No timer runs here: an interval ends only when count() or
 * flush_if_due() notices that it has run out, or when flush() is called.
 */
#include "server/counted_log.h"

#include <fmt/format.h>

#include "server/service_log.h"

namespace server {

void CountedLog::count(const std::string& source, std::string_view reason) {
    const Clock::time_point now = Clock::now();
    std::lock_guard lock(mutex_);
    // The old interval is written out before this event is counted, so the event belongs to the
    // new one.
    if (now - started_ >= interval_) flush_locked(now);
    auto it = counts_.find(source);
    if (it == counts_.end()) {
        // Only new sources are turned away at the limit; those already in the table go on being
        // counted in full.
        if (counts_.size() >= kMaxSources) {
            ++other_sources_;
            return;
        }
        it = counts_.try_emplace(source).first;
    }
    Counts& counts = it->second;
    ++counts.total;
    std::string key(reason.empty() ? "no reason" : reason);
    auto reason_it = counts.by_reason.find(key);
    // The ninth different reason and those after it share one entry, so a source holds at most
    // nine.
    if (reason_it == counts.by_reason.end())
        reason_it = counts.by_reason.size() < kMaxReasonsPerSource
                        ? counts.by_reason.try_emplace(std::move(key)).first
                        : counts.by_reason.try_emplace("other reasons").first;
    ++reason_it->second;
}

void CountedLog::flush() {
    std::lock_guard lock(mutex_);
    flush_locked(Clock::now());
}

void CountedLog::flush_if_due() {
    const Clock::time_point now = Clock::now();
    std::lock_guard lock(mutex_);
    if (now - started_ >= interval_) flush_locked(now);
}

// The caller must hold mutex_. The interval restarts even when there was nothing to log.
void CountedLog::flush_locked(Clock::time_point now) {
    const auto seconds = std::chrono::duration<double>(now - started_).count();
    started_ = now;
    for (const auto& [source, counts] : counts_) {
        std::string reasons;
        for (const auto& [reason, n] : counts.by_reason)
            reasons += fmt::format("{}{} ×{}", reasons.empty() ? "" : ", ", reason, n);
        log::info("{} {} {}{}{}{} in {:.1f} s: {}", verb_, counts.total, noun_, counts.total == 1 ? "" : "s",
                  source.empty() ? "" : " from ", source, seconds, reasons);
    }
    if (other_sources_ > 0)
        log::info("{} {} more {}s from further sources in {:.1f} s", verb_, other_sources_, noun_, seconds);
    counts_.clear();
    other_sources_ = 0;
}

}  // namespace server
