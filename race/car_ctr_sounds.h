#pragma once
// The sound channels and clip-table entries the player car plays (the game manager's table).
namespace car_sound {

// Channels.
inline constexpr int ENGINE = 0;
inline constexpr int EFFECTS = 1;
inline constexpr int BRAKE_LOOP = 3;
inline constexpr int CRASH = 4;

// Clips.
inline constexpr int BTN_SOUND = 0;
inline constexpr int LOW_OFF = 2;
inline constexpr int SE_BRAKE_LOOP = 3;
inline constexpr int SE_BRAKE = 4;
inline constexpr int METAL_HIT_CRASH = 5;
inline constexpr int SE_OVERTAKE = 7;
inline constexpr int SE_OVERTAKE_CRITICAL = 8;
inline constexpr int SE_BOOSTER = 21;
inline constexpr int SE_SUPER_RUSH = 22;
inline constexpr int SE_ITEM_GET = 24;
inline constexpr int SE_CARCRASH_FIRST = 27;  // "SE_carcrash1" .. "SE_carcrash4" follow in order
inline constexpr int SE_CARCRASH_TOTAL = 4;

}  // namespace car_sound
