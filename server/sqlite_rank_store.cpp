/*
 * Judges uploads against a ranking held in memory and writes what changed to SQLite, so ranks are
 * answered without a query. An upload is judged, applied to the board and queued for the writer
 * thread; the caller gets its ranks once that write is committed. Doubted uploads go to a
 * separate, capped table. The writer thread, the readers and the checkpointer each have their own
 * connection, and the board is rebuilt from the players table at start.
 */
#include "server/sqlite_rank_store.h"

#include <string>

#include "server/service_log.h"

namespace server {
namespace {

// Selects the upload members in RankUpload order.
constexpr std::string_view kUploadColumns =
    "game, uid, score, play_count, car, upgrade_rate, log, sectors, distance, os, version, pickups, items, geo";
// Follows kUploadColumns place for place; statements number their extra values from ?15.
constexpr std::string_view kUploadValues = "?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14";

// Columns count from 0 here while bind_upload counts parameters from 1, so a new member has to be
// added to both functions and both lists at the same position.
RankUpload read_upload(const sqlite::Statement& row) {
    RankUpload upload;
    upload.game = row.column_text(0);
    upload.uid = row.column_text(1);
    upload.score = static_cast<std::int32_t>(row.column_int(2));
    upload.play_count = static_cast<std::int32_t>(row.column_int(3));
    upload.car = row.column_text(4);
    upload.upgrade_rate = row.column_text(5);
    upload.log = row.column_text(6);
    upload.sectors = static_cast<std::int32_t>(row.column_int(7));
    upload.distance = static_cast<std::int32_t>(row.column_int(8));
    upload.os = row.column_text(9);
    upload.version = row.column_text(10);
    upload.pickups = row.column_text(11);
    upload.items = row.column_text(12);
    upload.geo = row.column_text(13);
    return upload;
}

void bind_upload(sqlite::Statement& statement, const RankUpload& upload) {
    statement.bind(1, upload.game)
        .bind(2, upload.uid)
        .bind(3, upload.score)
        .bind(4, upload.play_count)
        .bind(5, upload.car)
        .bind(6, upload.upgrade_rate)
        .bind(7, upload.log)
        .bind(8, upload.sectors)
        .bind(9, upload.distance)
        .bind(10, upload.os)
        .bind(11, upload.version)
        .bind(12, upload.pickups)
        .bind(13, upload.items)
        .bind(14, upload.geo);
}

bool has_column(sqlite::Database& db, std::string_view table, std::string_view column) {
    sqlite::Statement info(db, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2");
    info.bind(1, table).bind(2, column);
    return info.step();
}

// Runs at every start, so each step must leave a file that is already up to date unchanged. ALTER
// TABLE has no IF NOT EXISTS for columns, hence the look before each one.
void create_tables(sqlite::Database& db) {
    db.run(
        "CREATE TABLE IF NOT EXISTS players ("
        " uid TEXT PRIMARY KEY, game TEXT NOT NULL, score INTEGER NOT NULL, play_count INTEGER NOT NULL,"
        " car TEXT NOT NULL, upgrade_rate TEXT NOT NULL, log TEXT NOT NULL, sectors INTEGER NOT NULL,"
        " distance INTEGER NOT NULL, os TEXT NOT NULL, version TEXT NOT NULL, pickups TEXT NOT NULL,"
        " items TEXT NOT NULL, geo TEXT NOT NULL, updated_at INTEGER NOT NULL) WITHOUT ROWID");
    // The most plays a player has reported, which a later upload may not go below.
    if (!has_column(db, "players", "plays_reported"))
        db.run("ALTER TABLE players ADD COLUMN plays_reported INTEGER NOT NULL DEFAULT 0");
    // The player's racing clock (upload_plausibility.h); 0, long past, for players of earlier versions.
    if (!has_column(db, "players", "racing_clock"))
        db.run("ALTER TABLE players ADD COLUMN racing_clock INTEGER NOT NULL DEFAULT 0");
    db.run(
        "CREATE TABLE IF NOT EXISTS held_uploads ("
        " number INTEGER PRIMARY KEY, game TEXT NOT NULL, uid TEXT NOT NULL, score INTEGER NOT NULL,"
        " play_count INTEGER NOT NULL, car TEXT NOT NULL, upgrade_rate TEXT NOT NULL, log TEXT NOT NULL,"
        " sectors INTEGER NOT NULL, distance INTEGER NOT NULL, os TEXT NOT NULL, version TEXT NOT NULL,"
        " pickups TEXT NOT NULL, items TEXT NOT NULL, geo TEXT NOT NULL, reason TEXT NOT NULL,"
        " held_at INTEGER NOT NULL)");
    // Rank tallies of earlier versions, now counted in memory from the players.
    db.run("DROP TABLE IF EXISTS rank_tally");
}

}  // namespace

// The writer's statements, prepared once and reused for every write. Preparing fails on a missing
// table or column, so create_tables has to come first.
struct SqliteRankStore::Statements {
    explicit Statements(sqlite::Database& db)
        // An older best arriving late never replaces a higher one.
        : keep(db, "INSERT INTO players (" + std::string(kUploadColumns) +
                       ", updated_at, plays_reported, racing_clock) VALUES (" + std::string(kUploadValues) +
                       ", CAST(strftime('%s', 'now') AS INTEGER), ?15, ?16) ON CONFLICT (uid) DO UPDATE SET"
                       " game = excluded.game, score = excluded.score, play_count = excluded.play_count,"
                       " car = excluded.car, upgrade_rate = excluded.upgrade_rate, log = excluded.log,"
                       " sectors = excluded.sectors, distance = excluded.distance, os = excluded.os,"
                       " version = excluded.version, pickups = excluded.pickups, items = excluded.items,"
                       " geo = excluded.geo, updated_at = excluded.updated_at,"
                       " plays_reported = max(plays_reported, excluded.plays_reported),"
                       " racing_clock = excluded.racing_clock"
                       " WHERE excluded.score > players.score"),
          plays(db, "UPDATE players SET plays_reported = max(plays_reported, ?2), racing_clock = ?3 WHERE uid = ?1"),
          hold(db, "INSERT INTO held_uploads (" + std::string(kUploadColumns) + ", reason, held_at) VALUES (" +
                       std::string(kUploadValues) + ", ?15, CAST(strftime('%s', 'now') AS INTEGER))"),
          // Numbers grow with every held upload: the oldest go once there are too many.
          trim_held(db, "DELETE FROM held_uploads WHERE number <= (SELECT max(number) FROM held_uploads) - ?1") {}

