#include "server/sqlite_group_writer.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <utility>

#include "server/service_log.h"

namespace server::sqlite {

struct GroupWriter::Batch {
    std::vector<Write> writes;
    std::string error;               // written before done
    std::atomic<bool> done = false;  // waited on directly, so waking needs no lock
};

GroupWriter::GroupWriter(Database& db) : db_(db), open_(std::make_shared<Batch>()) {
    // Checkpoints are the checkpointer's job, not the commit's.
    db_.run("PRAGMA wal_autocheckpoint = 0");
    thread_ = std::thread([this] { run(); });
}

GroupWriter::~GroupWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_one();
    thread_.join();
}

GroupWriter::Ticket GroupWriter::queue(Write write) {
    Ticket ticket;
    {
        std::lock_guard lock(mutex_);
        open_->writes.push_back(std::move(write));
        ticket = open_;
    }
    work_.notify_one();
    return ticket;
}

void GroupWriter::wait(const Ticket& ticket) {
    ticket->done.wait(false, std::memory_order_acquire);
    if (!ticket->error.empty()) throw std::runtime_error("cannot store the upload: " + ticket->error);
}

void GroupWriter::run() {
    for (;;) {
        Ticket batch;
        {
            std::unique_lock lock(mutex_);
            work_.wait(lock, [&] { return stopping_ || !open_->writes.empty(); });
            if (open_->writes.empty()) return;  // stopping, nothing left
            batch = std::exchange(open_, std::make_shared<Batch>());
        }
        std::string error;
        try {
            Transaction transaction(db_);
            for (const Write& write : batch->writes) write();
            transaction.commit();
        } catch (const std::exception& e) {
            error = e.what();
            log::error("a batch of {} writes failed: {}", batch->writes.size(), error);
        }
        batch->error = std::move(error);
        batch->done.store(true, std::memory_order_release);
        batch->done.notify_all();
    }
}

namespace {

constexpr std::chrono::milliseconds kCheckpointInterval{100};
// The log starts over only when a write begins with everything in it copied, which a busy
// writer never sees; past this many pages (of 4 KiB) it is restarted on purpose. The restart
// holds the writer for its last copy and sync, so it is kept rare.
constexpr int kRestartPages = 65536;

}  // namespace

Checkpointer::Checkpointer(const std::filesystem::path& file) : db_(file) {
    thread_ = std::thread([this] { run(); });
}

Checkpointer::~Checkpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Checkpointer::run() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, kCheckpointInterval, [&] { return stopping_; })) {
        lock.unlock();
        // Passive: copies what it can without waiting for, or blocking, the writer. Once it has
        // caught up with a long log, a restart copies the little that is left and makes the
        // writer start the log over: it holds the writer only for that short copy and its sync.
        int pages = 0, copied = 0;
        int status = sqlite3_wal_checkpoint_v2(db_.handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &pages, &copied);
        if (status == SQLITE_OK && pages > kRestartPages)
            status = sqlite3_wal_checkpoint_v2(db_.handle(), nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
        if (status != SQLITE_OK && status != SQLITE_BUSY)
            log::warn("checkpoint failed: {}", sqlite3_errmsg(db_.handle()));
        lock.lock();
    }
}

}  // namespace server::sqlite
