#pragma once
// Meshes and materials for the renderer's tests and benchmark: unit boxes and flat planes in
// one colour, with faces for lighting.
#include <memory>
#include <string>

#include "engine/render_data.h"

namespace render_test {

// A box from -0.5 to 0.5 on every axis, with one submesh.
std::shared_ptr<const engine::Mesh> make_box(std::string name = "Box");
// A plane of width × length on y = 0, centred on the origin, facing up.
std::shared_ptr<const engine::Mesh> make_plane(float width, float length, std::string name = "Plane");
// A mesh of `count` boxes side by side, one submesh each (for material order tests).
std::shared_ptr<const engine::Mesh> make_box_row(int count);

std::shared_ptr<const engine::Material> make_material(std::string name, engine::Vec4 color);

}  // namespace render_test
