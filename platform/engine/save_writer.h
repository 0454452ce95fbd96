#pragma once
// The data folder's writer thread: writes and deletions of files are queued by the main thread
// and done here in the order they were asked for, a batch at a time, with one flush of the folder
// per batch. Order is what keeps a journal's promise: a journal is written before its files and
// deleted only after them. A write that fails stops the batch there; it and everything after it
// wait (in memory, readable) and are tried again a few seconds later.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

class SaveWriter {
public:
    explicit SaveWriter(std::filesystem::path root);
    // Writes what is queued (trying a failed write once more), then stops.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // A queued write replaces an earlier queued write of the same file when no deletion lies
    // between them (the newest text is what counts; a journal's deletion keeps its place).
    void write(std::string_view name, std::string_view text);
    void remove(std::string_view name);

    // What the newest queued operation on the file leaves: its text, "" with *removed set, or
    // nothing when none is queued.
    std::optional<std::string> pending(std::string_view name, bool* removed) const;
    // Waits until everything queued is on disk or a write has failed.
    void wait_written();
    // The failure that holds the queue ("GD.json (No space left on device)"), "" when none.
    std::string failure() const;
    // Tries a failed write again now instead of a few seconds later.
    void retry();

    // For tests: the error a write of the file meets (0: none); called on the writer thread.
    using Fault = int (*)(std::string_view name);
    void set_fault(Fault fault);

private:
    struct Op {
        std::string name;
        std::string text;
        bool remove = false;
    };
    void run();
    // Does the ops in order; returns how many were done and the reason the next one failed.
    std::size_t perform(const std::deque<Op>& ops, std::string& reason, std::string& failed_name);

    const std::filesystem::path root_;
    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::deque<Op> queued_;     // asked for, not yet taken by the writer
    std::deque<Op> in_flight_;  // taken by the writer; only it changes the list, under the lock
    std::string failure_;
    Fault fault_ = nullptr;
    bool retry_now_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
