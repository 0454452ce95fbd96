#pragma once
// Panel_Review: the review prompt.
#include "lobby/lobby_panel.h"

class Panel_Review : public Lobby_Panel {};
