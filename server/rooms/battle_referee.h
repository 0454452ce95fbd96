#pragma once
// The referee of one room's battle. The service, not the clients, sets the start and decides
// the result, so a lost packet, a stalled program or a dead service can never give two winners:
//   - once both members have a car in the stage it proposes a start time a little ahead; when
//     both have acknowledged it, it confirms it, and only a confirmed start arms a countdown;
//     a proposal not acknowledged in time is moved later;
//   - a member leaving before GO cancels the battle (no result; the room waits again);
//   - each member reports its own finish (network time and position); a report counts when it
//     fits the member's synchronised states (it was really there, at a speed a car can reach);
//     the earliest counted finish wins, announced once the other member cannot have finished
//     earlier (its states show it short of the line, it reported later, or it left);
//   - a member leaving after GO without a result hands the other the win;
//   - everything it says is repeated until each member acknowledges it.
// Pure: the caller passes the time and sends what the referee hands to its outbox.
#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "net/wire/messages.h"

namespace rooms {

struct RefereeRules {
    double start_lead = 1.5;        // seconds from a proposal to the countdown's start
    double min_confirm_lead = 0.4;  // a proposal still unconfirmed this close to its start is moved
    double countdown = 3.0;         // seconds from the countdown's start to GO
    double resend_interval = 0.1;
    float finish_z = 600.0f;          // where the finish line lies along the road
    float max_speed = 150.0f;         // metres a second no car reaches
    float position_tolerance = 6.0f;  // metres between a report and its member's states
    double max_state_gap = 1.0;       // a finish needs a state at most this long before it
    double clock_tolerance = 0.5;     // how far a report's time may lie ahead of the service's
    double report_wait = 3.0;         // the longest a first finish waits for the other's report
    double max_start_wait = 10.0;     // a member that leaves a start unacknowledged this long stalls it
    double result_resend_for = 30.0;  // a result is repeated this long at most
};

// What referees count, for the service's statistics (shared by every room's referee).
struct RefereeStats {
    std::uint64_t finishes_refused = 0;  // reports that did not fit their member's states
    std::uint64_t battles_started = 0;
    std::uint64_t battles_cancelled = 0;  // a member left before GO
    std::uint64_t battles_decided = 0;
    std::uint64_t start_stallers = 0;  // members taken out for never acknowledging a start
};

using RefereeMessage = std::variant<net::msg::BattleStart, net::msg::BattleCancelled, net::msg::BattleResult>;

class BattleReferee {
public:
    // `send(actor, message, repeated)`: `repeated` messages go on the state channel (they are
    // sent again until acknowledged); the others once, reliably.
    using Outbox = std::function<void(std::uint16_t actor, const RefereeMessage& message, bool repeated)>;

    BattleReferee(RefereeRules rules, RefereeStats& stats, Outbox outbox)
        : rules_(rules), outbox_(std::move(outbox)), stats_(&stats) {}

    void member_joined(std::uint16_t actor);
    // `gone_at`: when the member was last there (a dropped member: when it was last heard), so
    // that one frozen in the countdown and noticed after GO still left before GO.
    void member_left(std::uint16_t actor, double gone_at);
    // The member's car exists in the room (it made it), or went.
    void car_made(std::uint16_t actor, double now);
    void car_gone(std::uint16_t actor);
    void state(std::uint16_t actor, const net::msg::State& m);
    void start_ack(std::uint16_t actor, const net::msg::StartAck& m, double now);
    // False when the report does not count (counted in stats).
    bool finish(std::uint16_t actor, const net::msg::FinishReport& m, double now);
    void result_ack(std::uint16_t actor, const net::msg::ResultAck& m);
    // Resends what is unacknowledged, moves a late proposal, decides a result that waited.
    void tick(double now);
    // A member that has left a start unacknowledged for max_start_wait: it holds the other
    // player's start, and the room takes it out (which cancels the battle for the other).
    std::optional<std::uint16_t> stalling(double now) const;

    // The battle is decided: the room is no longer for matching.
    bool over() const { return phase_ == Phase::Over; }
    // A start is proposed or confirmed and no result is out yet.
    bool under_way() const { return phase_ == Phase::Proposed || phase_ == Phase::Armed; }
    std::uint32_t battle() const { return battle_; }
    std::optional<net::msg::BattleResult> result() const;
    double start_time() const { return start_time_; }
    double go_time() const { return start_time_ + rules_.countdown; }

private:
    enum class Phase { Waiting, Proposed, Armed, Over };
    struct Track {  // the member's newest synchronised state
        bool known = false;
        double time = 0.0;
        float z = 0.0f;
        float speed = 0.0f;
        bool plausible = true;  // no jump faster than any car
    };
    struct Report {
        net::FinishKind kind;
        double time;
    };
    struct Seat {
        std::uint16_t actor = 0;
        bool car = false;
        bool acked = false;     // the current start (or the result) is acknowledged
        double acked_at = 0.0;  // when it last acknowledged a start
        Track track;
        std::optional<Report> report;
        double next_send = 0.0;
    };

    Seat* seat(std::uint16_t actor);
    Seat* other(std::uint16_t actor);
    void propose(double now);
    void send_start(Seat& s, double now);
    void announce(std::uint16_t winner, net::ResultReason reason, double now);
    void send_result(Seat& s, double now);
    bool fits_states(const Seat& s, const net::msg::FinishReport& m) const;
    // The other member cannot have finished before `time`.
    bool behind_at(const Seat& s, double time) const;
    void try_decide(double now);
    void decide_by(const Report& report, std::uint16_t actor, double now);

    RefereeRules rules_;
    Outbox outbox_;
    std::vector<Seat> seats_;
    Phase phase_ = Phase::Waiting;
    std::uint32_t battle_ = 0;
    double start_time_ = 0.0;
    double first_report_at_ = -1.0;   // service time the first counted report came
    double first_proposed_at_ = 0.0;  // when this battle's first start was proposed
    double decided_at_ = 0.0;
    net::msg::BattleResult result_;
    RefereeStats* stats_;
};

}  // namespace rooms