    sqlite::Statement keep, plays, hold, trim_held;
};

// Members are built in the order the header declares them, and that order matters: the tables
// exist before find_ is prepared on the second connection, and the writer thread starts only after
// its statements are ready.
SqliteRankStore::SqliteRankStore(const std::filesystem::path& file)
    : writer_db_(file),
      write_sql_(open_tables(writer_db_)),
      reader_db_(file),
      find_(std::make_unique<sqlite::Statement>(
          reader_db_, "SELECT " + std::string(kUploadColumns) + " FROM players WHERE uid = ?1")),
      checkpointer_(file),
      writer_(writer_db_) {
    load_board();
}

// Defined here, where Statements is a complete type, as the unique_ptr needs for deleting it.
SqliteRankStore::~SqliteRankStore() = default;

std::unique_ptr<SqliteRankStore::Statements> SqliteRankStore::open_tables(sqlite::Database& db) {
    // New bests land on random pages of the players table: the writer keeps the table's pages
    // in its cache (up to 256 MB) and reads the file mapped, so a commit waits on no reads.
    db.run("PRAGMA cache_size = -262144");
    // 4294967296 bytes is 4 GiB, an upper limit on the mapping; pages beyond it are read the
    // ordinary way.
    db.run("PRAGMA mmap_size = 4294967296");
    create_tables(db);
    return std::make_unique<Statements>(db);
}

void SqliteRankStore::load_board() {
    std::lock_guard lock(reader_mutex_);
    // Rows from before plays_reported existed hold 0 there, so the larger value counts: a
    // play_count of 40 with 0 reported loads as 40.
    sqlite::Statement players(reader_db_,
                              "SELECT uid, score, geo, max(play_count, plays_reported), racing_clock FROM players");
    while (players.step())
        board_.add_stored(players.column_text(0), static_cast<std::int32_t>(players.column_int(1)),
                          players.column_text(2), static_cast<std::int32_t>(players.column_int(3)),
                          players.column_int(4));
    sqlite::Statement held(reader_db_, "SELECT COUNT(*) FROM held_uploads");
    held.step();
    held_ = held.column_int(0);
}

// Adds to the held count, then queues the row and returns the ticket to wait on. A failed exchange
// reloads held, so the loop ends either with one added or with the cap reached; at the cap the new
// row still goes in and the oldest leaves.
sqlite::GroupWriter::Ticket SqliteRankStore::hold(const RankUpload& upload, Doubt doubt) {
    // Counted as stored: at most kMaxHeldUploads.
    for (std::int64_t held = held_; held < kMaxHeldUploads && !held_.compare_exchange_weak(held, held + 1);) {
    }
    held_log_.count({}, describe(doubt));
    // Runs later on the writer thread, so the upload and the reason are copied into it.
    return writer_.queue([&sql = *write_sql_, upload, reason = std::string(describe(doubt))] {
        sqlite::Reuse hold(sql.hold);
        bind_upload(*hold, upload);
        hold->bind(15, reason);
        hold->step();
        // Keeps the newest numbers: with a limit of 3 and a newest number of 10, rows up to 7 go
        // and 8 to 10 stay.
        sqlite::Reuse trim(sql.trim_held);
        trim->bind(1, kMaxHeldUploads);
        trim->step();
    });
}

Ranks SqliteRankStore::submit(const RankUpload& upload) {
    const std::int64_t now = unix_seconds();
    RankBoard::Change change;
    {
        // The first look takes only the shared lock, so uploads that change nothing never hold up
        // other readers of the board.
        std::shared_lock look(board_mutex_);
        change = board_.judge(upload, now);
    }
    sqlite::GroupWriter::Ticket ticket;
    if (change.changes()) {
        std::unique_lock move(board_mutex_);
        // Judged again: another upload of the player may have come in between.
        change = board_.judge(upload, now);
        if (change.changes()) {
            const std::int32_t plays = board_.apply(upload, change);
            Statements& sql = *write_sql_;
            // A new best replaces the whole row; otherwise only the play count and the racing
            // clock are written, and the stored best upload stays as it is.
            if (change.new_best) {
                ticket = writer_.queue([&sql, upload, plays, clock = change.racing_clock] {
                    sqlite::Reuse keep(sql.keep);
                    bind_upload(*keep, upload);
                    keep->bind(15, plays).bind(16, clock);
                    keep->step();
                });
            } else {
                ticket = writer_.queue([&sql, uid = upload.uid, plays, clock = change.racing_clock] {
                    sqlite::Reuse update(sql.plays);
                    update->bind(1, uid).bind(2, plays).bind(3, clock);
                    update->step();
                });
            }
        }
    }
    // Goes by the latest verdict, so a doubt that appears only in the second look counts too. No
    // board lock is needed, as held uploads do not touch the board.
    if (change.doubt != Doubt::None) ticket = hold(upload, change.doubt);
    Ranks ranks;
    {
        // Read after this upload's own change, so the ranks include it, and perhaps other players'
        // moves made since.
        std::shared_lock look(board_mutex_);
        ranks = board_.answer(upload, change);
    }
    // Waits with no board lock held, so other uploads can join the same commit. Without a ticket
    // nothing was written and the answer returns at once; a failed commit throws instead of
    // returning ranks.
    if (ticket) writer_.wait(ticket);
    return ranks;
}

// Reads the database, not the board, so it sees committed bests only. The lock covers the one
// prepared statement that all callers share.
std::optional<RankUpload> SqliteRankStore::best(std::string_view uid) {
    std::lock_guard lock(reader_mutex_);
    // Resets the statement on both ways out, after read_upload has copied the row.
    sqlite::Reuse select(*find_);
    select->bind(1, uid);
    if (!select->step()) return std::nullopt;
    return read_upload(*select);
}

// Counts players on the board, which can be ahead of the table while a write is still queued.
std::int64_t SqliteRankStore::player_count() {
    std::shared_lock look(board_mutex_);
    return board_.players();
}

std::int64_t SqliteRankStore::held_count() { return held_; }

}  // namespace server
