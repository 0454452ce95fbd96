#pragma once
// One thread writes to the database. Writes queued while it commits are committed together in
// the next transaction (group commit), so many requests share one commit and none holds the
// write lock itself. A checkpoint thread copies the write-ahead log into the database file on
// its own connection, so the copying and its syncs stay off the requests' path.
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/sqlite_db.h"

namespace server::sqlite {

class GroupWriter {
public:
    using Write = std::function<void()>;  // runs on the writer thread, inside its transaction

    // Writes go to db, a connection no one else uses once this exists.
    explicit GroupWriter(Database& db);
    // Commits what is queued, then stops.
    ~GroupWriter();
    GroupWriter(const GroupWriter&) = delete;
    GroupWriter& operator=(const GroupWriter&) = delete;

    struct Batch;
    using Ticket = std::shared_ptr<Batch>;

    // Queues a write for the next commit.
    Ticket queue(Write write);
    // Returns once the write is committed; throws std::runtime_error when its commit failed.
    void wait(const Ticket& ticket);

private:
    void run();

    Database& db_;
    std::mutex mutex_;
    std::condition_variable work_;
    Ticket open_;
    bool stopping_ = false;
    std::thread thread_;
};

class Checkpointer {
public:
    explicit Checkpointer(const std::filesystem::path& file);
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

private:
    void run();

    Database db_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace server::sqlite
