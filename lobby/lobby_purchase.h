#pragma once
// A purchase made by a lobby button: the price goes through the wallet; when the balance is
// short, the button sound plays and the shortage prompt offers the shop of the missing
// currency, which comes back to the screen that asked. The caller plays its own sound and
// shows what was bought when the result is Done, and saves.
#include "core/wallet.h"
#include "lobby/lobby_types.h"

namespace engine {
class Runtime;
}
class Script_Main;

// The shop that sells what a result was short of: jewels at the jewel shop, gold at the gold
// shop; NONE for Done and for stars, which no shop sells.
SHOP_OFFER Shop_For(Spend_Result Result);

Spend_Result Lobby_Charge(engine::Runtime& Runtime, Script_Main* Main, const Price& Cost, PP_TYPE Back,
                          CARPORT_STATE State);
