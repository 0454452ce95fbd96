#pragma once
// The customer service's records in one SQLite file.
#include <cstdint>
#include <filesystem>
#include <mutex>

#include "server/service_desk.h"
#include "server/sqlite_db.h"

namespace server {

class SqliteServiceDesk final : public ServiceDesk {
public:
    explicit SqliteServiceDesk(const std::filesystem::path& file);

    std::optional<std::string> issue_id() override;
    bool knows(std::string_view csid) override;
    std::optional<Compensation> pay_next(std::string_view csid) override;
    std::optional<std::int64_t> book(const Compensation& compensation) override;

private:
    // Forgets the ids that have expired; the number of ids left.
    std::int64_t forget_expired();

    std::mutex mutex_;
    sqlite::Database db_;
    std::int64_t ids_ = 0;  // ids held
    std::int64_t issued_since_sweep_ = 0;
};

}  // namespace server
