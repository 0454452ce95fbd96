// The first-race bonus per car, the star card's cycle and its second payment, and the review
// prompt that opens at the fourth first-race bonus.
#include <gtest/gtest.h>

#include "core/save_codec.h"
#include "rewards/first_race_bonus.h"
#include "rewards/review_prompt.h"
#include "rewards/star_card.h"
#include "rewards_fixture.h"

using rewards_test::Rewards_Test;

namespace {

// Bonus() asks the current runtime, so a test that starts again reads the record as the new run
// loaded it from disk.
class rewards_First_Race_Bonus : public Rewards_Test {
protected:
    First_Race_Bonus& Bonus() { return runtime().service<First_Race_Bonus>(); }
};

class rewards_Star_Card : public Rewards_Test {
protected:
    Star_Card& Card() { return runtime().service<Star_Card>(); }
};

}  // namespace

TEST_F(rewards_First_Race_Bonus, EachCarPaysOnceWithTheNextCarsPrice) {
    struct Case {
        int car;
        int priced_car;  // whose price the gold comes from
    };
    // The bonus uses the price of the car after the one raced, but car 8 uses its own price. The
    // three passes share one data folder, which works because each car has its own paid mark.
    for (const Case c : {Case{0, 1}, Case{3, 4}, Case{8, 8}}) {
        Game_MGR& game = Start_At();
        game.Select_Car(c.car);
        const int gold = game.Gold(), jewel = game.Jewel();
        // The cast drops the fraction, as a price of 12 would give 4.8 and pay 4. The expectation
        // has to round the same way as the bonus.
        const int expected_gold = static_cast<int>(game.Car_Price(c.priced_car) * 0.4);

        // Due only reports. The balances were read before it, and the sums checked after Pay leave
        // no room for a payment made here.
        const auto due = Bonus().Due(game);
        ASSERT_TRUE(due) << "car " << c.car;
        EXPECT_EQ(due->gold, expected_gold);
        EXPECT_EQ(due->jewel, 30);
        ASSERT_TRUE(Bonus().Pay(game));
        EXPECT_EQ(game.Gold(), gold + expected_gold);
        EXPECT_EQ(game.Jewel(), jewel + 30);
        EXPECT_EQ(Save_Json(First_Race_Bonus::FILE_NAME)["m_Car_" + std::to_string(c.car)], 1);

        EXPECT_FALSE(Bonus().Pay(game)) << "a second close pays nothing";
        Game_MGR& again = Start_At();
        again.Select_Car(c.car);
        EXPECT_FALSE(Bonus().Due(again)) << "nor does a second race with the same car";
        EXPECT_EQ(again.Gold(), gold + expected_gold);
    }
}

TEST_F(rewards_First_Race_Bonus, ABrokenFileKeepsThePaidCarsHeldThisRun) {
    Game_MGR& game = Start_At();
    // No car is selected in this test, so the run's default, car 0, is the one paid.
    ASSERT_TRUE(Bonus().Pay(game));
    Write_File(First_Race_Bonus::FILE_NAME, "");  // broken after it was read
    // The backup has to go as well, or the record could be restored from it and the test would not
    // show that the copy in memory is what counts.
    std::filesystem::remove(File(Save_Codec::Backup_Name(First_Race_Bonus::FILE_NAME)));
    EXPECT_FALSE(Bonus().Due(game)) << "car 0 stays paid from the record held";
    EXPECT_EQ(Kept_Aside(First_Race_Bonus::FILE_NAME), 1);
}

TEST_F(rewards_Star_Card, BelowFiftyStarsOnlyShowsProgress) {
    Game_MGR& game = Start_At();
    ASSERT_FALSE(Has_File(Star_Card::FILE_NAME));
    // One star under the price of 50, the nearest value that must not pay.
    game.Star_Count(49);
    const Star_Card::Opening opening = Card().Open(game);
    EXPECT_FALSE(opening.paid);
    EXPECT_EQ(opening.stars, 49);
    EXPECT_EQ(game.Star_Count(), 49);
    EXPECT_EQ(Save_Json(Star_Card::FILE_NAME), (engine::Json{{"m_Select_Index", 0}})) << "written on first open";
}

