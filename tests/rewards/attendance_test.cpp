// Attendance: the first start without "AD.json", collecting (with and without the advert's
// double), the seven-day track and its wrap, one check per run, the clock moved forward and
// back, and a broken file kept aside.
#include <gtest/gtest.h>

#include "rewards/attendance.h"
#include "rewards_fixture.h"

using rewards_test::Rewards_Test;
using rewards_test::START_DAY;

namespace {

// Tests of the daily reward track, each driving it through simulated starts of the game. The order
// of calls matters: Start_At begins a run on a given date, CHK_Attand works out whether that date
// may be collected, and Collect then pays the current slot and moves the track on. Saved files
// carry the track from one start to the next, so a repeated Start_At plays the part of a restart.
// Checks compare the returned payment, the live balances and the saved JSON.
class rewards_Attendance : public Rewards_Test {
protected:
    Attendance& Book() { return runtime().service<Attendance>(); }
};

// Shifts a date by whole days of 86400 seconds through calendar seconds; days may be negative, so
// -1 gives the day before.
engine::LocalDateTime Days_After(const engine::LocalDateTime& day, int days) {
    return engine::LocalDateTime::from_calendar_seconds(day.calendar_seconds() + days * 86400.0);
}

}  // namespace

TEST_F(rewards_Attendance, AFirstStartPaysSlotZeroAndWritesTheNextDay) {
    Game_MGR& game = Start_At();
    ASSERT_FALSE(Has_File(Attendance::FILE_NAME));
    EXPECT_EQ(Book().CHK_Attand(), Attendance::COLLECTABLE);
    EXPECT_EQ(Book().Day_Index(), 0);
    // Read after the check and before collecting, so the difference is the collection's alone.
    const int gold = game.Gold();

    const auto paid = Book().Collect(game, 1);
    ASSERT_TRUE(paid);
    EXPECT_EQ(*paid, Payment::Gold(1000));
    EXPECT_EQ(game.Gold(), gold + 1000);
    // The file holds the counter XORed with COUNTER_MASK, so the expected value needs the same
    // mask.
    EXPECT_EQ(Save_Json("GD.json")["m_Gold"], (gold + 1000) ^ Game_MGR::COUNTER_MASK);
    // Compares the whole object, so an extra or missing field fails too. The saved index is the
    // slot to pay next (1), not the one just paid (0).
    EXPECT_EQ(Save_Json(Attendance::FILE_NAME),
              (engine::Json{{"m_Year", 2026}, {"m_Month", 12}, {"m_Day", 25}, {"m_Day_Index", 1}}));

    EXPECT_FALSE(Book().Collect(game, 1)) << "a second tap pays nothing";
    EXPECT_EQ(game.Gold(), gold + 1000);
    EXPECT_EQ(Book().CHK_Attand(), Attendance::COLLECTED);
}

TEST_F(rewards_Attendance, TheAdvertDoublesTheSlotAndJewelDaysPayJewels) {
    Game_MGR& game = Start_At();
    Book().CHK_Attand();
    // Moves the track to slot 1; without this collection the next start would still offer slot 0,
    // which is gold.
    Book().Collect(game, 1);
    Game_MGR& next_day = Start_At(Days_After(START_DAY, 1));
    ASSERT_EQ(Book().CHK_Attand(), Attendance::COLLECTABLE);
    const int jewel = next_day.Jewel();
    EXPECT_EQ(Book().Collect(next_day, 2), Payment::Jewel(10)) << "day 2 pays 5 jewels, doubled";
    EXPECT_EQ(next_day.Jewel(), jewel + 10);
}

