#pragma once
// Which faces of a submesh may be skipped. A closed surface (every edge between exactly two
// triangles that run along it in opposite directions, so its winding is consistent) is never
// seen from behind while the eye is outside it: its back faces can be culled. Which triangles
// those are follows from the sign of its volume: whether the triangles' winding normals
// (b - a) × (c - a) point out of it or into it. Anything else (a lone panel, a mesh with open
// edges or mixed winding, one rewritten in place every frame) is drawn two-sided.
#include <cstdint>
#include <vector>

#include "engine/render_data.h"

namespace render {

enum class FaceCulling : std::uint8_t {
    None,     // drawn two-sided
    Outward,  // closed, winding normals point out: the triangles whose normals face away are culled
    Inward,   // closed, wound the other way round
};

// The culling of the index range [first, first + count) of the mesh.
FaceCulling culling_of(const engine::Mesh& mesh, std::uint32_t first, std::uint32_t count);

// The culling of every submesh of a mesh (one entry for a mesh without ranges). A mesh rewritten
// in place (revision above 0) is not examined: it would be examined again at each change.
std::vector<FaceCulling> submesh_culling(const engine::Mesh& mesh);

// Seen through a mirroring model matrix (negative determinant) the winding turns round.
inline FaceCulling mirrored(FaceCulling culling) {
    return culling == FaceCulling::Outward  ? FaceCulling::Inward
           : culling == FaceCulling::Inward ? FaceCulling::Outward
                                            : FaceCulling::None;
}

}  // namespace render
