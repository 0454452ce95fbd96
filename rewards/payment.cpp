/*
 * Credits a reward to the player and puts the same reward into words. Pay reads the present
 * balance, stores what Counter_Add returns for the sum and notes gold and jewels in the run's
 * ledger; Describe touches neither.
 */
#include "rewards/payment.h"

#include <fmt/format.h>

#include "core/game_mgr.h"
#include "engine/runtime.h"

void Pay(Game_MGR& game, const Payment& payment) {
    Reward_Ledger& ledger = game.runtime().service<Reward_Ledger>();
    switch (payment.what) {
        case Payment::What::Gold:
            game.Gold(Game_MGR::Counter_Add(game.Gold(), payment.amount));
            ledger.gold += payment.amount;
            break;
        case Payment::What::Jewel:
            game.Jewel(Game_MGR::Counter_Add(game.Jewel(), payment.amount));
            ledger.jewel += payment.amount;
            break;
        case Payment::What::Item:
            // The ledger has no field for items, so an item payment leaves it as it was.
            game.Set_Item(payment.item, Game_MGR::Counter_Add(game.Get_Item(payment.item), payment.amount));
            break;
    }
}

std::string Describe(const Payment& payment) {
    switch (payment.what) {
        case Payment::What::Gold:
            return fmt::format("{} gold", payment.amount);
        case Payment::What::Jewel:
            return fmt::format("{} jewels", payment.amount);
        case Payment::What::Item:
            return fmt::format("{} x item {}", payment.amount, payment.item);
    }
    // Reached only by a value outside the enum, as the three cases return by themselves.
    return {};
}
