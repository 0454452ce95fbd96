/*
 * Carries out file writes and deletions on a thread of its own, so callers only touch memory.
 * write() and remove() feed queued_; run() moves those ops to in_flight_, hands a copy to
 * perform() with the lock released, then erases the part reported as done. lock_ guards both
 * queues, failure_ and the flags; wake_ rouses the writer, written_ those in wait_written(). While
 * failure_ is set the writer pauses between tries.
 */
#include "engine/save_writer.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include <unistd.h>

#include "engine/data_folder.h"
#include "engine/log.h"

namespace engine {

namespace {

constexpr auto kRetryDelay = std::chrono::seconds(3);

}  // namespace

// thread_ is the last member declared, so the lock, the conditions and the queues exist before
// run() starts using them.
SaveWriter::SaveWriter(std::filesystem::path root) : root_(std::move(root)), thread_([this] { run(); }) {}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard hold(lock_);
        stopping_ = true;
        // Cuts short the pause after a failed write, so the join need not sit out the 3 seconds.
        retry_now_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SaveWriter::write(std::string_view name, std::string_view text) {
    {
        std::lock_guard hold(lock_);
        for (auto op = queued_.rbegin(); op != queued_.rend() && !(op->remove && op->name != name); ++op)
            if (op->name == name && !op->remove) {
                op->text.assign(text);
                return;
            }
        queued_.push_back(Op{std::string(name), std::string(text), false});
    }
    wake_.notify_all();
}

void SaveWriter::remove(std::string_view name) {
    {
        std::lock_guard hold(lock_);
        queued_.push_back(Op{std::string(name), {}, true});
    }
    wake_.notify_all();
}

std::optional<std::string> SaveWriter::pending(std::string_view name, bool* removed) const {
    std::lock_guard hold(lock_);
    // queued_ comes first because its ops are newer than those in flight, and each is read from
    // the back: with "a" in flight and "b" queued for one file, the answer is "b".
    for (const std::deque<Op>* ops : {&queued_, &in_flight_})
        for (auto op = ops->rbegin(); op != ops->rend(); ++op)
            if (op->name == name) {
                *removed = op->remove;
                return op->text;
            }
    return std::nullopt;
}

void SaveWriter::wait_written() {
    std::unique_lock hold(lock_);
    // A standing failure ends the wait at once even with ops still queued, so a caller that needs
    // the data on disk checks failure() afterwards.
    written_.wait(hold, [this] { return (queued_.empty() && in_flight_.empty()) || !failure_.empty(); });
}

std::string SaveWriter::failure() const {
    std::lock_guard hold(lock_);
    return failure_;
}

void SaveWriter::retry() {
    {
        std::lock_guard hold(lock_);
        retry_now_ = true;
        failure_.clear();  // wait_written() now waits for this try
    }
    wake_.notify_all();
}

void SaveWriter::set_fault(Fault fault) {
    std::lock_guard hold(lock_);
    fault_ = fault;
}

void SaveWriter::run() {
    std::unique_lock hold(lock_);
    for (;;) {
        if (!failure_.empty()) {
            // A failed write waits a while (or for retry()) before the queue is tried again.
            wake_.wait_for(hold, kRetryDelay, [this] { return retry_now_; });
            retry_now_ = false;
        } else {
            wake_.wait(hold, [this] { return stopping_ || !queued_.empty() || !in_flight_.empty(); });
        }
        if (queued_.empty() && in_flight_.empty()) {
            if (stopping_) return;
            continue;
        }
        // The failed ops stay at the head of the flight; what was queued since joins behind.
        while (!queued_.empty()) {
            in_flight_.push_back(std::move(queued_.front()));
            queued_.pop_front();
        }
        const std::deque<Op> batch = in_flight_;
        // perform() takes lock_ itself and would deadlock if called with it held. in_flight_ keeps
        // the ops meanwhile, so pending() still finds them.
        hold.unlock();
        std::string reason, failed_name;
        const std::size_t done = perform(batch, reason, failed_name);
        hold.lock();
        // When the second of three ops fails, done is 1: the first goes, the other two stay for
        // the next try.
        in_flight_.erase(in_flight_.begin(), in_flight_.begin() + static_cast<std::ptrdiff_t>(done));
        const bool was_failing = !failure_.empty();
        failure_ = reason.empty() ? std::string() : failed_name + " (" + reason + ")";
        if (was_failing && failure_.empty()) log::info("the saves that waited are written now");
        written_.notify_all();
        // When stopping, a failure ends the thread instead of starting another pause; ops queued
        // during a successful batch still get their round.
        if (stopping_ && (!failure_.empty() || (queued_.empty() && in_flight_.empty()))) {
            if (!failure_.empty()) log::error("saves left unwritten at the end: {}", failure_);
            return;
        }
    }
}

std::size_t SaveWriter::perform(const std::deque<Op>& ops, std::string& reason, std::string& failed_name) {
    Fault fault = nullptr;
    {
        std::lock_guard hold(lock_);
        fault = fault_;
    }
    std::size_t done = 0;
    bool renamed = false;
    for (const Op& op : ops) {
        const std::filesystem::path file = root_ / op.name;
        if (op.remove) {
            // What was renamed before a deletion (a journal's files) lasts before the deletion does.
            if (renamed) reason = flush_folder(root_);
            renamed = false;
            // A file already gone counts as deleted, so a batch repeated after a failed flush gets
            // past its deletions.
            if (reason.empty() && ::unlink(file.c_str()) != 0 && errno != ENOENT) reason = std::strerror(errno);
        } else if (const int injected = fault ? fault(op.name) : 0) {
            reason = std::strerror(injected);
        } else {
            reason = write_temp_synced(temp_path(file), op.text);
            if (reason.empty()) reason = rename_only(temp_path(file), file);
            // Stays true when a later write fails, so the flush below still covers the renames
            // counted in done.
            renamed = renamed || reason.empty();
        }
        if (!reason.empty()) {
            failed_name = op.name;
            log::error("cannot save {}: {}; it is kept in memory and written again later", file.string(), reason);
            break;
        }
        ++done;
    }
    // One flush of the folder for the batch's renames. When it fails the whole batch is done
    // again later: writing the same texts twice is harmless.
    if (const std::string flushed = renamed ? flush_folder(root_) : std::string(); !flushed.empty()) {
        log::error("cannot flush the folder {}: {}", root_.string(), flushed);
        reason = flushed;
        failed_name = ops.front().name;
        return 0;
    }
    return done;
}

}  // namespace engine
