#pragma once
// Enumerations shared by the game's scenes. Saved as their integer values.

enum class GAME_MODE : int { NORMAL = 0, BATTLE = 1 };

enum class CAMERA_MODE : int { BACK = 0, TOP = 1, FRONT = 2, TOTAL = 3 };

// The phase of the race in play (Game_MGR::m_State).
enum class RACE_PHASE : int { READY = 0, RACING = 1, PAUSED = 2, RESULT = 3 };
