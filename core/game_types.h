#pragma once
// Enumerations shared by the game's scenes. Saved as their integer values.

enum class GAME_MODE : int { NORMAL = 0, BATTLE = 1 };

enum class CAMERA_MODE : int { BACK = 0, TOP = 1, FRONT = 2, TOTAL = 3 };
