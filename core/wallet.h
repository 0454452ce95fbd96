#pragma once
// Wallet: the one place where gold, jewels and stars change. Income goes in with Pay, every
// purchase goes out with Spend, which takes the price only when the balance covers it and
// says which currency was short otherwise, so each screen's shortage prompt follows from the
// answer. Counters saturate at 0 .. COUNTER_CAP. Every change is written to the ledger, which
// tests read to see what a run earned and spent.
//
// The counters stay where the save file keeps them, masked in the player record; the wallet
// works on the record it is attached to (Game_MGR attaches its own). A runtime service:
// runtime.service<Wallet>(); tests build one on a record of their own.
#include <vector>

struct Game_Data;

enum class Currency { Gold, Jewel, Star };

struct Price {
    Currency currency = Currency::Gold;
    int amount = 0;

    static Price Gold(int amount) { return {Currency::Gold, amount}; }
    static Price Jewel(int amount) { return {Currency::Jewel, amount}; }
    static Price Star(int amount) { return {Currency::Star, amount}; }
};

enum class Spend_Result { Done, Short_Of_Gold, Short_Of_Jewels, Short_Of_Stars };

// One change of a counter: positive for income, negative for a purchase.
struct Wallet_Entry {
    Currency currency = Currency::Gold;
    int change = 0;
    bool operator==(const Wallet_Entry&) const = default;
};

class Wallet {
public:
    // The one-byte mask of gold, jewels and stars in the save: a constant of the build, so no
    // settings file can change how every stored counter reads.
    static constexpr int COUNTER_MASK = 0x5C;
    // The highest value of a currency or counter: well below the int limit, so sums of a few
    // counters and rewards cannot overflow.
    static constexpr int COUNTER_CAP = 999'999'999;
    // a + b, held within 0 .. COUNTER_CAP instead of overflowing.
    static int Counter_Add(int a, int b);

    // The masked counters of a record, read and written without the ledger (loading, a new
    // player's start values). A value outside 0 .. COUNTER_CAP is held at the cap and logged.
    static int Read(const Game_Data& record, Currency currency);
    static void Write(Game_Data& record, Currency currency, int value);

    Wallet() = default;
    explicit Wallet(Game_Data& record) : m_Record(&record) {}
    void Attach(Game_Data& record) { m_Record = &record; }
    // A record that goes away leaves the wallet empty: it reads 0 and refuses every change.
    void Detach(const Game_Data& record);

    int Balance(Currency currency) const;
    bool Covers(const Price& price) const { return price.amount <= Balance(price.currency); }
    // Adds a non-negative amount (a negative one is refused and logged); the caller saves.
    void Pay(Currency currency, int amount);
    // Takes the price when the balance covers it (exactly enough is enough); the caller saves.
    Spend_Result Spend(const Price& price);

    const std::vector<Wallet_Entry>& Ledger() const { return m_Ledger; }
    // The sum of the ledger's incomes (Paid) or purchases (Spent, as a positive number) in a currency.
    long Paid(Currency currency) const;
    long Spent(Currency currency) const;

private:
    void Record(Currency currency, int change);

    Game_Data* m_Record = nullptr;
    std::vector<Wallet_Entry> m_Ledger;
};
