/*
 * Turns a Payment into a change of the player's counters, or into words. Pay sends gold and jewels
 * through the Wallet service and writes items directly to the game. It does not save, so a caller
 * has to call Save afterwards.
 */
#include "rewards/payment.h"

#include <fmt/format.h>

#include "core/game_mgr.h"
#include "engine/runtime.h"

void Pay(Game_MGR& game, const Payment& payment) {
    Wallet& wallet = game.runtime().service<Wallet>();
    switch (payment.what) {
        case Payment::What::Gold:
            wallet.Pay(Currency::Gold, payment.amount);
            break;
        case Payment::What::Jewel:
            wallet.Pay(Currency::Jewel, payment.amount);
            break;
        case Payment::What::Item:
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
    // Reached only when `what` holds none of the enumerators.
    return {};
}
