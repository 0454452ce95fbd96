// The battle referee alone: who it tells what, on a clock the test turns. Each case plays two
// members through a start and a race and checks the one result (or the cancel) both are told.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "server/rooms/battle_referee.h"

namespace {

using namespace net;
using rooms::BattleReferee;
using rooms::RefereeMessage;
using rooms::RefereeRules;

// Both numbers differ from 0, which the empty-tank test expects as the winner when nobody has won.
constexpr std::uint16_t kAnn = 1, kBob = 2;

// Times are handed to the referee as arguments and nothing sleeps, so a case covers many seconds
// at once. What the referee sends is kept per actor in told_, and the tests judge it by those
// messages, its return values and its counters.
class Referee : public ::testing::Test {
protected:
    Referee()
        : referee_(rules_, stats_,
                   [this](std::uint16_t actor, const RefereeMessage& m, bool) { told_[actor].push_back(m); }) {
        referee_.member_joined(kAnn);
        referee_.member_joined(kBob);
    }

    // Searches from the newest message back and gives nullptr when the actor was told nothing of
    // type M. The pointer leads into told_, so another message to that actor may invalidate it:
    // copy whatever must outlive the next call to the referee.
    template <class M>
    const M* last(std::uint16_t actor) const {
        auto it = told_.find(actor);
        if (it == told_.end()) return nullptr;
        for (auto m = it->second.rbegin(); m != it->second.rend(); ++m)
            if (const M* found = std::get_if<M>(&*m)) return found;
        return nullptr;
    }
    // Both members make their cars and acknowledge what they are told until the start is armed.
    void start_race() {
        referee_.car_made(kAnn, now_);
        referee_.car_made(kBob, now_);
        // The first round answers the proposal, and Bob's ack completes it, so the second round
        // must find an armed start as each member's last message. The message is looked up afresh
        // for each ack because an ack can make the referee send more.
        for (bool armed : {false, true})
            for (std::uint16_t actor : {kAnn, kBob}) {
                const auto* start = last<msg::BattleStart>(actor);
                ASSERT_NE(start, nullptr);
                ASSERT_EQ(start->armed, armed);
                referee_.start_ack(actor, {start->battle, start->start_time, armed}, now_);
            }
        ASSERT_TRUE(last<msg::BattleStart>(kAnn)->armed) << "both acknowledged: the start is confirmed";
        now_ = referee_.go_time();
    }
    // The member's car drives from the grid at GO at `speed`, its states sent every 50 ms until `until`.
    void drive(std::uint16_t actor, float speed, double until) {
        // Every call begins again at GO, so a second drive for the same actor repeats its earlier
        // states before adding new ones. The 1e-9 keeps the last sample when repeated adding of
        // 0.05 lands a hair above `until`. now_ is left alone.
        for (double t = referee_.go_time(); t <= until + 1e-9; t += 0.05)
            referee_.state(actor, {make_object_id(actor, 1),
                                   t,
                                   {0, 0, static_cast<float>(t - referee_.go_time()) * speed},
                                   {1, 0, 0, 0},
                                   {0, 0, speed}});
    }
    // Matches the motion in drive(), which starts from z = 0 at GO: with a line at 500, a speed of
    // 50 would give GO + 10 s. It needs an agreed start, since it builds on go_time().
    double at_line(float speed) const { return referee_.go_time() + rules_.finish_z / speed; }
    // `time` is when the member says it finished, while now_ is when the report arrives, so set
    // now_ first. True means the report was accepted, not that the battle is decided.
    bool finish(std::uint16_t actor, double time, float z, FinishKind kind = FinishKind::Line) {
        return referee_.finish(actor, {referee_.battle(), static_cast<std::uint8_t>(kind), time, {0, 0, z}}, now_);
    }
    void expect_both_told(std::uint16_t winner, ResultReason reason) {
        for (std::uint16_t actor : {kAnn, kBob}) {
            SCOPED_TRACE(actor);
            const auto* result = last<msg::BattleResult>(actor);
            ASSERT_NE(result, nullptr) << "no result";
            EXPECT_EQ(result->winner, winner);
            EXPECT_EQ(result->reason, static_cast<std::uint8_t>(reason));
        }
    }

