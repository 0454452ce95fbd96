#pragma once
// Boxes around meshes and the view frustum test that skips what the camera cannot see.
#include <array>

#include "engine/math.h"
#include "engine/render_data.h"

namespace render {

struct Box {
    engine::Vec3 min{0.0f};
    engine::Vec3 max{0.0f};
    engine::Vec3 centre() const { return (min + max) * 0.5f; }
    engine::Vec3 half_size() const { return (max - min) * 0.5f; }
};

// The box around every vertex (a mesh without vertices has an empty box at the origin).
Box bounds_of(const engine::Mesh& mesh);

class Frustum {
public:
    // The six planes of a view-projection matrix whose clip depth runs from -w to w.
    explicit Frustum(const engine::Mat4& view_projection);
    // True unless the sphere lies wholly outside one of the planes.
    bool sees(engine::Vec3 centre, float radius) const;

private:
    std::array<engine::Vec4, 6> planes_;
};

}  // namespace render