TEST_F(rewards_Attendance, TheSeventhDayWrapsToTheFirst) {
    Game_MGR& game = Start_At();
    Book().CHK_Attand();
    int total_jewels = 0;
    for (int day = 0; day < Attendance::DAY_TOTAL; ++day) {
        // Day 0 reuses the run already started above. Its check is the second in that run and must
        // still say COLLECTABLE, because nothing has been collected yet.
        Game_MGR& run = day == 0 ? game : Start_At(Days_After(START_DAY, day));
        ASSERT_EQ(Book().CHK_Attand(), Attendance::COLLECTABLE) << "day " << day;
        EXPECT_EQ(Book().Day_Index(), day);
        const auto paid = Book().Collect(run, 1);
        ASSERT_TRUE(paid);
        EXPECT_EQ(*paid, Attendance::Day_Slots()[static_cast<std::size_t>(day)]);
        if (paid->what == Payment::What::Jewel) total_jewels += paid->amount;
    }
    // The jewel slots add up to 5 + 10 + 15 + 30 = 60.
    EXPECT_EQ(total_jewels, 60);
    // Paying slot 6 stores 0 rather than 7, so the index stays inside the track.
    EXPECT_EQ(Save_Json(Attendance::FILE_NAME)["m_Day_Index"], 0);
}

TEST_F(rewards_Attendance, ADayIsCheckedOncePerRun) {
    Game_MGR& game = Start_At();
    Book().CHK_Attand();
    Book().Collect(game, 1);
    Clock().advance(86400.0);  // midnight passes while the game runs
    EXPECT_EQ(Book().CHK_Attand(), Attendance::COLLECTED);
    Start_At(Days_After(START_DAY, 1));
    EXPECT_EQ(Book().CHK_Attand(), Attendance::COLLECTABLE) << "noticed at the next start";
}

TEST_F(rewards_Attendance, TheClockMovedBackPaysNothingAgainAndAMissedDayKeepsTheTrack) {
    Game_MGR& game = Start_At();
    Book().CHK_Attand();
    Book().Collect(game, 1);

    Start_At(Days_After(START_DAY, -1));
    EXPECT_EQ(Book().CHK_Attand(), Attendance::COLLECTED) << "an earlier day than the last collection pays nothing";
    Start_At(START_DAY);
    EXPECT_EQ(Book().CHK_Attand(), Attendance::COLLECTED);

    // Only slot 0 has been paid, so five days later the track offers slot 1, not slot 5.
    Start_At(Days_After(START_DAY, 5));  // four days missed
    EXPECT_EQ(Book().CHK_Attand(), Attendance::COLLECTABLE);
    EXPECT_EQ(Book().Day_Index(), 1) << "a missed day does not reset the track";
}

TEST_F(rewards_Attendance, ABrokenFileIsKeptAsideAndOffersNothingThisStart) {
    // Written before the start so that the run's check meets it; spaces and the exclamation mark
    // are outside the base64 alphabet.
    Write_File(Attendance::FILE_NAME, "not base64 at all!");
    Game_MGR& game = Start_At();
    EXPECT_EQ(Book().CHK_Attand(), Attendance::NOT_CHECKED);
    EXPECT_FALSE(Book().Collect(game, 1));
    EXPECT_EQ(Kept_Aside(Attendance::FILE_NAME), 1);

    Start_At();
    EXPECT_EQ(Book().CHK_Attand(), Attendance::COLLECTABLE) << "the next start begins a new track";
    EXPECT_EQ(Book().Day_Index(), 0);
}

// The seven days of the track as the daily reward shows them (gold on days 1, 3 and 5, jewels
// on the others), written here rather than read from the track so that a changed amount fails.
TEST_F(rewards_Attendance, TheWeekPaysTheAmountsOfTheTrack) {
    const Payment week[] = {Payment::Gold(1000), Payment::Jewel(5),  Payment::Gold(2000), Payment::Jewel(10),
                            Payment::Gold(3000), Payment::Jewel(15), Payment::Jewel(30)};
    for (int day = 0; day < Attendance::DAY_TOTAL; ++day) {
        Game_MGR& run = Start_At(Days_After(START_DAY, day));
        ASSERT_EQ(Book().CHK_Attand(), Attendance::COLLECTABLE) << "day " << day;
        const int gold = run.Gold(), jewels = run.Jewel();
        const auto paid = Book().Collect(run, 1);
        ASSERT_TRUE(paid);
        EXPECT_EQ(*paid, week[day]) << "day " << day + 1;
        // Only one currency changes per day, so the sum of both differences is the amount: day 2
        // gives 0 + 5.
        EXPECT_EQ(run.Gold() - gold + run.Jewel() - jewels, week[day].amount) << "day " << day + 1;
    }
}
