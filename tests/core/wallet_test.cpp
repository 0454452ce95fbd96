// The wallet on a record of its own: balances read through the save's mask, purchases that
// take exactly enough, shortages named by currency, saturating income and the ledger.
#include "core/wallet.h"

#include <gtest/gtest.h>

#include "core/game_data.h"

namespace {

// A player record with 1000 gold, 20 jewels and 50 stars.
Game_Data Filled() {
    Game_Data record;
    // Write stores the masked form that Balance and Read expect; a plain 1000 assigned to the
    // field would read back as another number.
    Wallet::Write(record, Currency::Gold, 1000);
    Wallet::Write(record, Currency::Jewel, 20);
    Wallet::Write(record, Currency::Star, 50);
    return record;
}

class Wallet_Test : public ::testing::Test {
protected:
    Game_Data record = Filled();
    // Members are built in the order they are declared, so the record has to stand above the
    // wallet, which works directly on it.
    Wallet wallet{record};
};

TEST_F(Wallet_Test, BalancesAreStoredMasked) {
    EXPECT_EQ(wallet.Balance(Currency::Gold), 1000);
    // Looks at the raw field, past the wallet, because a balance check alone would pass without a
    // mask too.
    EXPECT_EQ(record.m_Gold, 1000 ^ Wallet::COUNTER_MASK);
    EXPECT_EQ(record.m_Jewel, 20 ^ Wallet::COUNTER_MASK);
    EXPECT_EQ(record.m_Star_Count, 50 ^ Wallet::COUNTER_MASK);
}

struct Spend_Case {
    const char* name;
    Price price;
    Spend_Result result;
    // All three balances are listed so that a purchase taking from the wrong currency shows.
    int gold_after, jewel_after, stars_after;
};

TEST(Wallet_Spend, TakesThePriceOnlyWhenTheBalanceCoversIt) {
    // Each currency is tried where the balance just covers the price or falls short by one: 1000
    // gold pays 1000 but not 1001. A price of -5 is refused because subtracting it would add 5
    // gold.
    const Spend_Case cases[] = {
        {"exactly the gold", Price::Gold(1000), Spend_Result::Done, 0, 20, 50},
        {"one gold short", Price::Gold(1001), Spend_Result::Short_Of_Gold, 1000, 20, 50},
        {"exactly the jewels", Price::Jewel(20), Spend_Result::Done, 1000, 0, 50},
        {"one jewel short", Price::Jewel(21), Spend_Result::Short_Of_Jewels, 1000, 20, 50},
        {"stars", Price::Star(30), Spend_Result::Done, 1000, 20, 20},
        {"too few stars", Price::Star(51), Spend_Result::Short_Of_Stars, 1000, 20, 50},
        {"nothing", Price::Gold(0), Spend_Result::Done, 1000, 20, 50},
        {"a negative price pays nothing out", Price::Gold(-5), Spend_Result::Short_Of_Gold, 1000, 20, 50},
    };
    for (const Spend_Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each case, so that what one case spends is not missing in the next.
        Game_Data fresh = Filled();
        Wallet own(fresh);
        EXPECT_EQ(own.Spend(c.price), c.result);
        EXPECT_EQ(own.Balance(Currency::Gold), c.gold_after);
        EXPECT_EQ(own.Balance(Currency::Jewel), c.jewel_after);
        EXPECT_EQ(own.Balance(Currency::Star), c.stars_after);
        // The ledger gets an entry only when money moved: a price of 0 is Done but leaves nothing
        // behind.
        EXPECT_EQ(own.Ledger().empty(), c.result != Spend_Result::Done || c.price.amount == 0);
    }
}

TEST_F(Wallet_Test, IncomeSaturatesAtTheCapAndTheLedgerHoldsWhatReallyChanged) {
    // The wallet already holds 1000, so only COUNTER_CAP - 1000 fits, and that is the amount the
    // ledger records.
    wallet.Pay(Currency::Gold, Wallet::COUNTER_CAP);
    EXPECT_EQ(wallet.Balance(Currency::Gold), Wallet::COUNTER_CAP);
    wallet.Pay(Currency::Gold, 5);
    EXPECT_EQ(wallet.Balance(Currency::Gold), Wallet::COUNTER_CAP) << "held at the cap, no overflow";
    EXPECT_EQ(wallet.Paid(Currency::Gold), Wallet::COUNTER_CAP - 1000);
    EXPECT_EQ(wallet.Spend(Price::Gold(Wallet::COUNTER_CAP)), Spend_Result::Done);
    EXPECT_EQ(wallet.Balance(Currency::Gold), 0);
    // Spent gives a positive total although the entry itself is negative.
    EXPECT_EQ(wallet.Spent(Currency::Gold), Wallet::COUNTER_CAP);
    wallet.Pay(Currency::Jewel, -3);
    EXPECT_EQ(wallet.Balance(Currency::Jewel), 20) << "a negative payment is refused";
    const std::vector<Wallet_Entry> expected{{Currency::Gold, Wallet::COUNTER_CAP - 1000},
                                             {Currency::Gold, -Wallet::COUNTER_CAP}};
    // Two entries for four calls that were meant to pay or receive: the payment of 5 at the cap
    // and the one of -3 changed nothing and left no entry.
    EXPECT_EQ(wallet.Ledger(), expected);
}

TEST_F(Wallet_Test, AWalletWithoutARecordRefusesEverything) {
    wallet.Detach(record);
    EXPECT_EQ(wallet.Balance(Currency::Gold), 0);
    // With a record attached, a price of 0 is Done; without one even that is refused, so a caller
    // cannot take a missing record for a purchase.
    EXPECT_EQ(wallet.Spend(Price::Gold(0)), Spend_Result::Short_Of_Gold);
    wallet.Pay(Currency::Gold, 10);
    EXPECT_TRUE(wallet.Ledger().empty());
    // Read takes the record as an argument, so it still works after the wallet has let go of it.
    EXPECT_EQ(Wallet::Read(record, Currency::Gold), 1000) << "the record is untouched";
}

TEST(Wallet_Write, AValueOutsideTheRangeIsHeldAtItsEdge) {
    Game_Data record;
    // The value is held before it is masked: -7 is stored as a masked 0, not as a masked -7.
    Wallet::Write(record, Currency::Gold, -7);
    EXPECT_EQ(Wallet::Read(record, Currency::Gold), 0);
    Wallet::Write(record, Currency::Jewel, 2'000'000'000);
    EXPECT_EQ(Wallet::Read(record, Currency::Jewel), Wallet::COUNTER_CAP);
}

}  // namespace
