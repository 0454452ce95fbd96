#include "server/sqlite_rank_store.h"

#include <string>

#include "server/rank_tally.h"

namespace server {
namespace {

// The world scope cannot collide with a country: countries are stored as "geo:" + code.
constexpr std::string_view kWorld = "world";

std::string country_scope(std::string_view geo) { return "geo:" + std::string(geo); }

// Selects the upload members in RankUpload order.
constexpr std::string_view kUploadColumns =
    "game, uid, score, play_count, car, upgrade_rate, log, sectors, distance, os, version, pickups, items, geo";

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

// "?2, ?3, ... ?33": one placeholder per node a rank may have to add up.
std::string node_placeholders() {
    std::string text;
    for (std::size_t i = 0; i < rank_tally::kMaxNodes; ++i) {
        if (i) text += ", ";
        text += "?" + std::to_string(i + 2);
    }
    return text;
}

void create_tables(sqlite::Database& db) {
    db.run(
        "CREATE TABLE IF NOT EXISTS players ("
        " uid TEXT PRIMARY KEY, game TEXT NOT NULL, score INTEGER NOT NULL, play_count INTEGER NOT NULL,"
        " car TEXT NOT NULL, upgrade_rate TEXT NOT NULL, log TEXT NOT NULL, sectors INTEGER NOT NULL,"
        " distance INTEGER NOT NULL, os TEXT NOT NULL, version TEXT NOT NULL, pickups TEXT NOT NULL,"
        " items TEXT NOT NULL, geo TEXT NOT NULL, updated_at INTEGER NOT NULL) WITHOUT ROWID");
    db.run(
        "CREATE TABLE IF NOT EXISTS rank_tally ("
        " scope TEXT NOT NULL, node INTEGER NOT NULL, players INTEGER NOT NULL,"
        " PRIMARY KEY (scope, node)) WITHOUT ROWID");
}

}  // namespace

struct SqliteRankStore::Statements {
    explicit Statements(sqlite::Database& db)
        : find(db, "SELECT " + std::string(kUploadColumns) + " FROM players WHERE uid = ?1"),
          keep(db, "INSERT OR REPLACE INTO players (" + std::string(kUploadColumns) +
                       ", updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14,"
                       " CAST(strftime('%s', 'now') AS INTEGER))"),
          add(db,
              "INSERT INTO rank_tally (scope, node, players) VALUES (?1, ?2, ?3)"
              " ON CONFLICT (scope, node) DO UPDATE SET players = players + excluded.players"),
          // Placeholders left unbound are NULL, which matches no node.
          sum(db, "SELECT COALESCE(SUM(players), 0) FROM rank_tally WHERE scope = ?1 AND node IN (" +
                      node_placeholders() + ")"),
          count(db, "SELECT COUNT(*) FROM players") {}

    sqlite::Statement find, keep, add, sum, count;
};

SqliteRankStore::SqliteRankStore(const std::filesystem::path& file) : db_(file) {
    create_tables(db_);
    sql_ = std::make_unique<Statements>(db_);
}

SqliteRankStore::~SqliteRankStore() = default;

Ranks SqliteRankStore::submit(const RankUpload& upload) {
    std::lock_guard lock(mutex_);
    sqlite::Transaction transaction(db_);
    std::optional<RankUpload> stored = find(upload.uid);
    if (!stored || upload.score > stored->score) {
        if (stored) {
            tally(kWorld, stored->score, -1);
            if (!stored->geo.empty()) tally(country_scope(stored->geo), stored->score, -1);
        }
        keep(upload);
        tally(kWorld, upload.score, +1);
        if (!upload.geo.empty()) tally(country_scope(upload.geo), upload.score, +1);
        stored = upload;
    }
    Ranks ranks;
    ranks.world = rank_in(kWorld, stored->score);
    if (!stored->geo.empty()) ranks.country = rank_in(country_scope(stored->geo), stored->score);
    transaction.commit();
    return ranks;
}

std::optional<RankUpload> SqliteRankStore::best(std::string_view uid) {
    std::lock_guard lock(mutex_);
    return find(uid);
}

std::int64_t SqliteRankStore::player_count() {
    std::lock_guard lock(mutex_);
    sqlite::Reuse count(sql_->count);
    count->step();
    return count->column_int(0);
}

std::optional<RankUpload> SqliteRankStore::find(std::string_view uid) {
    sqlite::Reuse select(sql_->find);
    select->bind(1, uid);
    if (!select->step()) return std::nullopt;
    return read_upload(*select);
}

void SqliteRankStore::keep(const RankUpload& upload) {
    sqlite::Reuse upsert(sql_->keep);
    upsert->bind(1, upload.game)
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
    upsert->step();
}

void SqliteRankStore::tally(std::string_view scope, std::int32_t score, std::int64_t change) {
    for (std::int64_t node : rank_tally::nodes_covering(rank_tally::slot_of(score))) {
        sqlite::Reuse add(sql_->add);
        add->bind(1, scope).bind(2, node).bind(3, change);
        add->step();
    }
}

std::int64_t SqliteRankStore::rank_in(std::string_view scope, std::int32_t score) {
    sqlite::Reuse sum(sql_->sum);
    sum->bind(1, scope);
    int index = 2;
    for (std::int64_t node : rank_tally::nodes_summing_to(rank_tally::slot_of(score) - 1)) sum->bind(index++, node);
    sum->step();
    return sum->column_int(0) + 1;
}

}  // namespace server
