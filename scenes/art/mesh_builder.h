#pragma once
// Builds low-poly meshes out of simple solids: boxes, tapered boxes (cabins, wedges, bonnets),
// lofts through cross-sections (car bodies), cylinders and cones (wheels, posts, lamps), rough
// spheres and flat panels (windows, markings). Every solid goes into the current material slot;
// the slots become the mesh's submeshes in slot order, so slot i is drawn with the renderer's
// material i. Faces are flat shaded (each face has its own vertices and normal).
//
// Two settings shape whatever is added next: the tint, a vertex colour the material's colour is
// multiplied by (so one white material paints a whole block of scenery in many colours, in one
// draw), and the placement, a matrix that moves, turns and scales the solids (a leaning palm, a
// raked wing).
#include <memory>
#include <span>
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

// A cross-section of a loft at one z: a hexagon symmetric about the loft's centre line, with
// its widest points at the waist (a car's shoulder line). Equal top and bottom close the
// section to a line, which makes a loft's end slope to an edge.
struct Section {
    float z;
    float bottom, top;          // heights of the lowest and highest edge
    float half;                 // half width at the waist
    float top_half;             // half width of the top edge
    float bottom_half = -1.0f;  // half width of the bottom edge; below 0: 92 % of `half`
    float waist = 0.45f;        // height of the waist, as a fraction from bottom to top
};

enum class Axis { X, Y, Z };

class Mesh_Builder {
public:
    explicit Mesh_Builder(std::string name, int slot_total = 1);

    // Later solids go into this material slot (0 .. slot_total - 1), untinted.
    Mesh_Builder& slot(int index);
    // Later solids carry this vertex colour.
    Mesh_Builder& tint(engine::Vec4 color);
    Mesh_Builder& tint(engine::Vec3 color) { return tint(engine::Vec4(color, 1.0f)); }
    // Later solids are placed by this matrix (identity until set).
    Mesh_Builder& place(const engine::Mat4& placement);
    Mesh_Builder& unplace() { return place(engine::Mat4(1.0f)); }

    // A box given by its centre and full size.
    Mesh_Builder& box(engine::Vec3 center, engine::Vec3 size);
    // A tapered box standing on its bottom face, whose centre is `base`.
    Mesh_Builder& taper(engine::Vec3 base, float height, const Taper& shape);
    // A solid through the sections, in increasing z, centred on x = center_x.
    Mesh_Builder& loft(std::span<const Section> sections, float center_x = 0.0f);
    // A closed cylinder of `length` along the axis, centred on `center`.
    Mesh_Builder& cylinder(engine::Vec3 center, float radius, float length, Axis axis, int segments = 10);
    // A cone or truncated cone standing on its base centre, up the y axis.
    Mesh_Builder& cone(engine::Vec3 base, float base_radius, float top_radius, float height, int segments = 8);
    // A rough sphere of `rings` bands of `segments` faces.
    Mesh_Builder& sphere(engine::Vec3 center, float radius, int rings = 4, int segments = 8);
    // A flat rectangle lying at height y (normal up), from its centre and x-z size.
    Mesh_Builder& flat(engine::Vec3 center, engine::Vec2 size);
    // A standing rectangle facing along ±x or ±z (`facing` is one of those unit vectors); `size`
    // is its width across the facing and its height.
    Mesh_Builder& panel(engine::Vec3 center, engine::Vec2 size, engine::Vec3 facing);

    std::shared_ptr<const engine::Mesh> build() const;

private:
    // Adds one flat face (a convex polygon, corners in order around it), its normal turned
    // away from `inside`, a point within the solid. Corners and `inside` are placed first.
    void face(const std::vector<engine::Vec3>& corners, engine::Vec3 inside);

    std::string m_Name;
    std::vector<engine::Vertex> m_Vertices;
    std::vector<std::vector<std::uint32_t>> m_Slots;
    int m_Slot = 0;
    engine::Vec4 m_Tint{1.0f};
    engine::Mat4 m_Placement{1.0f};
};

// Placements: a move to a point, and a move to a point with a turn (degrees) about an axis through it.
engine::Mat4 at(engine::Vec3 position);
engine::Mat4 turned(engine::Vec3 position, float degrees, engine::Vec3 axis);

}  // namespace art
