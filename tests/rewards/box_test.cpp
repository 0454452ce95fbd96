// Star-card boxes: the lists dealt for each draw, the fixed first big box, paying with
// exactly enough, the shortages, skins levelled and won through the skin records, and the
// gold that replaces a skin card no skin can take.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "rewards/box_opening.h"
#include "rewards_fixture.h"

using rewards_test::Rewards_Test;

namespace {

using enum RANDOM_REWARD_TYPE;
using Cards = std::vector<RANDOM_REWARD_TYPE>;

// Tests of star-card boxes along the path a box takes: Pay_For_Box charges stars or jewels,
// Deal_Box draws a list of card types through Cards_For, and Grant_Card turns one type into a
// payment or a skin change. The steps are separate calls, so each test enters at the one it needs
// and sets balances, the once flag or skins directly beforehand. Draws come from the runtime's
// seeded generator, which is why tests of random results use many draws with tolerances or sets.
// Live state and saved JSON are both compared.
class rewards_Box : public Rewards_Test {
protected:
    // The base set-up has to run first, as Start_At works on what it prepares. Both pointers
    // belong to this start; a test that starts again must work with the new game and a new box
    // manager instead.
    void SetUp() override {
        Rewards_Test::SetUp();
        Game_MGR& game = Start_At();
        m_Game = &game;
        m_Boxes = &runtime().create_object("Boxes").add<Random_Box_MGR>();
    }
    // Every owned car's owned skins at the highest level, and every skin of them owned.
    void Max_Every_Skin(bool Own_All) {
        // Walks all cars, owned or not, and writes the level even where the skin is not owned.
        // With Own_All true, no skin is left to level or to win.
        for (int car = 0; car < Game_MGR::CAR_TOTAL; ++car)
            for (int skin = 0; skin < Game_MGR::SKIN_NORMAL_TOTAL; ++skin) {
                if (Own_All) m_Game->Set_Skin(car, skin, 1);
                m_Game->Get_Car_Skin_Data(car).Set_Skin_Lv(skin, Game_MGR::SKIN_LV_MAX);
            }
    }
    Game_MGR* m_Game = nullptr;
    Random_Box_MGR* m_Boxes = nullptr;
};

}  // namespace

