#pragma once
// Builds low-poly meshes out of simple solids: boxes, tapered boxes (cabins, wedges, bonnets)
// and cylinders (wheels, posts). Every solid goes into the current material slot; the slots
// become the mesh's submeshes in slot order, so slot i is drawn with the renderer's material i.
// Faces are flat shaded (each face has its own vertices and normal).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render_data.h"

namespace art {

// The half sizes of a tapered box: its bottom and top faces are rectangles centred on the
// axis, the top one shifted along z (a raked windscreen, a sloping bonnet).
struct Taper {
    engine::Vec2 bottom_half{0.5f};  // x and z half sizes of the bottom face
    engine::Vec2 top_half{0.5f};     // x and z half sizes of the top face
    float top_shift_z = 0.0f;        // the top face's centre, along z, from the bottom's
};

enum class Axis { X, Y, Z };

class Mesh_Builder {
public:
    explicit Mesh_Builder(std::string name, int slot_total = 1);

    // Later solids go into this material slot (0 .. slot_total - 1).
    Mesh_Builder& slot(int index);
    // A box given by its centre and full size.
    Mesh_Builder& box(engine::Vec3 center, engine::Vec3 size);
    // A tapered box standing on its bottom face, whose centre is `base`.
    Mesh_Builder& taper(engine::Vec3 base, float height, const Taper& shape);
    // A closed cylinder of `length` along the axis, centred on `center`.
    Mesh_Builder& cylinder(engine::Vec3 center, float radius, float length, Axis axis, int segments = 10);
    // A flat rectangle lying at height y (normal up), from its centre and x-z size.
    Mesh_Builder& flat(engine::Vec3 center, engine::Vec2 size);

    std::shared_ptr<const engine::Mesh> build() const;

private:
    // Adds one flat face (a convex polygon, corners in order around it), its normal turned
    // away from `inside`, a point within the solid.
    void face(const std::vector<engine::Vec3>& corners, engine::Vec3 inside);

    std::string m_Name;
    std::vector<engine::Vertex> m_Vertices;
    std::vector<std::vector<std::uint32_t>> m_Slots;
    int m_Slot = 0;
};

}  // namespace art
