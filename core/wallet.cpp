/*
 * Moves amounts in and out of a player record's masked counters and notes each change in a ledger.
 * Pay and Spend first check for an attached record and a non-negative amount, then change the
 * counter through Write and finish in Record. The static Read and Write bypass the ledger, so Paid
 * and Spent sum up only what went through Pay and Spend on this wallet.
 */
#include "core/wallet.h"

#include <algorithm>
#include <cstdint>

#include "core/game_data.h"
#include "engine/log.h"

namespace {

// Deduces constness from the record, so Read gets a const reference and Write a writable one from
// the same switch.
template <class Record>
auto& Stored(Record& record, Currency currency) {
    switch (currency) {
        case Currency::Jewel:
            return record.m_Jewel;
        case Currency::Star:
            return record.m_Star_Count;
        case Currency::Gold:
            break;
    }
    return record.m_Gold;
}

const char* Name(Currency currency) {
    switch (currency) {
        case Currency::Jewel:
            return "jewels";
        case Currency::Star:
            return "stars";
        case Currency::Gold:
            break;
    }
    return "gold";
}

Spend_Result Short_Of(Currency currency) {
    switch (currency) {
        case Currency::Jewel:
            return Spend_Result::Short_Of_Jewels;
        case Currency::Star:
            return Spend_Result::Short_Of_Stars;
        case Currency::Gold:
            break;
    }
    return Spend_Result::Short_Of_Gold;
}

}  // namespace

int Wallet::Counter_Add(int a, int b) {
    // Added in 64 bits, since two large ints could overflow before the clamp.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, COUNTER_CAP));
}

// XOR with the same mask undoes itself: 100 is stored as 56, and 56 reads as 100. A raw field of 0
// therefore reads as 92, not as an empty counter.
int Wallet::Read(const Game_Data& record, Currency currency) { return Stored(record, currency) ^ COUNTER_MASK; }

void Wallet::Write(Game_Data& record, Currency currency, int value) {
    const int held = std::clamp(value, 0, COUNTER_CAP);
    if (held != value)
        engine::log::warn("===>> {} of {} is outside 0 .. {}; held at {}", Name(currency), value, COUNTER_CAP, held);
    Stored(record, currency) = held ^ COUNTER_MASK;
}

void Wallet::Detach(const Game_Data& record) {
    // Compares addresses, so detaching a record the wallet has already left does not drop the
    // current one. The ledger stays.
    if (m_Record == &record) m_Record = nullptr;
}

int Wallet::Balance(Currency currency) const { return m_Record ? Read(*m_Record, currency) : 0; }

void Wallet::Pay(Currency currency, int amount) {
    if (!m_Record || amount < 0) {
        engine::log::error("===>> [WALLET] refused to pay {} {}: {}", amount, Name(currency),
                           m_Record ? "a payment cannot be negative" : "no player record is loaded");
        return;
    }
    const int before = Balance(currency);
    Write(*m_Record, currency, Counter_Add(before, amount));
    // Records what the counter really moved: paying 20 onto 999,999,990 enters 9.
    Record(currency, Balance(currency) - before);
}

Spend_Result Wallet::Spend(const Price& price) {
    if (!m_Record || price.amount < 0) {
        engine::log::error("===>> [WALLET] refused to spend {} {}: {}", price.amount, Name(price.currency),
                           m_Record ? "a price cannot be negative" : "no player record is loaded");
        return Short_Of(price.currency);
    }
    // Checked before the write, so a refusal leaves both counter and ledger untouched.
    if (!Covers(price)) return Short_Of(price.currency);
    Write(*m_Record, price.currency, Balance(price.currency) - price.amount);
    Record(price.currency, -price.amount);
    return Spend_Result::Done;
}

void Wallet::Record(Currency currency, int change) {
    // A free purchase succeeds but leaves no entry.
    if (change != 0) m_Ledger.push_back({currency, change});
}

long Wallet::Paid(Currency currency) const {
    long sum = 0;
    for (const Wallet_Entry& entry : m_Ledger)
        if (entry.currency == currency && entry.change > 0) sum += entry.change;
    return sum;
}

long Wallet::Spent(Currency currency) const {
    long sum = 0;
    for (const Wallet_Entry& entry : m_Ledger)
        if (entry.currency == currency && entry.change < 0) sum -= entry.change;
    return sum;
}
