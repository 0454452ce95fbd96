/*
 * Keeps service ids and the compensations booked for them in SQLite, with one mutex serialising
 * the public calls. issue_id adds an id, knows renews it, book attaches a compensation to an id
 * that exists, and pay_next hands out the oldest unpaid one and marks it paid. ids_ mirrors the
 * number of stored ids, so the limit can be tested without a query; forget_expired recounts it and
 * relies on its caller for locking.
 */
#include "server/sqlite_service_desk.h"

#include <stdexcept>

#include "server/secure_random.h"

namespace server {
namespace {

// 32 symbols, without I, O, 0 and 1, so a character carries 5 bits and the 12 characters of an id
// carry 60.
constexpr std::string_view kIdAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr std::size_t kIdGroups = 3, kIdGroupLength = 4;

std::string new_service_id() {
    std::string id;
    for (std::size_t group = 0; group < kIdGroups; ++group) {
        if (group) id += '-';
        id += random_text(kIdAlphabet, kIdGroupLength);
    }
    return id;
}

// Reads without touching asked_at, so booking for an id does not put off its expiry as knows does.
bool knows_id(sqlite::Database& db, std::string_view csid) {
    sqlite::Statement select(db, "SELECT 1 FROM service_ids WHERE csid = ?1");
    select.bind(1, csid);
    return select.step();
}

// Expired ids are looked for after this many new ones (and whenever the desk is full).
constexpr std::int64_t kIssuesPerSweep = 10000;

}  // namespace

bool is_service_id(std::string_view text) {
    // 3 × (4 + 1) − 1 = 14 characters: three groups of four and two dashes.
    if (text.size() != kIdGroups * (kIdGroupLength + 1) - 1) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // True at indexes 4 and 9, since 4 + 1 and 9 + 1 divide by 5. Lower-case letters fail the
        // alphabet test.
        bool dash_place = (i + 1) % (kIdGroupLength + 1) == 0;
        if (dash_place ? text[i] != '-' : kIdAlphabet.find(text[i]) == std::string_view::npos) return false;
    }
    return true;
}

SqliteServiceDesk::SqliteServiceDesk(const std::filesystem::path& file) : db_(file) {
    db_.run(
        "CREATE TABLE IF NOT EXISTS service_ids ("
        " csid TEXT PRIMARY KEY, issued_at INTEGER NOT NULL) WITHOUT ROWID");
    db_.run(
        "CREATE TABLE IF NOT EXISTS compensations ("
        " number INTEGER PRIMARY KEY AUTOINCREMENT, csid TEXT NOT NULL REFERENCES service_ids (csid),"
        " jewel INTEGER NOT NULL, noad INTEGER NOT NULL, note TEXT NOT NULL,"
        " booked_at INTEGER NOT NULL, paid_at INTEGER)");
    // Holds unpaid rows only and matches the filter and order of pay_next, so paid history does
    // not slow that lookup.
    db_.run("CREATE INDEX IF NOT EXISTS compensations_waiting ON compensations (csid, number) WHERE paid_at IS NULL");
    // When each id last asked; 0 for ids of earlier versions, which count from their issue.
    sqlite::Statement column(db_, "SELECT 1 FROM pragma_table_info('service_ids') WHERE name = 'asked_at'");
    // CREATE TABLE above leaves the column out, so new files gain it here too. The check is needed
    // because SQLite refuses to add a column twice.
    if (!column.step()) db_.run("ALTER TABLE service_ids ADD COLUMN asked_at INTEGER NOT NULL DEFAULT 0");
    ids_ = forget_expired();
}

std::int64_t SqliteServiceDesk::forget_expired() {
    // The later of issue and last question decides the age, so an asked_at of 0 falls back to
    // issued_at. An id with a compensation stays, even once that is paid, because the compensation
    // row refers to it.
    sqlite::Statement forget(db_,
                             "DELETE FROM service_ids WHERE max(issued_at, asked_at) <"
                             " CAST(strftime('%s', 'now') AS INTEGER) - ?1"
                             " AND NOT EXISTS (SELECT 1 FROM compensations c WHERE c.csid = service_ids.csid)");
    forget.bind(1, kServiceIdExpirySeconds);
    forget.step();
    issued_since_sweep_ = 0;
    sqlite::Statement count(db_, "SELECT COUNT(*) FROM service_ids");
    count.step();
    return count.column_int(0);
}

