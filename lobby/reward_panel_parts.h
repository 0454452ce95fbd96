#pragma once
// What the reward panels share: a language text by row, a payment's reward notice, the
// icon sprite of a payment, and the shops' rewarded-advert offer.
#include <functional>
#include <string>

#include "core/text_row.h"
#include "lobby/lobby_types.h"
#include "rewards/payment.h"
#include "rewards/reward_ad_request.h"

class Script_Main;
namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace reward_panels {

// The row of the language table, "" before the language manager exists.
std::string Text(Text_Row Row);
// The notice kind of a payment: gold, jewels, or the item's own kind.
REWARD_ALARM_TYPE Alarm_Type(const Payment& Paid);
// Shows the reward notice for a payment and refreshes the lobby's counters.
void Announce(Script_Main* Main, const Payment& Paid);
// The sprite path of a payment's icon ("Sprite/UI/...").
const char* Icon_Path(const Payment& Paid);
// A shop's advert offer was pressed: the button sound plays, the offer's slot hides and an
// advert of Type is asked for. Watched to the end, it pays Reward, saves, plays the cashier
// sound, shows the notice and calls Paid (the shop redraws its counters); when none can be
// shown the player reads why.
void Offer_Advert(Reward_Ad_Request& Request, engine::Runtime& Runtime, REWARD_AD_TYPE Type, const Payment& Reward,
                  engine::SceneObject* Slot, Script_Main* Main, std::function<void()> Paid);

}  // namespace reward_panels
