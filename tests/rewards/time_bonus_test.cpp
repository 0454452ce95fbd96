// The jewel shop's time bonus: ready on a first visit, ten hours between collections, its
// four-step cycle, a wait measured against the clock service (moved back and forward), and
// a broken "TB.json".
#include <gtest/gtest.h>

#include "rewards/time_bonus.h"
#include "rewards_fixture.h"

using rewards_test::Rewards_Test;

namespace {

class rewards_Time_Bonus : public Rewards_Test {
protected:
    // Looked up on every call, because each Start_At makes a new runtime and a reference kept from
    // before it would belong to the old run.
    Time_Bonus& Bonus() { return runtime().service<Time_Bonus>(); }
};

}  // namespace

TEST_F(rewards_Time_Bonus, AFirstVisitIsReadyWithTheFuelItem) {
    Start_At();
    EXPECT_TRUE(Bonus().CHK_Free()) << "no file yet: the top bar pulses";
    // Open creates the file, so the check for a missing file has to come before it.
    Bonus().Open();
    EXPECT_TRUE(Has_File(Time_Bonus::FILE_NAME));
    EXPECT_TRUE(Bonus().Ready());
    EXPECT_EQ(Bonus().Next_Payment(), Payment::Item(3, 1));
}

TEST_F(rewards_Time_Bonus, CollectingStartsTenHoursAndTheNextReward) {
    Game_MGR& game = Start_At();
    Bonus().Open();
    // Item 3 is the fuel item; its count is noted first, since the test relies only on the
    // difference.
    const int fuel = game.Get_Item(3);
    EXPECT_EQ(Bonus().Collect(game), Payment::Item(3, 1));
    EXPECT_EQ(game.Get_Item(3), fuel + 1);
    // The first collection already started the wait, so this one returns an empty result.
    EXPECT_FALSE(Bonus().Collect(game)) << "a second tap pays nothing";
    EXPECT_EQ(Time_Bonus::Countdown_Text(Bonus().Remaining()), "10:00:00");
    EXPECT_EQ(Bonus().Next_Payment(), Payment::Gold(1000));
    EXPECT_FALSE(Bonus().CHK_Free());

    Clock().advance(2.0);
    EXPECT_EQ(Time_Bonus::Countdown_Text(Bonus().Remaining()), "09:59:58");

    // Closed for more than ten hours: the next start shows the next reward ready.
    Game_MGR& later = Start_At(
        engine::LocalDateTime::from_calendar_seconds(rewards_test::START_DAY.calendar_seconds() + 10 * 3600 + 1));
    // Asked before Open, so the answer comes from the file the previous run saved, 36001 seconds
    // earlier by the clock and thus one second past the wait.
    EXPECT_TRUE(Bonus().CHK_Free());
    Bonus().Open();
    const int gold = later.Gold();
    EXPECT_EQ(Bonus().Collect(later), Payment::Gold(1000));
    EXPECT_EQ(later.Gold(), gold + 1000);
    // Two rewards have been collected, so the saved position is 2, the third step of the cycle
    // counted from 0.
    EXPECT_EQ(Save_Json(Time_Bonus::FILE_NAME)["m_Bonus"], 2);
}

TEST_F(rewards_Time_Bonus, TheClockMovedBackLengthensTheWaitAndForwardShortensIt) {
    Game_MGR& game = Start_At();
    Bonus().Open();
    Bonus().Collect(game);
    // The wait ends at a fixed clock time, so an hour back adds an hour: 36000 + 3600 seconds is
    // 11:00:00.
    Clock().advance(-3600.0);
    EXPECT_EQ(Time_Bonus::Countdown_Text(Bonus().Remaining()), "11:00:00");
    // Undoes the hour back and adds nine more, leaving 36000 - 32400 = 3600 seconds.
    Clock().advance(3600.0 + 9 * 3600.0);
    EXPECT_EQ(Time_Bonus::Countdown_Text(Bonus().Remaining()), "01:00:00");
    // Brings the clock exactly to the end of the wait, where 0 seconds left already counts as
    // ready.
    Clock().advance(3600.0);
    EXPECT_TRUE(Bonus().Ready());
}

TEST_F(rewards_Time_Bonus, TheCycleWrapsAfterFourRewards) {
    Game_MGR& game = Start_At();
    Bonus().Open();
    std::vector<Payment> paid;
    // Five collections for four rewards, so the last must equal the first.
    for (int i = 0; i < 5; ++i) {
        // The result is dereferenced directly, so every collection must pay. Advancing by exactly
        // the delay afterwards makes the next one ready.
        paid.push_back(*Bonus().Collect(game));
        Clock().advance(Time_Bonus::DELAY_SECONDS);
    }
    EXPECT_EQ(paid, (std::vector<Payment>{Payment::Item(3, 1), Payment::Gold(1000), Payment::Item(2, 1),
                                          Payment::Gold(2000), Payment::Item(3, 1)}));
}

TEST_F(rewards_Time_Bonus, ABrokenFileIsKeptAsideAndTheBonusStartsAfresh) {
    // Placed before the run starts, so that the start is what meets the unreadable file.
    Write_File(Time_Bonus::FILE_NAME, "e30=x");
    Start_At();
    EXPECT_FALSE(Bonus().CHK_Free()) << "a file that does not read is not a free bonus";
    // Counted before Open, so the old file is already set aside by the time a fresh one is
    // written.
    EXPECT_EQ(Kept_Aside(Time_Bonus::FILE_NAME), 1);
    Bonus().Open();
    EXPECT_TRUE(Bonus().Ready());
    EXPECT_EQ(Save_Json(Time_Bonus::FILE_NAME), (engine::Json{{"m_Seconds", 0.0}, {"m_Bonus", 0}}));
}
