/*
 * Computes a mesh's bounding box and tests spheres against the six planes of a view frustum.
 */
#include "render/bounds.h"

#include <glm/glm.hpp>

namespace render {

Box bounds_of(const engine::Mesh& mesh) {
    if (mesh.vertices.empty()) return {};
    // Starts from a real vertex, since a zero box would wrongly pull the origin in.
    Box box{mesh.vertices.front().position, mesh.vertices.front().position};
    for (const engine::Vertex& v : mesh.vertices) {
        box.min = glm::min(box.min, v.position);
        box.max = glm::max(box.max, v.position);
    }
    return box;
}

Frustum::Frustum(const engine::Mat4& m) {
    // Rows of the matrix (glm stores columns); each plane is row 3 plus or minus row 0, 1, 2.
    auto row = [&](int r) { return engine::Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    for (int axis = 0; axis < 3; ++axis) {
        planes_[2 * axis] = row(3) + row(axis);
        planes_[2 * axis + 1] = row(3) - row(axis);
    }
    // Unit normals make the plane equation a true distance, which sees() compares with the radius:
    // at radius 2, a centre 1.5 outside still passes.
    for (engine::Vec4& p : planes_) p /= glm::length(engine::Vec3(p));
}

bool Frustum::sees(engine::Vec3 centre, float radius) const {
    for (const engine::Vec4& p : planes_)
        if (glm::dot(engine::Vec3(p), centre) + p.w < -radius) return false;
    return true;
}

}  // namespace render
