#pragma once
// The ranking kept in one SQLite file: a row per player with the upload that set the best
// score, and the rank tallies (see rank_tally.h) for the world and each country.
#include <filesystem>
#include <memory>
#include <mutex>

#include "server/rank_store.h"
#include "server/sqlite_db.h"

namespace server {

class SqliteRankStore final : public RankStore {
public:
    explicit SqliteRankStore(const std::filesystem::path& file);
    ~SqliteRankStore() override;

    Ranks submit(const RankUpload& upload) override;
    std::optional<RankUpload> best(std::string_view uid) override;
    std::int64_t player_count() override;

private:
    struct Statements;

    std::optional<RankUpload> find(std::string_view uid);
    void keep(const RankUpload& upload);
    void tally(std::string_view scope, std::int32_t score, std::int64_t change);
    std::int64_t rank_in(std::string_view scope, std::int32_t score);

    std::mutex mutex_;  // one connection, used by one request at a time
    sqlite::Database db_;
    std::unique_ptr<Statements> sql_;  // prepared once, after the tables exist
};

}  // namespace server
