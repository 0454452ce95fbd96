#pragma once
// The ranking kept in one SQLite file: a row per player with the upload that set the best
// score, and the uploads held out of the ranks. The ranks themselves are counted in memory
// (rank_board.h), built from the players at start; new bests are written by one writer thread
// with group commit, and checkpoints run on a thread of their own.
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <shared_mutex>

#include "server/counted_log.h"
#include "server/rank_board.h"
#include "server/rank_store.h"
#include "server/sqlite_db.h"
#include "server/sqlite_group_writer.h"

namespace server {

class SqliteRankStore final : public RankStore {
public:
    explicit SqliteRankStore(const std::filesystem::path& file);
    ~SqliteRankStore() override;

    Ranks submit(const RankUpload& upload) override;
    std::optional<RankUpload> best(std::string_view uid) override;
    std::int64_t player_count() override;
    std::int64_t held_count() override;

private:
    struct Statements;

    // Creates or updates the tables, then prepares the writer's statements on them.
    static std::unique_ptr<Statements> open_tables(sqlite::Database& db);
    void load_board();
    sqlite::GroupWriter::Ticket hold(const RankUpload& upload, Doubt doubt);

    sqlite::Database writer_db_;  // used by the writer thread only, once it runs
    std::unique_ptr<Statements> write_sql_;
    // The board: shared while it is read, exclusive while a player moves, together with queuing
    // the write, so writes are queued in the order the board changed.
    std::shared_mutex board_mutex_;
    RankBoard board_;
    std::atomic<std::int64_t> held_ = 0;
    // Forged uploads come at any rate: one line per interval with their reasons.
    CountedLog held_log_{std::chrono::seconds(10), "held", "ranking upload"};
    std::mutex reader_mutex_;
    sqlite::Database reader_db_;
    std::unique_ptr<sqlite::Statement> find_;
    sqlite::Checkpointer checkpointer_;
    sqlite::GroupWriter writer_;  // last: stops first, committing what is queued
};

}  // namespace server
