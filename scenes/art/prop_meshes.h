#pragma once
// Pick-up items, the sector gate, the truck warning marker and the effect shapes that are
// shown and hidden with their objects (exhaust flame, brake sparks, turbo aura); effects that
// only play and stop are particles, drawn by the renderer. Items stand on the road around
// their origin; the gate spans the whole road.
#include <memory>

#include "engine/render_data.h"

namespace art {

// Slots: item body (glowing), its silver trim, the glow disc under it.
enum class Item_Slot : int { Body = 0, Trim = 1, Glow = 2, Total = 3 };
std::shared_ptr<const engine::Mesh> make_booster_item();  // a nitro canister
std::shared_ptr<const engine::Mesh> make_fuel_item();     // a jerry can
std::shared_ptr<const engine::Mesh> make_rush_item();     // a glowing orb in two rings

// Slots: frame (pillars and arch), chequered banner, lamps along the arch.
enum class Gate_Slot : int { Frame = 0, Banner = 1, Light = 2, Total = 3 };
inline constexpr float kGateHalfWidth = 6.0f;
std::shared_ptr<const engine::Mesh> make_gate();

// The warning over a lane the oncoming truck comes down: a glowing triangle with an
// exclamation mark, floating high enough to drive under, and chevrons on the lane.
// Slots: alarm (glowing red), board.
enum class Marker_Slot : int { Alarm = 0, Board = 1, Total = 2 };
std::shared_ptr<const engine::Mesh> make_truck_marker();

std::shared_ptr<const engine::Mesh> make_exhaust_flame();  // points along -z
std::shared_ptr<const engine::Mesh> make_sparks();
std::shared_ptr<const engine::Mesh> make_turbo_aura();

}  // namespace art
