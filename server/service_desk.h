#pragma once
// The customer service's records: the service ids it has issued and the compensations the
// staff booked for them. The service talks to this interface only, so a server database can
// take the place of the SQLite file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// What the staff gives a player: jewels, or the removal of ads. The game gives only the
// jewels when an answer carries both, so a compensation holds one of the two.
struct Compensation {
    std::int64_t number = 0;
    std::string csid;
    std::int32_t jewel = 0;
    bool noad = false;
    std::string note;
};

class ServiceDesk {
public:
    virtual ~ServiceDesk() = default;

    // A new id that nobody can guess, already recorded as issued; nothing when the desk holds
    // as many ids as it may.
    virtual std::optional<std::string> issue_id() = 0;
    // Whether the id was issued (and has not expired); asking keeps it from expiring.
    virtual bool knows(std::string_view csid) = 0;
    // The oldest compensation booked for the id and not yet paid, marked paid in the same
    // step, so no two requests ever pay the same one; nothing when none is waiting.
    virtual std::optional<Compensation> pay_next(std::string_view csid) = 0;
    // Books a compensation (number and note are taken from it, csid must have been issued);
    // its number, or nothing for an id that was never issued.
    virtual std::optional<std::int64_t> book(const Compensation& compensation) = 0;
};

// Service ids are bounded: an id that has not asked for this long and never had a compensation
// booked is forgotten (the game asks with its id whenever it starts), and no more than
// kMaxServiceIds are held at once.
constexpr std::int64_t kServiceIdExpirySeconds = 2LL * 365 * 24 * 60 * 60;
constexpr std::int64_t kMaxServiceIds = 10'000'000;

// "XXXX-XXXX-XXXX" from capitals and digits without the look-alikes 0, O, 1 and I.
bool is_service_id(std::string_view text);

}  // namespace server