std::optional<std::string> SqliteServiceDesk::issue_id() {
    std::lock_guard lock(mutex_);
    // While the desk stays full, every call sweeps again; the second test refuses when the sweep
    // freed nothing.
    if (ids_ >= kMaxServiceIds || issued_since_sweep_ >= kIssuesPerSweep) ids_ = forget_expired();
    if (ids_ >= kMaxServiceIds) return std::nullopt;
    sqlite::Statement insert(db_,
                             "INSERT OR IGNORE INTO service_ids (csid, issued_at)"
                             " VALUES (?1, CAST(strftime('%s', 'now') AS INTEGER))");
    // 60 random bits make a clash all but impossible; a few tries make it impossible to miss.
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string id = new_service_id();
        insert.bind(1, id);
        insert.step();
        // SQLite takes new bindings only after a reset, which the next attempt needs.
        insert.reset();
        // OR IGNORE turns a clash into zero changed rows instead of an error, so 0 here means try
        // another id.
        if (db_.changes() == 1) {
            ++ids_;
            ++issued_since_sweep_;
            return id;
        }
    }
    throw std::runtime_error("could not find an unused service id");
}

bool SqliteServiceDesk::knows(std::string_view csid) {
    std::lock_guard lock(mutex_);
    // One update both tests and renews the id. SQLite counts matched rows even when the value
    // stays the same, so a second call within the same second still returns true.
    sqlite::Statement touch(db_,
                            "UPDATE service_ids SET asked_at = CAST(strftime('%s', 'now') AS INTEGER) WHERE csid = ?1");
    touch.bind(1, csid);
    touch.step();
    return db_.changes() == 1;
}

std::optional<Compensation> SqliteServiceDesk::pay_next(std::string_view csid) {
    std::lock_guard lock(mutex_);
    sqlite::Transaction transaction(db_);
    Compensation paid;
    {
        // The inner scope ends this select, stepped once and not run to its end, before the row is
        // updated and committed.
        sqlite::Statement select(db_,
                                 "SELECT number, jewel, noad, note FROM compensations"
                                 " WHERE csid = ?1 AND paid_at IS NULL ORDER BY number LIMIT 1");
        select.bind(1, csid);
        if (!select.step()) return std::nullopt;
        paid = {select.column_int(0), std::string(csid), static_cast<std::int32_t>(select.column_int(1)),
                select.column_int(2) != 0, select.column_text(3)};
    }
    sqlite::Statement mark(db_,
                           "UPDATE compensations SET paid_at = CAST(strftime('%s', 'now') AS INTEGER)"
                           " WHERE number = ?1 AND paid_at IS NULL");
    mark.bind(1, paid.number);
    mark.step();
    // The paid_at condition in the update keeps a booking from being paid twice; if no row
    // changed, nothing is handed out.
    if (db_.changes() != 1) return std::nullopt;
    transaction.commit();
    return paid;
}

// Returns the new booking's number, or nothing for an unknown id. The number in the argument is
// ignored, as AUTOINCREMENT assigns it.
std::optional<std::int64_t> SqliteServiceDesk::book(const Compensation& compensation) {
    std::lock_guard lock(mutex_);
    sqlite::Transaction transaction(db_);
    if (!knows_id(db_, compensation.csid)) return std::nullopt;
    sqlite::Statement insert(db_,
                             "INSERT INTO compensations (csid, jewel, noad, note, booked_at)"
                             " VALUES (?1, ?2, ?3, ?4, CAST(strftime('%s', 'now') AS INTEGER)) RETURNING number");
    insert.bind(1, compensation.csid)
        .bind(2, compensation.jewel)
        .bind(3, std::int64_t{compensation.noad ? 1 : 0})
        .bind(4, compensation.note);
    insert.step();
    std::int64_t number = insert.column_int(0);
    // RETURNING hands the row out before the statement finishes; finish it before committing.
    while (insert.step()) {
    }
    transaction.commit();
    return number;
}

}  // namespace server
