#pragma once
// The road: blocks of kRoadLength along +z (from z 0 to kRoadLength) with four lanes, lane
// and edge markings, kerbs, guard rails on both edges and the scenery of each block type.
#include <memory>

#include "engine/render_data.h"

namespace art {

inline constexpr float kRoadLength = 50.0f;    // one road block
inline constexpr float kRoadHalfWidth = 5.0f;  // asphalt, from the centre line to the kerb
inline constexpr float kRailX = 5.35f;         // centre of each guard rail
inline constexpr float kRailThickness = 0.3f;
inline constexpr float kRailHeight = 0.9f;

// Slots: asphalt, markings, kerbs.
enum class Road_Slot : int { Asphalt = 0, Line = 1, Kerb = 2, Total = 3 };
std::shared_ptr<const engine::Mesh> make_road_surface();

// Slots: rail, posts. The rail's object sits at x = ±kRailX; the mesh spans the block.
enum class Rail_Slot : int { Rail = 0, Post = 1, Total = 2 };
std::shared_ptr<const engine::Mesh> make_rail();

// The beach block: sand to the right with palms, sand and sea to the left.
// Slots: sand, sea, palm trunk, palm leaves.
enum class Beach_Slot : int { Sand = 0, Sea = 1, Trunk = 2, Leaf = 3, Total = 4 };
std::shared_ptr<const engine::Mesh> make_beach_scenery();

// The cliff block: a rock wall with grass to the left, lamps and the open sea to the right.
// Slots: rock, grass, sea, lamp post, lamp light.
enum class Cliff_Slot : int { Rock = 0, Grass = 1, Sea = 2, Post = 3, Light = 4, Total = 5 };
std::shared_ptr<const engine::Mesh> make_cliff_scenery();

}  // namespace art
