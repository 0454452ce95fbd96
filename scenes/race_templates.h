#pragma once
// The object templates of a race, registered with the resources under their paths:
//   the nine player cars under the catalogue's paths ("Prefabs/SportCar03_A_U" ...),
//   the eight traffic kinds (kind 7 the oncoming truck),
//   the road blocks in switching order, the approach behind the start, the start gantry and
//   the truck warning marker,
//   the items "Prefabs/UI/Item_Booster", "Prefabs/UI/Item_Fuel", "Prefabs/UI/Item_Rush" and
//   the sector gate "Prefabs/UI/Time_Goal",
//   the effects "Effects/Effect_Booster", "Effects/Effect_Booster_Get", "Effects/Effect_Spark",
//   "Effects/Effect_Concentration" and the overtake score "Effects/Floating_Text".
// Registering them also registers the race materials.
#include <array>

#include "engine/runtime.h"

namespace scenes {

inline constexpr std::array<const char*, 2> kRoadBlockTemplates{"Prefabs/Road/Road_Beach", "Prefabs/Road/Road_City"};
// Scenery only, no colliders: the road behind the start line, and the gantry over the start.
inline constexpr const char* kRoadApproachTemplate = "Prefabs/Road/Road_Approach";
inline constexpr const char* kStartGateTemplate = "Prefabs/Road/Start_Gate";
inline constexpr std::array<const char*, 8> kTrafficTemplates{
    "Prefabs/NPC/NPC_Sedan",  "Prefabs/NPC/NPC_Hatchback", "Prefabs/NPC/NPC_Coupe", "Prefabs/NPC/NPC_SUV",
    "Prefabs/NPC/NPC_Pickup", "Prefabs/NPC/NPC_Taxi",      "Prefabs/NPC/NPC_Van",   "Prefabs/NPC/NPC_Truck"};

// A warning board beside a lane, shown while the oncoming truck comes down it.
inline constexpr const char* kTruckMarkerTemplate = "Prefabs/Road/Truck_Alarm_Marker";

inline constexpr const char* kItemBoosterTemplate = "Prefabs/UI/Item_Booster";
inline constexpr const char* kItemFuelTemplate = "Prefabs/UI/Item_Fuel";
inline constexpr const char* kItemRushTemplate = "Prefabs/UI/Item_Rush";
inline constexpr const char* kTimeGoalTemplate = "Prefabs/UI/Time_Goal";

inline constexpr const char* kEffectBooster = "Effects/Effect_Booster";
inline constexpr const char* kEffectBoosterGet = "Effects/Effect_Booster_Get";
inline constexpr const char* kEffectSpark = "Effects/Effect_Spark";
inline constexpr const char* kEffectConcentration = "Effects/Effect_Concentration";
inline constexpr const char* kFloatingText = "Effects/Floating_Text";

// Tags the player car tells its contacts apart by.
inline constexpr const char* kTagTraffic = "NPC";
inline constexpr const char* kTagRail = "FANCE";
inline constexpr const char* kTagGate = "TIME";
inline constexpr const char* kTagBooster = "BOOSTER";
inline constexpr const char* kTagFuel = "FUEL";
inline constexpr const char* kTagRush = "RUSH";
inline constexpr const char* kTagPlayer = "Player";

void register_race_templates(engine::Runtime& runtime);

}  // namespace scenes
