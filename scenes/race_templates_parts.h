#pragma once
// Shared pieces of the race template builders (scenes/race_templates_*.cpp).
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math.h"
#include "engine/render_data.h"
#include "engine/runtime.h"
#include "scenes/art/library.h"

namespace scenes::parts {

using Library_Ptr = std::shared_ptr<const art::Library>;

// A new object under parent at this local position.
engine::SceneObject& child(engine::SceneObject& parent, std::string name, engine::Vec3 local = engine::Vec3(0.0f));
// Draws the mesh on the object with these materials, slot by slot.
engine::MeshRenderer& draw(engine::SceneObject& object, art::Mesh_Ptr mesh,
                           std::initializer_list<std::string_view> materials);

// Each group registers its templates with the runtime's resources.
void register_player_cars(engine::Runtime& runtime, const Library_Ptr& library);
void register_traffic(engine::Runtime& runtime, const Library_Ptr& library);
void register_road_blocks(engine::Runtime& runtime, const Library_Ptr& library);
void register_items(engine::Runtime& runtime, const Library_Ptr& library);
void register_effects(engine::Runtime& runtime, const Library_Ptr& library);

}  // namespace scenes::parts
