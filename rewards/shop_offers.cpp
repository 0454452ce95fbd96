/*
 * Holds the gold shop's price table and carries out a purchase: the input lock and index are
 * checked first, then the jewels are spent, and only then is the gold paid and the game saved.
 */
#include "rewards/shop_offers.h"

#include "core/game_mgr.h"
#include "core/input_lock.h"
#include "engine/runtime.h"
#include "rewards/payment.h"

// For example, 20 jewels at the base rate make 10000 gold; with the bonus of 1000 that is the
// 11000 listed.
const std::array<Gold_Offer, Shop_Offers::SLOT_MAX>& Shop_Offers::Gold_Offers() {
    // Base rate 500 gold a jewel; the bonus on top is the shop's display label.
    static const std::array<Gold_Offer, SLOT_MAX> offers{{
        {5000, 10, 0},
        {11000, 20, 1000},
        {29000, 50, 4000},
        {68000, 100, 18000},
        {140000, 200, 40000},
        {300000, 400, 100000},
    }};
    return offers;
}

Shop_Offers::Buy_Result Shop_Offers::Buy_Gold(Game_MGR& game, int index) {
    if (!game.runtime().service<Input_Lock>().Open()) return Buy_Result::Input_Locked;
    if (index < 0 || index >= SLOT_MAX) return Buy_Result::Unknown_Offer;
    const Gold_Offer& offer = Gold_Offers()[static_cast<std::size_t>(index)];
    if (game.runtime().service<Wallet>().Spend(Price::Jewel(offer.price)) != Spend_Result::Done)
        return Buy_Result::Short_Of_Jewels;
    Pay(game, Payment::Gold(offer.gold));
    game.Save();
    return Buy_Result::Bought;
}
