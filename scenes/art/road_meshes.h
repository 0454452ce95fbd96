#pragma once
// The road: blocks of kRoadLength along +z (from z 0 to kRoadLength) with four lanes, lane
// and edge markings, kerbs, guard rails on both edges and the scenery of each block type.
// Each block type comes in kSceneryVariants sceneries, so that the pooled blocks of a stretch
// do not repeat every block; the variants share their materials.
#include <memory>

#include "engine/render_data.h"
#include "scenes/art/scenery_parts.h"

namespace art {

inline constexpr float kRoadLength = 50.0f;    // one road block
inline constexpr float kRoadHalfWidth = 5.0f;  // asphalt, from the centre line to the kerb
inline constexpr float kRailX = 5.35f;         // centre of each guard rail
inline constexpr float kRailThickness = 0.3f;
inline constexpr float kRailHeight = 0.9f;
inline constexpr int kSceneryVariants = 3;

// Slots: asphalt, markings, kerbs.
enum class Road_Slot : int { Asphalt = 0, Line = 1, Kerb = 2, Total = 3 };
std::shared_ptr<const engine::Mesh> make_road_surface();

// Slots: rail, posts. The rail's object sits at x = ±kRailX; the mesh spans the block.
enum class Rail_Slot : int { Rail = 0, Post = 1, Total = 2 };
std::shared_ptr<const engine::Mesh> make_rail();

// The beach block (slots art::Scenery_Slot): the sea with its surf and shallows to the left,
// a wide beach with palms, parasols and green hills behind it to the right.
std::shared_ptr<const engine::Mesh> make_beach_scenery(int variant);
// The city block: sidewalks with street lamps, palms and trees, and rows of buildings of many
// heights and colours, their windows lit here and there, with towers behind them.
std::shared_ptr<const engine::Mesh> make_city_scenery(int variant);

}  // namespace art
