#pragma once
// Panel_Jewel_Shop: the jewel shop, a side panel.
#include "lobby/lobby_panel.h"

class Panel_Jewel_Shop : public Side_Panel {};
