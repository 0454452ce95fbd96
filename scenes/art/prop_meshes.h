#pragma once
// Pick-up items, the sector gate, the truck warning marker and the effect shapes that are
// shown and hidden with their objects (exhaust flame, brake sparks, turbo aura); effects that
// only play and stop are particles, drawn by the renderer. Items stand on the road around
// their origin; the gate spans the whole road.
#include <memory>

#include "engine/render_data.h"

namespace art {

// Slots: item body, glow disc under it.
enum class Item_Slot : int { Body = 0, Glow = 1, Total = 2 };
std::shared_ptr<const engine::Mesh> make_booster_item();  // a nitro bottle
std::shared_ptr<const engine::Mesh> make_fuel_item();     // a jerry can
std::shared_ptr<const engine::Mesh> make_rush_item();     // a double chevron

// Slots: frame (pillars and beam), banner.
enum class Gate_Slot : int { Frame = 0, Banner = 1, Total = 2 };
inline constexpr float kGateHalfWidth = 6.0f;
std::shared_ptr<const engine::Mesh> make_gate();

// A warning board on a post, beside the lane the oncoming truck comes down.
std::shared_ptr<const engine::Mesh> make_truck_marker();

std::shared_ptr<const engine::Mesh> make_exhaust_flame();  // points along -z
std::shared_ptr<const engine::Mesh> make_sparks();
std::shared_ptr<const engine::Mesh> make_turbo_aura();

}  // namespace art
