#pragma once
// Low-poly traffic: seven everyday vehicles (sedan, hatchback, coupe, SUV, pickup, taxi and a
// delivery van, in the kind order of the traffic tables) and the articulated truck (kind 7) that
// comes the other way: the race turns it round, so its big cab and headlights face the player.
// Every body mesh has four material slots: paint, glass, trim (tyres, bumpers, chrome and the
// unlit tail lamps, told apart by vertex colour) and lamps. Traffic models face +z with their
// origin on the road at their middle, so the box collider and the traffic gizmo share one centre.
#include <memory>
#include <string>

#include "engine/render_data.h"

namespace art {

enum class Traffic_Slot : int { Paint = 0, Glass = 1, Trim = 2, Lamp = 3, Total = 4 };

struct Traffic_Shape {
    std::string name;
    float width;
    float length;
    float height;    // overall height
    int size_class;  // 1 changes lanes by itself; larger ones keep their lane
};

inline constexpr int kTrafficKinds = 8;
inline constexpr int kTaxiKind = 5;
inline constexpr int kTruckKind = 7;

// The measures of a traffic kind (an index outside takes the nearest), from the vehicle data.
const Traffic_Shape& traffic_shape(int kind);
std::shared_ptr<const engine::Mesh> make_traffic_body(int kind);
// The indicator lamps of one side, front and back: left (side -1) or right (+1).
std::shared_ptr<const engine::Mesh> make_indicator(int kind, float side);
// The roof sign of the taxi, a lit board that turns to face the camera.
std::shared_ptr<const engine::Mesh> make_taxi_sign();

}  // namespace art
