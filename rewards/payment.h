#pragma once
// One reward paid into the player's counters: gold, jewels or a pre-race item.
#include <string>

class Game_MGR;

struct Payment {
    enum class What { Gold, Jewel, Item };
    What what = What::Gold;
    int item = 0;  // the pre-race item (0 turbo, 1 nitro, 2 maximum speed, 3 fuel) when What::Item
    int amount = 0;

    static Payment Gold(int amount) { return {What::Gold, 0, amount}; }
    static Payment Jewel(int amount) { return {What::Jewel, 0, amount}; }
    static Payment Item(int item, int amount) { return {What::Item, item, amount}; }

    bool operator==(const Payment&) const = default;
};

// Adds the payment to its counter: gold and jewels through the Wallet (and its ledger), an
// item to the item's count; the caller saves.
void Pay(Game_MGR& game, const Payment& payment);

// For messages and the log, e.g. "1000 gold", "5 jewels", "1 x item 3".
std::string Describe(const Payment& payment);
