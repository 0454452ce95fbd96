/*
 * Provides the object and renderer helpers the template builders share, and registers the race
 * materials and then each template group, all drawing on one mesh library.
 */
#include "scenes/race_templates.h"

#include "engine/scene_object.h"
#include "scenes/art/materials.h"
#include "scenes/race_templates_parts.h"

namespace scenes {

namespace parts {

engine::SceneObject& child(engine::SceneObject& parent, std::string name, engine::Vec3 local) {
    // The parent is set at creation, so the position that follows is relative to it.
    engine::SceneObject& made = parent.runtime().create_object(std::move(name), &parent.transform());
    made.transform().set_local_position(local);
    return made;
}

engine::MeshRenderer& draw(engine::SceneObject& object, art::Mesh_Ptr mesh,
                           std::initializer_list<std::string_view> materials) {
    auto& renderer = object.add<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    // Order matters: the first path fills slot 0, the next slot 1, matching the mesh's own slots.
    for (std::string_view path : materials)
        renderer.materials.push_back(art::material(object.runtime().resources(), path));
    return renderer;
}

}  // namespace parts

void register_race_templates(engine::Runtime& runtime) {
    art::register_materials(runtime.resources());
    // Each group receives this shared pointer, and template functions that capture it keep the
    // meshes alive after this function returns.
    const parts::Library_Ptr library = art::make_library();
    parts::register_player_cars(runtime, library);
    parts::register_traffic(runtime, library);
    parts::register_road_blocks(runtime, library);
    parts::register_items(runtime, library);
    parts::register_effects(runtime, library);
}

}  // namespace scenes
