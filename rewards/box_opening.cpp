/*
 * The caller goes through the three functions in order: pay, deal the card types, then grant them
 * one at a time. Deal_Box does not look for a payment, so it must follow a Paid result. No state
 * is kept here between the calls; what lasts is in the player data, and the random source is the
 * caller's.
 */
#include "rewards/box_opening.h"

#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/runtime.h"

Box_Pay_Result Pay_For_Box(Game_MGR& game, const Random_Box_MGR& boxes, int Box) {
    Price price;
    if (Box == Random_Box_MGR::BOX_BIG)
        price = Price::Jewel(boxes.m_Need_Jewel);
    else if (Box == Random_Box_MGR::BOX_NORMAL)
        price = Price::Star(boxes.m_Need_Star);
    else
        return Box_Pay_Result::Unknown_Box;
    switch (game.runtime().service<Wallet>().Spend(price)) {
        case Spend_Result::Done:
            game.Save();
            return Box_Pay_Result::Paid;
        case Spend_Result::Short_Of_Jewels:
            return Box_Pay_Result::Short_Of_Jewels;
        // The price is in jewels or stars, and any result other than the two above is reported as
        // a lack of stars.
        default:
            return Box_Pay_Result::Short_Of_Stars;
    }
}

std::vector<RANDOM_REWARD_TYPE> Deal_Box(Game_MGR& game, const Random_Box_MGR& boxes, engine::Random& random, int Box) {
    // The number is drawn before the first-box test, so a deal takes it from the random source in
    // both cases.
    const int r = random.range(0, 100);
    // Fixed before the flag is set below, so marking the flag does not change this deal. A normal
    // box does not use the flag up.
    const bool first_big = Box == Random_Box_MGR::BOX_BIG && game.Get_Box_Once_Save() == 0;
    if (first_big) {
        game.Set_Box_Once_Save(1);
        game.Start_Once_Save();
    }
    engine::log::info("===>> Box_Drop : box {} draw {}{}", Box, r, first_big ? " (first big box)" : "");
    return boxes.Cards_For(Box, r, first_big);
}

namespace {

// Pays and saves by itself, so Grant_Card returns its card directly; going on to the shared Pay
// would pay the gold twice. The card is a new one, so car and skin stay -1.
Granted_Card Gold_Replacement(Game_MGR& game, const Random_Box_MGR& boxes) {
    Granted_Card card;
    card.type = RANDOM_REWARD_TYPE::GOLD;
    card.replaced = true;
    card.payment = Payment::Gold(boxes.m_None_Skin_Bonus);
    Pay(game, card.payment);
    game.Save();
    return card;
}

}  // namespace

Granted_Card Grant_Card(Game_MGR& game, const Random_Box_MGR& boxes, engine::Random& random, int Box,
                        RANDOM_REWARD_TYPE Card) {
    Granted_Card card;
    card.type = Card;
    switch (Card) {
        case RANDOM_REWARD_TYPE::GOLD:
            card.payment = Payment::Gold(boxes.Gold_Amount(Box, random.range(0, 2)));
            break;
        case RANDOM_REWARD_TYPE::JEWEL:
            card.payment = Payment::Jewel(boxes.Jewel_Amount(Box));
            break;
        case RANDOM_REWARD_TYPE::ITEM:
            card.payment = Payment::Item(random.range(0, Game_MGR::ITEM_TOTAL), 1);
            break;
        case RANDOM_REWARD_TYPE::SKIN_OLD: {
            game.Random_Old_Skin(card.car, card.skin);
            // A negative car or skin after the pick means that no skin was found.
            if (card.car < 0 || card.skin < 0) return Gold_Replacement(game, boxes);
            // Held by reference, so that the new level goes into the player's own data. A skin at
            // level 2 is reported as level 2 and new_level 3.
            Skin_Save_Info& levels = game.Get_Car_Skin_Data(card.car);
            card.level = levels.Get_Skin_Lv(card.skin);
            card.new_level = card.level + 1;
            levels.Set_Skin_Lv(card.skin, card.new_level);
            game.Skin_Save();
            return card;
        }
        case RANDOM_REWARD_TYPE::SKIN_NEW: {
            game.Random_New_Skin(card.car, card.skin);
            if (card.car < 0 || card.skin < 0) return Gold_Replacement(game, boxes);
            game.Set_Skin(card.car, card.skin, 1);
            // The level is read back after the skin is set, and both fields get it because a new
            // skin has no level-up to show.
            card.level = card.new_level = game.Get_Car_Skin_Data(card.car).Get_Skin_Lv(card.skin);
            game.Save();
            return card;
        }
    }
    // Gold, jewel and item cards end here; both skin cases have already saved and returned.
    Pay(game, card.payment);
    game.Save();
    return card;
}
