/*
 * Keeps each player's best run of a day, the number of runs they sent and the claims that were
 * held, and works out places from the stored rows on every call. Each call after construction
 * holds the one mutex from start to end, because all share a single connection; count_run and
 * submit add a transaction so that their read and write belong together. submit does not look at
 * the run count, so applying the limit means calling count_run first.
 */
#include "server/sqlite_daily_board.h"

#include "crypto/base64.h"

namespace server {

SqliteDailyBoard::SqliteDailyBoard(const std::filesystem::path& file) : db_(file) {
    db_.run(
        "CREATE TABLE IF NOT EXISTS daily_best (date INTEGER NOT NULL, uid TEXT NOT NULL, name TEXT NOT NULL,"
        " score INTEGER NOT NULL, run TEXT NOT NULL, seq INTEGER NOT NULL, PRIMARY KEY (date, uid))");
    // Matches the order top asks for, so a day's first rows come from the index without a sort.
    db_.run("CREATE INDEX IF NOT EXISTS daily_best_board ON daily_best (date, score DESC, seq)");
    db_.run(
        "CREATE TABLE IF NOT EXISTS daily_runs_sent (date INTEGER NOT NULL, uid TEXT NOT NULL,"
        " runs INTEGER NOT NULL, PRIMARY KEY (date, uid))");
    db_.run(
        "CREATE TABLE IF NOT EXISTS daily_held (id INTEGER PRIMARY KEY, date INTEGER NOT NULL, uid TEXT NOT NULL,"
        " claimed INTEGER NOT NULL, replayed INTEGER NOT NULL)");
}

// A refused run returns before the commit, so the count stays at kRunsPerPlayerAndDay however
// often the player tries again.
bool SqliteDailyBoard::count_run(int date, std::string_view uid) {
    std::lock_guard lock(mutex_);
    sqlite::Transaction transaction(db_);
    sqlite::Statement sent(db_, "SELECT runs FROM daily_runs_sent WHERE date = ?1 AND uid = ?2");
    sent.bind(1, date).bind(2, uid);
    const std::int64_t runs = sent.step() ? sent.column_int(0) : 0;
    sent.reset();
    if (runs >= kRunsPerPlayerAndDay) return false;
    sqlite::Statement count(db_,
                            "INSERT INTO daily_runs_sent (date, uid, runs) VALUES (?1, ?2, 1)"
                            " ON CONFLICT (date, uid) DO UPDATE SET runs = runs + 1");
    count.bind(1, date).bind(2, uid);
    count.step();
    transaction.commit();
    return true;
}

std::int64_t SqliteDailyBoard::submit(int date, const DailyRun& run) {
    std::lock_guard lock(mutex_);
    sqlite::Transaction transaction(db_);
    {
        // seq is one above the highest in the whole table, whatever the date. An equal or lower
        // score fails the WHERE and leaves the old row whole, with its name and its earlier seq.
        sqlite::Statement keep(
            db_,
            "INSERT INTO daily_best (date, uid, name, score, run, seq) VALUES (?1, ?2, ?3, ?4, ?5,"
            " (SELECT COALESCE(MAX(seq), 0) + 1 FROM daily_best))"
            " ON CONFLICT (date, uid) DO UPDATE SET name = excluded.name, score = excluded.score, run = excluded.run,"
            " seq = excluded.seq WHERE excluded.score > daily_best.score");
        keep.bind(1, date)
            .bind(2, run.uid)
            .bind(3, run.name)
            .bind(4, run.score)
            .bind(5, crypto::base64_encode(run.run));
        keep.step();
    }
    // Ranks the stored best, which may be higher than the run just sent. With 900 (seq 1), 700
    // (seq 2) and 700 (seq 5), the last has two rows ahead and gets place 3.
    sqlite::Statement rank(db_,
                           "SELECT COUNT(*) + 1 FROM daily_best AS other, daily_best AS mine"
                           " WHERE mine.date = ?1 AND mine.uid = ?2 AND other.date = ?1"
                           " AND (other.score > mine.score OR (other.score = mine.score AND other.seq < mine.seq))");
    rank.bind(1, date).bind(2, run.uid);
    const std::int64_t place = rank.step() ? rank.column_int(0) : 0;
    rank.reset();
    transaction.commit();
    return place;
}

std::vector<DailyRun> SqliteDailyBoard::top(int date, int count) {
    std::lock_guard lock(mutex_);
    sqlite::Statement best(db_,
                           "SELECT uid, name, score, run FROM daily_best WHERE date = ?1"
                           " ORDER BY score DESC, seq LIMIT ?2");
    best.bind(1, date).bind(2, count);
    std::vector<DailyRun> runs;
    while (best.step()) {
        DailyRun run{best.column_text(0), best.column_text(1), static_cast<std::int32_t>(best.column_int(2)), {}};
        // A stored run that does not decode becomes an empty string; the entry itself stays in the
        // list.
        run.run = crypto::base64_decode(best.column_text(3)).value_or(std::string());
        runs.push_back(std::move(run));
    }
    return runs;
}

void SqliteDailyBoard::hold(int date, std::string_view uid, std::int32_t claimed, std::int32_t replayed) {
    std::lock_guard lock(mutex_);
    sqlite::Statement held(db_, "INSERT INTO daily_held (date, uid, claimed, replayed) VALUES (?1, ?2, ?3, ?4)");
    held.bind(1, date).bind(2, uid).bind(3, claimed).bind(4, replayed);
    held.step();
}

std::int64_t SqliteDailyBoard::held_count() {
    std::lock_guard lock(mutex_);
    sqlite::Statement count(db_, "SELECT COUNT(*) FROM daily_held");
    return count.step() ? count.column_int(0) : 0;
}

}  // namespace server
