#pragma once
// What the reward panels share: a language text by row, a payment's reward notice, and the
// icon sprite of a payment.
#include <string>

#include "core/text_row.h"
#include "lobby/lobby_types.h"
#include "rewards/payment.h"

class Script_Main;

namespace reward_panels {

// The row of the language table, "" before the language manager exists.
std::string Text(Text_Row Row);
// The notice kind of a payment: gold, jewels, or the item's own kind.
REWARD_ALARM_TYPE Alarm_Type(const Payment& Paid);
// Shows the reward notice for a payment and refreshes the lobby's counters.
void Announce(Script_Main* Main, const Payment& Paid);
// The sprite path of a payment's icon ("Sprite/UI/...").
const char* Icon_Path(const Payment& Paid);

}  // namespace reward_panels
