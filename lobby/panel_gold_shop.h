#pragma once
// Panel_Gold_Shop: the gold shop, a side panel.
#include "lobby/lobby_panel.h"

class Panel_Gold_Shop : public Side_Panel {};
