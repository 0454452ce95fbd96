#pragma once
// What the renderer draws, kept as plain data so that game code can swap materials and read
// screen points without a window: meshes, materials, mesh renderers, cameras and lights.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

struct Vertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec4 color{1.0f};
    Vec2 uv{0.0f};
};

struct Mesh {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // Index ranges drawn with the renderer's materials in order (one range per material).
    std::vector<std::pair<std::uint32_t, std::uint32_t>> submeshes;
    // Code that rewrites the vertices in place bumps this; the renderer uploads the mesh again
    // when it has changed since the last upload.
    std::uint32_t revision = 0;
};

struct Material {
    std::string name;
    Vec4 color{1.0f};
    Vec4 emission{0.0f};
    std::string texture;  // a sprite or generated texture name, empty for plain colour
    bool transparent = false;
    bool cheap = false;  // low-quality shading
};

class MeshRenderer : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
    // Ordered: material i draws submesh i.
    std::vector<std::shared_ptr<const Material>> materials;
    bool casts_shadow = true;
};

class Camera : public Component {
public:
    // Vertical, in degrees, on a screen of kDesignAspect or wider. On a narrower screen (16:10,
    // 4:3) the view widens vertically instead so that it keeps the design's width: the road
    // stays whole across and the sky and road gain height.
    float field_of_view = 60.0f;
    static constexpr float kDesignAspect = 16.0f / 9.0f;
    float near_plane = 0.3f;
    float far_plane = 1000.0f;
    Vec4 background{0.5f, 0.7f, 0.9f, 1.0f};

    Mat4 view_matrix() const;
    Mat4 projection_matrix(float aspect) const;
    // The vertical field of view used at this aspect (width / height), in degrees.
    float vertical_fov(float aspect) const;
    // Pixels from the bottom-left corner of the screen; z is the distance in front of the camera.
    Vec3 world_to_screen(Vec3 world) const;
};

class Light : public Component {
public:
    enum class Kind { Directional, Point };
    Kind kind = Kind::Directional;
    Vec3 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
};

}  // namespace engine
