/*
 * Runs a battle from the agreement on a start time to the acknowledged result. Once two members
 * have cars, a start is proposed, acknowledged by both, then sent again as armed and acknowledged
 * once more. Car states build a track per seat, against which a finish at the line is checked
 * before it may decide the battle. tick() must be called regularly: it moves an unconfirmed start,
 * ends the wait for a rival's report and repeats unacknowledged messages.
 */
#include "server/rooms/battle_referee.h"

#include <algorithm>
#include <cmath>

namespace rooms {

using namespace net;

// The pointer refers into seats_, so it must not be used after a seat is added or erased.
BattleReferee::Seat* BattleReferee::seat(std::uint16_t actor) {
    auto it = std::find_if(seats_.begin(), seats_.end(), [&](const Seat& s) { return s.actor == actor; });
    return it == seats_.end() ? nullptr : &*it;
}

BattleReferee::Seat* BattleReferee::other(std::uint16_t actor) {
    auto it = std::find_if(seats_.begin(), seats_.end(), [&](const Seat& s) { return s.actor != actor; });
    return it == seats_.end() ? nullptr : &*it;
}

std::optional<msg::BattleResult> BattleReferee::result() const {
    if (phase_ != Phase::Over) return std::nullopt;
    return result_;
}

void BattleReferee::member_joined(std::uint16_t actor) {
    if (!seat(actor)) seats_.push_back(Seat{actor});
}

void BattleReferee::member_left(std::uint16_t actor, double gone_at) {
    Seat* gone = seat(actor);
    if (!gone) return;
    // Copied because erasing the seat ends the life of what gone points to.
    const std::optional<Report> gone_report = gone->report;
    std::erase_if(seats_, [&](const Seat& s) { return s.actor == actor; });
    if (phase_ == Phase::Proposed || (phase_ == Phase::Armed && gone_at < go_time())) {
        // Before GO nobody has raced: no result, the one left waits for another opponent.
        ++stats_->battles_cancelled;
        // The car flag of the one left is kept, so the next opponent's car_made() is enough to
        // propose a new battle.
        phase_ = Phase::Waiting;
        first_report_at_ = -1.0;
        for (Seat& s : seats_) {
            s.report.reset();
            s.acked = false;
            outbox_(s.actor, msg::BattleCancelled{battle_, static_cast<std::uint8_t>(CancelReason::OpponentLeft)},
                    false);
        }
        return;
    }
    if (phase_ != Phase::Armed || seats_.empty()) return;
    // The leaver's report decides unless the one left has an earlier or equal one; with no report
    // at all, the one left wins.
    Seat& left = seats_.front();
    // A finish counted before the leaver went still stands if it was the earlier one.
    if (gone_report && (!left.report || gone_report->time < left.report->time))
        decide_by(*gone_report, actor, gone_at);
    else if (left.report)
        decide_by(*left.report, left.actor, gone_at);
    else
        announce(left.actor, ResultReason::OpponentLeft, gone_at);
}

void BattleReferee::car_made(std::uint16_t actor, double now) {
    Seat* s = seat(actor);
    if (!s) return;
    s->car = true;
    // state() can only turn plausible off, so a fresh track is what lets a new car start without
    // the old one's jumps.
    s->track = Track{};
    if (phase_ == Phase::Waiting && seats_.size() == 2 &&
        std::all_of(seats_.begin(), seats_.end(), [](const Seat& x) { return x.car; }))
        propose(now);
}

void BattleReferee::car_gone(std::uint16_t actor) {
    if (Seat* s = seat(actor)) s->car = false;
}

void BattleReferee::state(std::uint16_t actor, const msg::State& m) {
    Seat* s = seat(actor);
    if (!s) return;
    Track& t = s->track;
    if (t.known && m.time <= t.time) return;  // an older state, out of order
    if (t.known) {
        const double dt = m.time - t.time;
        // With max_speed 100 and position_tolerance 5, a move of 60 in 0.5 s exceeds the limit of
        // 55. The mark stays until the next car_made() and makes fits_states() refuse a finish at
        // the line.
        if (std::abs(m.position.z - t.z) > rules_.max_speed * dt + rules_.position_tolerance) t.plausible = false;
    }
    t.known = true;
    t.time = m.time;
    t.z = m.position.z;
    t.speed = m.velocity.z;
}

void BattleReferee::propose(double now) {
    // Only a new battle gets a new number. A repeated proposal keeps the number and
    // first_proposed_at_, so stalling() measures the wait over all attempts.
    if (phase_ == Phase::Waiting) {
        ++battle_;
        ++stats_->battles_started;
        first_proposed_at_ = now;
    }
    phase_ = Phase::Proposed;
    start_time_ = now + rules_.start_lead;
    for (Seat& s : seats_) {
        s.acked = false;
        send_start(s, now);
    }
}

// The armed flag is read from phase_, so the phase must be set before this is called.
void BattleReferee::send_start(Seat& s, double now) {
    outbox_(s.actor, msg::BattleStart{battle_, start_time_, phase_ == Phase::Armed}, true);
    s.next_send = now + rules_.resend_interval;
}

void BattleReferee::start_ack(std::uint16_t actor, const msg::StartAck& m, double now) {
    Seat* s = seat(actor);
    // The start time must match too, since a repeated proposal has the same battle number and an
    // acknowledgement of the earlier time may still arrive.
    if (!s || m.battle != battle_ || m.start_time != start_time_) return;
    if (phase_ == Phase::Proposed && !m.armed) {
        s->acked = true;
        s->acked_at = now;
        if (!std::all_of(seats_.begin(), seats_.end(), [](const Seat& x) { return x.acked; })) return;
        phase_ = Phase::Armed;  // both have the time: confirm it
        // The same flag now tracks the second round; clearing it makes tick() repeat the armed
        // start until it is acknowledged.
        for (Seat& x : seats_) {
            x.acked = false;
            send_start(x, now);
        }
    } else if (phase_ == Phase::Armed && m.armed) {
        s->acked = true;
    }
}

// Names a member who has not acknowledged for max_start_wait. With a limit of 10 and a first
// proposal at 100, a member who last answered at 108 is not named at 110, while one silent since
// the proposal is.
std::optional<std::uint16_t> BattleReferee::stalling(double now) const {
    if (phase_ != Phase::Proposed) return std::nullopt;
    for (const Seat& s : seats_)
        if (now - std::max(first_proposed_at_, s.acked_at) >= rules_.max_start_wait) return s.actor;
    return std::nullopt;
}

bool BattleReferee::fits_states(const Seat& s, const msg::FinishReport& m) const {
    const Track& t = s.track;
    if (!t.known || !t.plausible) return false;
    if (m.position.z < rules_.finish_z - rules_.position_tolerance) return false;
    if (std::abs(t.time - m.time) > rules_.max_state_gap) return false;
    // Carries the last state forward to the reported time: z 995 at speed 50, reported 0.1 s
    // later, predicts 1000. A report earlier than the state is carried backwards the same way.
    const double predicted = t.z + t.speed * (m.time - t.time);
    if (std::abs(predicted - m.position.z) > rules_.position_tolerance) return false;
    // From the grid (z 0) at GO to the line: no faster than a car can go.
    return m.position.z <= rules_.max_speed * (m.time - go_time()) + rules_.position_tolerance;
}

// True means the report was counted, had been counted before or was answered with the result;
// false means it was refused or the actor has no seat.
bool BattleReferee::finish(std::uint16_t actor, const msg::FinishReport& m, double now) {
    Seat* s = seat(actor);
    if (!s) return false;
    if (phase_ == Phase::Over && m.battle == battle_) {
        send_result(*s, now);  // its result was lost: it reports again
        return true;
    }
    if (phase_ != Phase::Armed || m.battle != battle_) {
        ++stats_->finishes_refused;
        return false;
    }
    if (s->report) return true;  // a repeat of a counted report
    const bool line = m.kind == static_cast<std::uint8_t>(FinishKind::Line);
    const bool tank = m.kind == static_cast<std::uint8_t>(FinishKind::EmptyTank);
    // An empty tank has to pass only this time check, while a finish at the line must also fit the
    // car's states.
    const bool in_time = m.time >= go_time() && m.time <= now + rules_.clock_tolerance;
    if (!in_time || !(tank || (line && fits_states(*s, m)))) {
        ++stats_->finishes_refused;
        return false;
    }
    s->report = Report{line ? FinishKind::Line : FinishKind::EmptyTank, m.time};
    // Holds the arrival time, not the reported one, because try_decide() measures its wait from
    // here. A negative value means no report yet.
    if (first_report_at_ < 0.0) first_report_at_ = now;
    try_decide(now);
    return true;
}

// True when the car cannot have reached the line by the given time, even at max_speed from its
// last state, or from the grid at GO if none is known. With the line at 1000, max_speed 100 and z
// 700 at time 50, it holds for time 52 (900) but not for 53 (1000).
bool BattleReferee::behind_at(const Seat& s, double time) const {
    const Track& t = s.track;
    const double since = t.known ? t.time : go_time();
    const double z = t.known ? t.z : 0.0;
    if (since >= time) return z < rules_.finish_z;
    return z + rules_.max_speed * (time - since) < rules_.finish_z;
}

void BattleReferee::try_decide(double now) {
    if (phase_ != Phase::Armed) return;
    const Seat* first = nullptr;
    // On equal times the earlier seat in seats_ stays first.
    for (const Seat& s : seats_)
        if (s.report && (!first || s.report->time < first->report->time)) first = &s;
    if (!first) return;
    const Seat* rival = nullptr;
    for (const Seat& s : seats_)
        if (&s != first) rival = &s;
    // A rival that has reported cannot be earlier, as first holds the smallest time. Otherwise,
    // unless the rival is provably behind, its report may still be on the way and gets report_wait
    // to arrive.
    const bool rival_later = !rival || rival->report || behind_at(*rival, first->report->time);
    if (!rival_later && now - first_report_at_ < rules_.report_wait) return;
    decide_by(*first->report, first->actor, now);
}

void BattleReferee::decide_by(const Report& report, std::uint16_t actor, double now) {
    if (report.kind == FinishKind::Line)
        announce(actor, ResultReason::Finish, now);
    else
        announce(0, ResultReason::EmptyTank, now);  // an empty tank ends the battle for both
}

void BattleReferee::announce(std::uint16_t winner, ResultReason reason, double now) {
    phase_ = Phase::Over;
    decided_at_ = now;
    result_ = msg::BattleResult{battle_, winner, static_cast<std::uint8_t>(reason)};
    ++stats_->battles_decided;
    for (Seat& s : seats_) {
        // The flag may still be set from the start's acknowledgement, which would keep tick() from
        // repeating the result.
        s.acked = false;
        send_result(s, now);
    }
}

void BattleReferee::send_result(Seat& s, double now) {
    outbox_(s.actor, result_, true);
    s.next_send = now + rules_.resend_interval;
}

void BattleReferee::result_ack(std::uint16_t actor, const msg::ResultAck& m) {
    Seat* s = seat(actor);
    if (s && phase_ == Phase::Over && m.battle == battle_) s->acked = true;
}

void BattleReferee::tick(double now) {
    // With start_lead 5 and min_confirm_lead 2, a start proposed at 100 for 105 is replaced once
    // 103 has passed without both acknowledgements.
    if (phase_ == Phase::Proposed && now > start_time_ - rules_.min_confirm_lead) {
        propose(now);  // not confirmed in time: a later start
        return;
    }
    // Needed here as well as in finish(), since report_wait can run out without another message
    // arriving.
    try_decide(now);
    if (phase_ == Phase::Waiting) return;
    // A member that never acknowledges its result (a broken or hostile client) is not sent it
    // for ever; one that is there reports again and is answered (finish()).
    if (phase_ == Phase::Over && now - decided_at_ > rules_.result_resend_for) return;
    for (Seat& s : seats_) {
        if (s.acked || now < s.next_send) continue;
        if (phase_ == Phase::Over)
            send_result(s, now);
        else
            send_start(s, now);
    }
}

}  // namespace rooms
