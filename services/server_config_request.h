#pragma once
// The configuration request: at start-up Game_MGR asks the configuration server once for the
// ranking switches, the ranking server's address and the banners (the answer stays in memory
// for the run); once it has arrived, the ranking client makes its start-up upload.
#include "engine/routine.h"

namespace engine {
class Runtime;
}

class Game_MGR;

// Makes Game_MGR's start-up run Sever_WaitForRequest. Call before the first scene's managers
// are created.
void Install_Server_Config_Request(engine::Runtime& runtime);

// The request routine, owned by Game_MGR. Without a game id and configuration key in the
// settings it asks nothing; a network error or an answer that is not a configuration leaves
// the configuration (m_Config.m_JDS) absent, so every accessor keeps its neutral value. An
// answer is read whatever its HTTP status (a refusal carries no ranking switches).
engine::Routine Sever_WaitForRequest(Game_MGR& game);