TEST_F(rewards_Star_Card, TheCyclePaysEachStepAndMovesOnWithATap) {
    Game_MGR& game = Start_At();
    const int gold = game.Gold(), jewel = game.Jewel(), turbo = game.Get_Item(0), nitro = game.Get_Item(1);
    game.Star_Count(120);
    const Star_Card::Opening first = Card().Open(game);
    ASSERT_TRUE(first.paid);
    EXPECT_EQ(first.payment, Payment::Item(0, 1));
    // An opening takes the price once, 120 - 50 = 70, although 70 stars would cover another
    // payment.
    EXPECT_EQ(game.Star_Count(), 70);
    Card().Close(/*By_Tap=*/true);

    // The cycle has four steps: item 0, gold, jewels, item 1. The opening above took the first, so
    // the fifth payment overall, last in this list, is item 0 again.
    const std::vector<Payment> rest{Payment::Gold(3000), Payment::Jewel(5), Payment::Item(1, 1), Payment::Item(0, 1)};
    for (const Payment& expected : rest) {
        game.Star_Count(50);
        const Star_Card::Opening opening = Card().Open(game);
        ASSERT_TRUE(opening.paid);
        EXPECT_EQ(opening.payment, expected);
        EXPECT_EQ(game.Star_Count(), 0) << "exactly enough stars";
        Card().Close(true);
    }
    EXPECT_EQ(game.Gold(), gold + 3000);
    EXPECT_EQ(game.Jewel(), jewel + 5);
    EXPECT_EQ(game.Get_Item(0), turbo + 2);
    EXPECT_EQ(game.Get_Item(1), nitro + 1);
    // Five closes by tap moved the index 0, 1, 2, 3, 0, 1. That also explains the two turbo items
    // counted above.
    EXPECT_EQ(Save_Json(Star_Card::FILE_NAME)["m_Select_Index"], 1);
}

TEST_F(rewards_Star_Card, TheEscapeKeyKeepsTheStepAndTheAdvertPaysOnceMore) {
    Game_MGR& game = Start_At();
    // Enough for two openings at 50 each, so the second one can pay without more stars being set.
    game.Star_Count(100);
    Card().Open(game);
    Card().Close(/*By_Tap=*/false);
    EXPECT_EQ(Save_Json(Star_Card::FILE_NAME)["m_Select_Index"], 0);

    // Read after the first opening, so the rise of 2 checked below is one item from the second
    // opening and one from the advert.
    const int turbo = game.Get_Item(0);
    const Star_Card::Opening again = Card().Open(game);
    EXPECT_EQ(again.payment, Payment::Item(0, 1)) << "the same kind again";
    EXPECT_TRUE(Card().Pay_Again(game));
    EXPECT_FALSE(Card().Pay_Again(game)) << "an advert result arriving twice pays once";
    EXPECT_EQ(game.Get_Item(0), turbo + 2);
    // The total belongs to the current opening: its own item and the doubled one. The item paid by
    // the opening before is not in it.
    EXPECT_EQ(Card().Total_Paid(), 2);
    Card().Close(true);
    EXPECT_FALSE(Card().Pay_Again(game)) << "nothing to double once closed";
}

TEST_F(Rewards_Test, TheReviewPromptOpensOnceAtTheFourthEvaluation) {
    Start_At();
    std::vector<bool> shown;
    // The calls stand for six first-race bonuses in one run. The prompt opens at the fourth and
    // stays shut for the fifth and sixth.
    for (int i = 0; i < 6; ++i) shown.push_back(Review_Prompt::CHK_Visible(runtime()));
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, false, false}));
    Start_At();
    EXPECT_FALSE(Review_Prompt::CHK_Visible(runtime())) << "never again after a restart";
    // The count goes on after the prompt was shown and across the restart: 6 + 1 = 7. What keeps
    // the prompt shut is m_Review_Done, not the count.
    EXPECT_EQ(Save_Json(Review_Prompt::FILE_NAME), (engine::Json{{"m_Review_CHK", 7}, {"m_Review_Done", 1}}));
}
