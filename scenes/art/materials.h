#pragma once
// The materials of the race content, registered with the resources under their paths.
//
// Player cars ("Car/Materials/..."), per two-digit model number NN: the paints
// "CarNNPaint_A" .. "_E" (skins 0..4), the body parts "CarNNBody", "CarNNGlass", "CarNNLights",
// "CarNNWheel", "CarNNTrim", and the extra body paints the skin code swaps in
// ("Car04BodyAlbedo_X", "Car10BodyAlbedo_X"). Every car material also exists with the suffix
// "_R", its cheap (low-quality) twin. The rest of the stage uses "Race/Materials/...".
#include <memory>
#include <string>
#include <string_view>

#include "engine/render_data.h"
#include "engine/resources.h"

namespace art {

// Body material slots of a player-car model (the body renderer's materials, in order).
enum class Car_Part : int { Body = 0, Glass = 1, Lights = 2, Wheel = 3, Trim = 4, Total = 5 };

void register_materials(engine::Resources& resources);

// A material registered by register_materials. An unknown path logs a "missing" line and
// gives a magenta stand-in, so that a typo shows on screen instead of hiding the object.
std::shared_ptr<const engine::Material> material(engine::Resources& resources, std::string_view path);

// "Car/Materials/CarNNPaint_<letter>" for skin letter A..E.
std::string car_paint_path(std::string_view model, char letter);
// The material a model's body renderer starts with in each slot (skin A, high quality).
std::string car_part_path(std::string_view model, Car_Part part);

// Stage materials.
inline constexpr const char* kAsphalt = "Race/Materials/Asphalt";
inline constexpr const char* kLaneLine = "Race/Materials/Lane_Line";
inline constexpr const char* kKerb = "Race/Materials/Kerb";
inline constexpr const char* kRail = "Race/Materials/Rail";
inline constexpr const char* kRailPost = "Race/Materials/Rail_Post";
// Scenery is white and takes its colours from its vertices, so that a whole block of sand,
// sea, palms or buildings is one draw; what glows (lit windows, lamp heads) is the other.
inline constexpr const char* kScenery = "Race/Materials/Scenery";
inline constexpr const char* kSceneryGlow = "Race/Materials/Scenery_Glow";
inline constexpr const char* kItemBooster = "Race/Materials/Item_Booster";
inline constexpr const char* kItemFuel = "Race/Materials/Item_Fuel";
inline constexpr const char* kItemRush = "Race/Materials/Item_Rush";
inline constexpr const char* kItemTrim = "Race/Materials/Item_Trim";
inline constexpr const char* kItemGlow = "Race/Materials/Item_Glow";
inline constexpr const char* kGateFrame = "Race/Materials/Gate_Frame";
inline constexpr const char* kGateBanner = "Race/Materials/Gate_Banner";
inline constexpr const char* kGateLight = "Race/Materials/Gate_Light";
inline constexpr const char* kTruckAlarm = "Race/Materials/Truck_Alarm";
inline constexpr const char* kTruckAlarmBoard = "Race/Materials/Truck_Alarm_Board";
inline constexpr const char* kTrafficGlass = "Race/Materials/Traffic_Glass";
// Tyres, bumpers, chrome and unlit tail lamps of traffic, told apart by their vertex colours.
inline constexpr const char* kTrafficTrim = "Race/Materials/Traffic_Trim";
inline constexpr const char* kTrafficLamp = "Race/Materials/Traffic_Lamp";
inline constexpr const char* kTaxiSign = "Race/Materials/Taxi_Sign";
inline constexpr const char* kIndicator = "Race/Materials/Indicator";
inline constexpr const char* kBrakeLight = "Race/Materials/Brake_Light";
inline constexpr const char* kFlame = "Race/Materials/Flame";
inline constexpr const char* kSpark = "Race/Materials/Spark";
inline constexpr const char* kSkidMark = "Race/Materials/Skid_Mark";

// Traffic paints: each kind comes in kTrafficPaints colours (the taxi always yellow), chosen
// car by car as the pool is filled. "Race/Materials/Traffic_Paint_<kind>_<variant>".
inline constexpr int kTrafficPaints = 3;
std::string traffic_paint_path(int kind, int variant);

}  // namespace art
