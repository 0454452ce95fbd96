#pragma once
// Pieces of roadside scenery shared by the block types, drawn into a scenery mesh whose slots
// are art::Scenery_Slot (one white vertex-coloured material and one that glows), and the
// repeatable random numbers that vary them from block variant to block variant.
#include <cstdint>

#include "engine/math.h"
#include "scenes/art/mesh_builder.h"

namespace art {

// Slots of every scenery mesh.
enum class Scenery_Slot : int { Solid = 0, Glow = 1, Total = 2 };

// A small deterministic generator: the same seed gives the same block.
class Scenery_Random {
public:
    explicit Scenery_Random(std::uint32_t seed) : m_State(seed * 2654435761u + 0x9E3779B9u) {}
    float unit();  // in [0, 1)
    float range(float low, float high) { return low + (high - low) * unit(); }
    int below(int count) { return static_cast<int>(unit() * static_cast<float>(count)) % count; }

private:
    std::uint32_t m_State;
};

Mesh_Builder& solid(Mesh_Builder& b, engine::Vec3 color);
Mesh_Builder& glow(Mesh_Builder& b);

// A palm standing at `base`: a trunk curving in steps towards `lean` (x-z direction and
// amount), a crown of drooping fronds and a few coconuts.
void palm(Mesh_Builder& b, engine::Vec3 base, float height, engine::Vec2 lean, Scenery_Random& random);
// A round-crowned street tree.
void tree(Mesh_Builder& b, engine::Vec3 base, float height, Scenery_Random& random);
// A street lamp on the side `side` (-1 left, +1 right) of the road, its arm reaching over it.
void street_lamp(Mesh_Builder& b, engine::Vec3 base, float side);

}  // namespace art
