/*
 * Charges a price to the wallet and, when the balance is short, leads the player to the matching
 * shop. The result is returned in every case, so a caller must test for Done before granting
 * anything.
 */
#include "lobby/lobby_purchase.h"

#include "engine/runtime.h"
#include "lobby/lobby_sound.h"
#include "lobby/script_main.h"

SHOP_OFFER Shop_For(Spend_Result Result) {
    switch (Result) {
        case Spend_Result::Short_Of_Jewels:
            return SHOP_OFFER::JEWEL_SHOP;
        case Spend_Result::Short_Of_Gold:
            return SHOP_OFFER::GOLD_SHOP;
        case Spend_Result::Short_Of_Stars:
        case Spend_Result::Done:
            break;
    }
    return SHOP_OFFER::NONE;
}

Spend_Result Lobby_Charge(engine::Runtime& Runtime, Script_Main* Main, const Price& Cost, PP_TYPE Back,
                          CARPORT_STATE State) {
    const Spend_Result result = Runtime.service<Wallet>().Spend(Cost);
    if (result == Spend_Result::Done) return result;
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    // Without a controller, or with stars missing, there is only the button sound and no prompt.
    if (const SHOP_OFFER shop = Shop_For(result); Main && shop != SHOP_OFFER::NONE)
        Main->Move_Center(Back, State, shop);
    return result;
}