    RefereeRules rules_;
    rooms::RefereeStats stats_;
    std::map<std::uint16_t, std::vector<RefereeMessage>> told_;
    // Declared after rules_, stats_ and told_ because members are built in this order and the
    // constructor hands it the first two and a callback that writes to the third.
    BattleReferee referee_;
    double now_ = 10.0;
};

TEST_F(Referee, AStartIsConfirmedOnlyOnceBothHaveItAndMovedWhenTheyDoNotInTime) {
    referee_.car_made(kAnn, now_);
    EXPECT_EQ(last<msg::BattleStart>(kAnn), nullptr) << "a start with one car";
    referee_.car_made(kBob, now_);
    // Taken as a copy, since the proposals that follow are added to the same list and would leave
    // a pointer from last() dangling.
    const msg::BattleStart first = *last<msg::BattleStart>(kAnn);
    EXPECT_FALSE(first.armed);
    EXPECT_NEAR(first.start_time - now_, rules_.start_lead, 1e-9);
    referee_.start_ack(kAnn, {first.battle, first.start_time, false}, now_);
    referee_.start_ack(kBob, {first.battle, first.start_time + 1.0, false}, now_);  // another time: no ack
    EXPECT_FALSE(last<msg::BattleStart>(kAnn)->armed);

    // Bob's acknowledgement never comes: the proposal moves later rather than leave Bob behind.
    now_ = first.start_time - rules_.min_confirm_lead + 0.01;
    // The clock is now 0.01 s inside min_confirm_lead before the proposed start, too late to
    // confirm that time, so this tick has to propose another.
    referee_.tick(now_);
    const msg::BattleStart moved = *last<msg::BattleStart>(kBob);
    EXPECT_FALSE(moved.armed);
    EXPECT_GT(moved.start_time, first.start_time);
    // The battle number survives the move, so only the start time tells an ack of the old proposal
    // from an ack of the new one.
    EXPECT_EQ(moved.battle, first.battle);

    // Unacknowledged proposals are repeated; both acks confirm it.
    const std::size_t told_before = told_[kBob].size();
    referee_.tick(now_ + rules_.resend_interval);
    EXPECT_GT(told_[kBob].size(), told_before) << "no resend";
    for (std::uint16_t actor : {kAnn, kBob}) referee_.start_ack(actor, {moved.battle, moved.start_time, false}, now_);
    EXPECT_TRUE(last<msg::BattleStart>(kAnn)->armed);
    EXPECT_TRUE(last<msg::BattleStart>(kBob)->armed);
    EXPECT_EQ(last<msg::BattleStart>(kBob)->start_time, moved.start_time);
}

TEST_F(Referee, AMemberThatNeverAcknowledgesTheStartIsNamedAndAnUnacknowledgedResultStopsInTime) {
    referee_.car_made(kAnn, now_);
    referee_.car_made(kBob, now_);
    // Ann acknowledges every proposal; Bob none, so the start is moved again and again.
    for (double t = now_; t < now_ + rules_.max_start_wait + 1.0; t += 0.05) {
        const auto* start = last<msg::BattleStart>(kAnn);
        // Ann answers her newest proposal before each tick, so at every step Bob's ack is the only
        // one missing.
        referee_.start_ack(kAnn, {start->battle, start->start_time, false}, t);
        referee_.tick(t);
        // The check stops 0.1 s, two steps of this loop, before the limit, so rounding in t cannot
        // decide the outcome at the edge.
        if (t < now_ + rules_.max_start_wait - 0.1) {
            EXPECT_FALSE(referee_.stalling(t)) << "named a staller at " << t - now_ << " s";
        }
    }
    ASSERT_TRUE(referee_.stalling(now_ + rules_.max_start_wait + 1.0));
    EXPECT_EQ(*referee_.stalling(now_ + rules_.max_start_wait + 1.0), kBob) << "the one who acknowledged was named";
    EXPECT_FALSE(last<msg::BattleStart>(kAnn)->armed) << "a start nobody confirmed was armed";

    // A result left unacknowledged is repeated for a while, then no more.
    referee_.member_left(kBob, now_ + 20.0);  // before GO: cancelled; start afresh
    referee_.member_joined(kBob);
    // Bob left at now_ + 20, so the clock must pass that moment before the next start is played.
    now_ += 30.0;
    start_race();
    // start_race() has left now_ at GO, so this is one second into the race and counts as a
    // walkover, not a cancel.
    referee_.member_left(kBob, now_ + 1.0);  // after GO: Ann wins
    const std::size_t told = told_[kAnn].size();
    referee_.tick(now_ + 5.0);
    EXPECT_GT(told_[kAnn].size(), told);
    const std::size_t later = told_[kAnn].size();
    // Resending is measured from the moment Bob left, now_ + 1. Both ticks fall after that window,
    // by one and two seconds, and neither may add a message.
    referee_.tick(now_ + 1.0 + rules_.result_resend_for + 1.0);
    referee_.tick(now_ + 1.0 + rules_.result_resend_for + 2.0);
    EXPECT_EQ(told_[kAnn].size(), later) << "a result repeated for ever";
}

TEST_F(Referee, ALeaverBeforeGoCancelsAndAfterGoHandsTheWinToTheOneWhoStays) {
    const struct {
        const char* name;
        double leave_after_go;
        bool cancelled;
    } cases[] = {{"in the countdown", -1.0, true}, {"in the race", 2.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rooms::RefereeStats stats;
        // The local referee below reports into the same told_, so the messages of the previous
        // case must go or last() would find them.
        told_.clear();
        BattleReferee referee(
            rules_, stats, [this](std::uint16_t actor, const RefereeMessage& m, bool) { told_[actor].push_back(m); });
        referee.member_joined(kAnn);
        referee.member_joined(kBob);
        referee.car_made(kAnn, now_);
        referee.car_made(kBob, now_);
        for (bool armed : {false, true})
            for (std::uint16_t actor : {kAnn, kBob})
                referee.start_ack(actor, {referee.battle(), referee.start_time(), armed}, now_);
        referee.member_left(kBob, referee.go_time() + c.leave_after_go);
        EXPECT_EQ(last<msg::BattleCancelled>(kAnn) != nullptr, c.cancelled);
        EXPECT_EQ(stats.battles_cancelled, c.cancelled ? 1u : 0u);
        // A cancelled battle does not count as over: the referee goes back to waiting, whereas a
        // walkover ends it with a result.
        EXPECT_EQ(referee.over(), !c.cancelled);
        if (!c.cancelled) {
            ASSERT_NE(last<msg::BattleResult>(kAnn), nullptr);
            EXPECT_EQ(last<msg::BattleResult>(kAnn)->winner, kAnn);
        } else {
            EXPECT_EQ(last<msg::BattleResult>(kAnn), nullptr) << "a cancelled battle has a result";
            EXPECT_FALSE(referee.under_way()) << "the room waits again";
        }
    }
}

TEST_F(Referee, TheEarliestFinishThatFitsItsStatesWinsOnceTheOtherCannotHaveBeenEarlier) {
    start_race();
    drive(kAnn, 50.0f, at_line(50.0f));
    // Ann needs finish_z / 50 seconds, by which time a car at 48 has covered 96% of the way. Bob's
    // states end half a second earlier, so the referee cannot yet know that he is short.
    drive(kBob, 48.0f, at_line(50.0f) - 0.5);  // Bob's states lag: he might be over the line by then
    now_ = at_line(50.0f) + 0.05;
    ASSERT_TRUE(finish(kAnn, at_line(50.0f), rules_.finish_z));
    EXPECT_FALSE(referee_.over()) << "decided while Bob's position at that time is unknown and near enough";
    drive(kBob, 48.0f, at_line(50.0f) + 0.05);  // now his states show him short of the line
    referee_.tick(now_);
    ASSERT_TRUE(referee_.over());
    expect_both_told(kAnn, ResultReason::Finish);

    // Bob's finish, later, changes nothing; his missing acknowledgement brings the result again.
    now_ = at_line(48.0f) + 0.1;
    drive(kBob, 48.0f, at_line(48.0f));
    EXPECT_TRUE(finish(kBob, at_line(48.0f), rules_.finish_z));
    expect_both_told(kAnn, ResultReason::Finish);
    referee_.result_ack(kAnn, {referee_.battle()});
    // Counted after Ann's ack and before the tick, so any difference comes from that one tick.
    const std::size_t ann_told = told_[kAnn].size(), bob_told = told_[kBob].size();
    referee_.tick(now_ + 1.0);
    EXPECT_EQ(told_[kAnn].size(), ann_told) << "an acknowledged result is not repeated";
    EXPECT_GT(told_[kBob].size(), bob_told) << "an unacknowledged result is repeated";
    EXPECT_EQ(stats_.battles_decided, 1u);
}

TEST_F(Referee, AStalledWinnersLateReportStillWinsOverAnEarlierArrivingLaterFinish) {
    // Ann crosses first but her program stalls before it reports; Bob crosses later and reports
    // first. Ann's states stop at the line, so Bob's report waits; hers arrives and wins.
    start_race();
    // At 50 a gap of 0.05 s leaves Ann's last state about 2.5 or more short of the line: close
    // enough that she may have crossed unseen.
    drive(kAnn, 50.0f, at_line(50.0f) - 0.05);
    drive(kBob, 45.0f, at_line(45.0f));
    now_ = at_line(45.0f) + 0.05;
    ASSERT_TRUE(finish(kBob, at_line(45.0f), rules_.finish_z));
    referee_.tick(now_ + 1.0);
    EXPECT_FALSE(referee_.over()) << "Bob was given the win while Ann may have been over the line first";
    now_ += 2.0;
    // Her report carries the earlier crossing time though it arrives last. No tick follows, so the
    // report itself has to bring the decision.
    ASSERT_TRUE(finish(kAnn, at_line(50.0f), rules_.finish_z));
    expect_both_told(kAnn, ResultReason::Finish);
}

TEST_F(Referee, FinishReportsThatDoNotFitTheStatesAreRefused) {
    start_race();
    const double t = at_line(50.0f);
    // Each case breaks one thing. At 20 the car has covered only 40% of the way when the report
    // claims the line; at 400 it is 200 along after half a second. Two seconds early at 50 means
    // 100 short, so there the report agrees with the states and only the line is missing. The last
    // case claims a time 4.95 s after its arrival.
    const struct {
        const char* name;
        // Held as a function because the states must go to the fresh referee, which takes the
        // place of referee_ only inside the loop.
        std::function<void()> states;
        double time;
        float z;
    } cases[] = {
        {"no states at all", [] {}, t, rules_.finish_z},
        {"states far behind the line", [&] { drive(kAnn, 20.0f, t); }, t, rules_.finish_z},
        {"faster than any car", [&] { drive(kAnn, 400.0f, referee_.go_time() + 0.5); }, referee_.go_time() + 1.5,
         rules_.finish_z},
        {"short of the line", [&] { drive(kAnn, 50.0f, t - 2.0); }, t - 2.0, rules_.finish_z - 100.0f},
        {"from the future", [&] { drive(kAnn, 50.0f, t); }, t + 5.0, rules_.finish_z},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rooms::RefereeStats stats;
        BattleReferee fresh(rules_, stats, [](std::uint16_t, const RefereeMessage&, bool) {});
        // drive() and finish() work on referee_, so the fresh one is swapped in to let them be
        // used unchanged. Its messages are discarded, which is why the acks below ask the referee
        // for the battle and start time.
        std::swap(referee_, fresh);
        referee_.member_joined(kAnn);
        referee_.member_joined(kBob);
        // The same 10.0 that now_ held when start_race() began, so GO falls at the same time and
        // `t`, worked out before the loop, still fits.
        referee_.car_made(kAnn, 10.0);
        referee_.car_made(kBob, 10.0);
        for (bool armed : {false, true})
            for (std::uint16_t actor : {kAnn, kBob})
                referee_.start_ack(actor, {referee_.battle(), referee_.start_time(), armed}, 10.0);
        c.states();
        now_ = t + 0.05;
        EXPECT_FALSE(finish(kAnn, c.time, c.z));
        EXPECT_EQ(stats.finishes_refused, 1u);
        EXPECT_FALSE(referee_.over());
        // Puts the fixture's own referee back before `stats` goes out of scope, since the fresh
        // one counts into it.
        std::swap(referee_, fresh);
    }
}

TEST_F(Referee, AnEmptyTankFirstEndsTheBattleWonByNobody) {
    start_race();
    drive(kAnn, 10.0f, referee_.go_time() + 20.0);
    drive(kBob, 10.0f, referee_.go_time() + 20.0);
    now_ = referee_.go_time() + 20.0;
    // Bob's states put him at 199 at the reported time, 19.9 s after GO at speed 10, and the
    // report says 200: a difference this small is accepted.
    ASSERT_TRUE(finish(kBob, now_ - 0.1, 200.0f, FinishKind::EmptyTank));
    expect_both_told(0, ResultReason::EmptyTank);
}

}  // namespace
