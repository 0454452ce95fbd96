// The race session's hand-offs and the input lock: a restart is not a new race, the lobby takes
// a race's result exactly once, every fifth exit asks for a full-screen advert, and the input
// opens again when its last token goes.
#include "core/race_session.h"

#include "core/input_lock.h"

#include <gtest/gtest.h>

namespace {

TEST(Race_Session, ARestartIsTheSameRaceAndTheNextStartANewOne) {
    Race_Session session;
    EXPECT_TRUE(session.Begin()) << "the first race";
    session.Ask_Restart();
    EXPECT_FALSE(session.Begin()) << "the restart of the race before";
    EXPECT_TRUE(session.Begin()) << "the restart is used up";
}

TEST(Race_Session, TheLobbyTakesTheResultOnce) {
    Race_Session session;
    session.Hand_Over_Reward(500);
    EXPECT_EQ(session.Take_Result(), std::nullopt) << "gold without a race shows nothing";
    EXPECT_EQ(session.Reward_Gold(), 0) << "and is gone";

    session.Begin();
    session.Hand_Over_Reward(1234);
    session.Hand_Over_Reward(2468);  // the advert paid it again
    EXPECT_EQ(session.Take_Result(), 2468);
    EXPECT_EQ(session.Take_Result(), std::nullopt);
    EXPECT_FALSE(session.Race_Came_Back());

    session.Begin();
    EXPECT_EQ(session.Take_Result(), 0) << "a race that paid nothing still came back";
}

TEST(Race_Session, EveryFifthExitIsDueAnAdvert) {
    Race_Session session;
    std::vector<bool> due;
    for (int exit = 0; exit < 11; ++exit) due.push_back(session.Count_Exit());
    EXPECT_EQ(due, (std::vector<bool>{false, false, false, false, true, false, false, false, false, true, false}));
    EXPECT_EQ(session.Exit_Count(), 1);
}

}  // namespace

namespace {

TEST(Input_Lock, TheInputOpensWhenTheLastTokenGoes) {
    Input_Lock lock;
    EXPECT_TRUE(lock.Open());
    Input_Lock::Token advert = lock.Hold();
    {
        const Input_Lock::Token other = lock.Hold();
        EXPECT_FALSE(lock.Open());
    }
    EXPECT_FALSE(lock.Open()) << "one token still holds it";
    Input_Lock::Token moved = std::move(advert);
    EXPECT_FALSE(advert.Held());
    EXPECT_TRUE(moved.Held());
    moved.Release();
    moved.Release();  // a second release changes nothing
    EXPECT_TRUE(lock.Open());
    EXPECT_EQ((Input_Lock::Token{}).Held(), false);
}

TEST(Input_Lock, ATokenMayOutliveItsLock) {
    Input_Lock::Token token;
    {
        Input_Lock lock;
        token = lock.Hold();
    }
    EXPECT_FALSE(token.Held());
    token.Release();  // nothing to release, nothing breaks
}

}  // namespace