TEST_F(rewards_Box, EachDrawDealsTheListOfItsOutcome) {
    struct Case {
        int box, r;
        bool first;
        Cards cards;
    };
    // For the normal box the draws sit on both ends of the bands 0-59, 60-89, 90-98 and 99, so a
    // limit shifted by one fails. With first set, draws 0 and 60 give the same list, which shows
    // that the draw no longer matters; draw 0 without it deals only four cards.
    const std::vector<Case> cases{
        {Random_Box_MGR::BOX_NORMAL, 0, false, {GOLD, ITEM}},
        {Random_Box_MGR::BOX_NORMAL, 59, false, {GOLD, ITEM}},
        {Random_Box_MGR::BOX_NORMAL, 60, false, {GOLD, ITEM, JEWEL}},
        {Random_Box_MGR::BOX_NORMAL, 89, false, {GOLD, ITEM, JEWEL}},
        {Random_Box_MGR::BOX_NORMAL, 90, false, {SKIN_OLD}},
        {Random_Box_MGR::BOX_NORMAL, 98, false, {SKIN_OLD}},
        {Random_Box_MGR::BOX_NORMAL, 99, false, {SKIN_NEW}},
        {Random_Box_MGR::BOX_BIG, 0, false, {GOLD, ITEM, ITEM, SKIN_OLD}},
        {Random_Box_MGR::BOX_BIG, 50, false, {GOLD, ITEM, SKIN_OLD, SKIN_OLD}},
        {Random_Box_MGR::BOX_BIG, 85, false, {GOLD, ITEM, JEWEL, SKIN_OLD, SKIN_OLD}},
        {Random_Box_MGR::BOX_BIG, 95, false, {GOLD, ITEM, ITEM, SKIN_OLD, SKIN_NEW}},
        {Random_Box_MGR::BOX_BIG, 0, true, {GOLD, ITEM, ITEM, SKIN_OLD, SKIN_NEW}},
        {Random_Box_MGR::BOX_BIG, 60, true, {GOLD, ITEM, ITEM, SKIN_OLD, SKIN_NEW}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_Boxes->Cards_For(c.box, c.r, c.first), c.cards) << "box " << c.box << " draw " << c.r;
}

TEST_F(rewards_Box, SeededDrawsFollowTheWeights) {
    // 10 000 normal boxes from the run's seeded generator: the four lists come out at about
    // 60 / 30 / 9 / 1 per cent.
    std::map<std::size_t, int> by_length;
    std::map<RANDOM_REWARD_TYPE, int> single;
    // Marks the first big box as already opened, so the fixed list cannot play a part in the
    // counts.
    m_Game->Set_Box_Once_Save(1);
    for (int i = 0; i < 10000; ++i) {
        const Cards cards = Deal_Box(*m_Game, *m_Boxes, runtime().random(), Random_Box_MGR::BOX_NORMAL);
        ++by_length[cards.size()];
        // Both one-card lists have length 1, so length alone cannot tell an old skin from a new
        // one; the card itself is counted as well.
        if (cards.size() == 1) ++single[cards[0]];
    }
    // The tolerances are about four to five standard deviations wide. For 6000 of 10000 the
    // deviation is about 49, so 250 leaves ample room while a clearly changed weight still fails.
    EXPECT_NEAR(by_length[2], 6000, 250);
    EXPECT_NEAR(by_length[3], 3000, 250);
    EXPECT_NEAR(single[SKIN_OLD], 900, 120);
    EXPECT_NEAR(single[SKIN_NEW], 100, 50);
}

TEST_F(rewards_Box, TheFirstBigBoxIsFixedAndMarkedBeforeItDeals) {
    // The fixed list depends on this flag being 0, so a fresh game must start that way.
    ASSERT_EQ(m_Game->Get_Box_Once_Save(), 0);
    EXPECT_EQ(Deal_Box(*m_Game, *m_Boxes, runtime().random(), Random_Box_MGR::BOX_BIG),
              (Cards{GOLD, ITEM, ITEM, SKIN_OLD, SKIN_NEW}));
    EXPECT_EQ(Save_Json("ONC.json")["m_Once"], 1) << "the once flag is saved with the first big box";

    // After a restart the flag holds: later big boxes draw from the table.
    Game_MGR& again = Start_At();
    // The box manager is created anew for the second start, and the flag is not set by hand, so it
    // can only come from the save.
    Random_Box_MGR& boxes = runtime().create_object("Boxes").add<Random_Box_MGR>();
    std::map<std::size_t, int> lengths;
    for (int i = 0; i < 400; ++i) ++lengths[Deal_Box(again, boxes, runtime().random(), Random_Box_MGR::BOX_BIG).size()];
    // Draws 0-84 deal four cards, so about 340 of 400 are expected here and about 60 with five. If
    // the fixed list were dealt every time, no four-card list would appear at all.
    EXPECT_GT(lengths[4], 250) << "the table's four-card lists (85 per cent) dominate";
    EXPECT_GT(lengths[5], 20);
}

TEST_F(rewards_Box, ExactlyEnoughPaysAndLessChargesNothing) {
    m_Game->Star_Count(m_Boxes->m_Need_Star);
    // One jewel below the price, the closest amount that must still be refused.
    m_Game->Jewel(m_Boxes->m_Need_Jewel - 1);
    EXPECT_EQ(Pay_For_Box(*m_Game, *m_Boxes, Random_Box_MGR::BOX_BIG), Box_Pay_Result::Short_Of_Jewels);
    EXPECT_EQ(m_Game->Jewel(), m_Boxes->m_Need_Jewel - 1);

    // The stars were set to the exact price before the refused big box, so this success also shows
    // that the refusal took no stars.
    EXPECT_EQ(Pay_For_Box(*m_Game, *m_Boxes, Random_Box_MGR::BOX_NORMAL), Box_Pay_Result::Paid);
    EXPECT_EQ(m_Game->Star_Count(), 0);
    EXPECT_EQ(Save_Json("GD.json")["m_Star_Count"], 0 ^ Game_MGR::COUNTER_MASK) << "paying is saved at once";
    EXPECT_EQ(Pay_For_Box(*m_Game, *m_Boxes, Random_Box_MGR::BOX_NORMAL), Box_Pay_Result::Short_Of_Stars);

    m_Game->Jewel(m_Boxes->m_Need_Jewel);
    EXPECT_EQ(Pay_For_Box(*m_Game, *m_Boxes, Random_Box_MGR::BOX_BIG), Box_Pay_Result::Paid);
    EXPECT_EQ(m_Game->Jewel(), 0);
    // Both balances are 0 by now, yet the result names the unknown box rather than a shortage.
    EXPECT_EQ(Pay_For_Box(*m_Game, *m_Boxes, 2), Box_Pay_Result::Unknown_Box);
}

TEST_F(rewards_Box, CurrencyAndItemCardsPayTheBoxAmounts) {
    const int gold = m_Game->Gold(), jewel = m_Game->Jewel();
    std::map<int, int> gold_amounts;
    // Repeated so that both possible amounts turn up; each pass also ties the rise in the balance
    // to the amount the card reports.
    for (int i = 0; i < 40; ++i) {
        const int before = m_Game->Gold();
        const Granted_Card card = Grant_Card(*m_Game, *m_Boxes, runtime().random(), Random_Box_MGR::BOX_BIG, GOLD);
        EXPECT_EQ(m_Game->Gold() - before, card.payment.amount);
        ++gold_amounts[card.payment.amount];
    }
    // Two distinct amounts, both of them named on the next line, means that no third amount was
    // paid.
    EXPECT_EQ(gold_amounts.size(), 2u);
    EXPECT_TRUE(gold_amounts.count(8000) && gold_amounts.count(12000));
    EXPECT_GT(m_Game->Gold(), gold);

    const Granted_Card jewels = Grant_Card(*m_Game, *m_Boxes, runtime().random(), Random_Box_MGR::BOX_NORMAL, JEWEL);
    // The starting figure was read before the forty gold cards, so this also shows that they left
    // the jewels alone.
    EXPECT_EQ(m_Game->Jewel(), jewel + 5);
    EXPECT_EQ(jewels.payment, Payment::Jewel(5));

    const Granted_Card item = Grant_Card(*m_Game, *m_Boxes, runtime().random(), Random_Box_MGR::BOX_NORMAL, ITEM);
    // Stops the test if the card is no item, since the item number below is only meaningful for
    // that kind of payment.
    ASSERT_EQ(item.payment.what, Payment::What::Item);
    EXPECT_EQ(m_Game->Get_Item(item.payment.item), 2) << "every item starts at 1";
    EXPECT_EQ(Save_Json("GD.json")["m_Jewel"], (jewel + 5) ^ Game_MGR::COUNTER_MASK) << "each card is saved";
}

TEST_F(rewards_Box, SkinCardsLevelAndWinSkinsOfOwnedCars) {
    // Read before the card is granted, as the grant raises the level in place.
    const int start_level = m_Game->Get_Car_Skin_Data(0).Get_Skin_Lv(0);
    const Granted_Card up = Grant_Card(*m_Game, *m_Boxes, runtime().random(), Random_Box_MGR::BOX_BIG, SKIN_OLD);
    // A replaced card pays gold instead, so the car, skin and level checks below would have no
    // meaning.
    ASSERT_FALSE(up.replaced);
    EXPECT_EQ(up.car, 0) << "the only owned car";
    EXPECT_EQ(up.skin, 0) << "its only owned skin";
    EXPECT_EQ(up.level, start_level);
    EXPECT_EQ(up.new_level, start_level + 1);
    EXPECT_EQ(Save_Json("SS.json")["m_SSI_0"]["m_Skin_Lv_0"], start_level + 1) << "the level is saved at once";

    const Granted_Card won = Grant_Card(*m_Game, *m_Boxes, runtime().random(), Random_Box_MGR::BOX_BIG, SKIN_NEW);
    ASSERT_FALSE(won.replaced);
    EXPECT_EQ(won.car, 0);
    // Skin 0 is already owned, so a newly won one must have a higher number.
    EXPECT_GE(won.skin, 1);
    EXPECT_EQ(m_Game->Get_Skin(0, won.skin), 1);
    // The owned mark is saved as a plain 1, unlike the gold and jewel counters, which are masked.
    EXPECT_EQ(Save_Json("GD.json")["m_CSI_0"]["m_Skin_" + std::to_string(won.skin)], 1);
}

TEST_F(rewards_Box, SkinCardsNoSkinCanTakePayTheReplacementGold) {
    // Top levels leave nothing for SKIN_OLD, and full ownership leaves nothing for SKIN_NEW, so
    // both kinds fall through to gold.
    Max_Every_Skin(/*Own_All=*/true);
    for (RANDOM_REWARD_TYPE kind : {SKIN_OLD, SKIN_NEW}) {
        const int before = m_Game->Gold();
        const Granted_Card card = Grant_Card(*m_Game, *m_Boxes, runtime().random(), Random_Box_MGR::BOX_NORMAL, kind);
        EXPECT_TRUE(card.replaced);
        // The card reports the type it became, not the skin type that was asked for.
        EXPECT_EQ(card.type, GOLD);
        EXPECT_EQ(card.payment, Payment::Gold(10000));
        EXPECT_EQ(m_Game->Gold(), before + 10000);
    }
}

// The amounts as the box table gives them (a normal box's gold card pays 1000 or 2000, a big
// box's 8000 or 12000; their jewel cards 5 and 8), written here rather than read from the
// box manager so that a changed amount fails.
TEST_F(rewards_Box, EachBoxPaysTheAmountsOfTheBoxTable) {
    const struct {
        int box;
        std::set<int> gold;
        int jewels;
    } table[] = {{Random_Box_MGR::BOX_NORMAL, {1000, 2000}, 5}, {Random_Box_MGR::BOX_BIG, {8000, 12000}, 8}};
    for (const auto& row : table) {
        // Adds the box number to a failure message, as both rows run through the same checks.
        SCOPED_TRACE(row.box);
        std::set<int> paid;
        for (int i = 0; i < 60; ++i)
            paid.insert(Grant_Card(*m_Game, *m_Boxes, runtime().random(), row.box, GOLD).payment.amount);
        // Comparing whole sets fails on a missing amount as well as on an unexpected one; repeats
        // among the 60 draws collapse.
        EXPECT_EQ(paid, row.gold);
        EXPECT_EQ(Grant_Card(*m_Game, *m_Boxes, runtime().random(), row.box, JEWEL).payment,
                  Payment::Jewel(row.jewels));
    }
    // A normal box costs 100 stars, a big one 60 jewels.
    m_Game->Star_Count(99);
    // Any refusal passes here; which shortage is reported is checked in the test of exact payment.
    EXPECT_NE(Pay_For_Box(*m_Game, *m_Boxes, Random_Box_MGR::BOX_NORMAL), Box_Pay_Result::Paid);
    m_Game->Star_Count(100);
    EXPECT_EQ(Pay_For_Box(*m_Game, *m_Boxes, Random_Box_MGR::BOX_NORMAL), Box_Pay_Result::Paid);
    // The same pair of steps for jewels: 59 is refused, then exactly 60 is accepted.
    m_Game->Jewel(59);
    EXPECT_NE(Pay_For_Box(*m_Game, *m_Boxes, Random_Box_MGR::BOX_BIG), Box_Pay_Result::Paid);
    m_Game->Jewel(60);
    EXPECT_EQ(Pay_For_Box(*m_Game, *m_Boxes, Random_Box_MGR::BOX_BIG), Box_Pay_Result::Paid);
}
