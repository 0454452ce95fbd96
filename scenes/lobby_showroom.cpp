// The lobby's 3D showroom: a dark polished floor, the turntable the show car stands on with
// its glowing rim, a curved backdrop of panels with light strips, light columns, and the sun.
// Its meshes are made once per runtime and shared, like the race content's.
#include <cmath>
#include <memory>

#include "engine/render_data.h"
#include "engine/resources.h"
#include "scenes/art/mesh_builder.h"
#include "scenes/lobby_scene.h"
#include "scenes/race_templates_parts.h"

namespace scenes::lobby {

using engine::Vec3;
using engine::Vec4;

namespace {

// Each path is the key a material is registered under and the one the draws look it up by, so both
// sides use the constant.
constexpr const char* kFloor = "Lobby/Materials/Floor";
constexpr const char* kPlate = "Lobby/Materials/Turntable";
constexpr const char* kRim = "Lobby/Materials/Turntable_Rim";
constexpr const char* kWall = "Lobby/Materials/Wall";
constexpr const char* kStrip = "Lobby/Materials/Light_Strip";
constexpr const char* kColumn = "Lobby/Materials/Light_Column";

constexpr float kPi = 3.14159265f;
constexpr float kPlateRadius = 3.0f;
constexpr float kBackdropRadius = 11.0f;
constexpr int kBackdropPanels = 11;
constexpr float kWallHeight = 6.0f;

// The path doubles as the material's name. Emission is widened to four components with a zero in
// the last.
void add_material(engine::Resources& resources, const char* path, Vec4 color, Vec3 emission) {
    auto made = std::make_shared<engine::Material>();
    made->name = path;
    made->color = color;
    made->emission = Vec4(emission, 0.0f);
    resources.add<engine::Material>(path, made);
}

void register_materials(engine::Resources& resources) {
    add_material(resources, kFloor, {0.13f, 0.15f, 0.20f, 1.0f}, {0.0f, 0.0f, 0.0f});
    add_material(resources, kPlate, {0.30f, 0.32f, 0.38f, 1.0f}, {0.02f, 0.02f, 0.03f});
    add_material(resources, kRim, {0.25f, 0.75f, 1.0f, 1.0f}, {0.20f, 0.65f, 1.0f});
    // Plain white, because the panels get their shades from the tints set on the backdrop mesh.
    add_material(resources, kWall, {1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f});
    add_material(resources, kStrip, {1.0f, 0.55f, 0.15f, 1.0f}, {0.95f, 0.45f, 0.10f});
    add_material(resources, kColumn, {0.85f, 0.92f, 1.0f, 1.0f}, {0.70f, 0.82f, 1.0f});
}

// One mesh per material: each of these is drawn with a single material slot, so parts that glow
// differently cannot share a mesh.
struct Showroom_Meshes {
    art::Mesh_Ptr floor, plate, rim, backdrop, strips, columns;
};

Showroom_Meshes make_meshes() {
    Showroom_Meshes m;
    // The floor: rings of tiles, lighter near the turntable, fading into the dark.
    art::Mesh_Builder floor("Showroom_Floor");
    for (int ring = 0; ring < 6; ++ring) {
        // Falls from 0.95 at the centre to 0.30 on the sixth ring; the blue factor of 1.05 still
        // keeps the first ring just under 1.
        const float shade = 0.95f - 0.13f * static_cast<float>(ring);
        floor.tint(Vec3(shade, shade, shade * 1.05f));
        const float size = 8.0f + 8.0f * static_cast<float>(ring);
        // The squares grow from 8 to 48 and overlap fully, so each larger one lies 0.001 lower. At
        // equal heights they would flicker against each other and could hide the lighter centre.
        floor.flat(Vec3(0.0f, -0.13f - 0.001f * static_cast<float>(ring), 0.0f), engine::Vec2(size));
    }
    m.floor = floor.build();

    m.plate = art::Mesh_Builder("Turntable")
                  .cylinder(Vec3(0.0f, -0.07f, 0.0f), kPlateRadius, 0.12f, art::Axis::Y, 40)
                  .build();
    // The rim reaches 0.12 past the plate and sits slightly lower, so it shows as a ring around
    // the plate's edge.
    m.rim = art::Mesh_Builder("Turntable_Rim")
                .cylinder(Vec3(0.0f, -0.09f, 0.0f), kPlateRadius + 0.12f, 0.06f, art::Axis::Y, 40)
                .build();

    // The backdrop: standing panels on an arc behind the car, each with a light strip at its
    // foot and a thinner one near its top.
    art::Mesh_Builder backdrop("Backdrop");
    art::Mesh_Builder strips("Backdrop_Strips");
    const float span = kPi * 1.1f;
    // An even share of the 198 degree arc is about 3.46 units. The extra 4% makes it about 3.59,
    // so the flat panels overlap at the corners instead of leaving gaps.
    const float panel_width = kBackdropRadius * span / static_cast<float>(kBackdropPanels) * 1.04f;
    for (int i = 0; i < kBackdropPanels; ++i) {
        // The added half centres each panel in its 18 degree slot: panel 0 stands at -90 degrees,
        // panel 5 at 0, straight behind along +z, and panel 10 at +90.
        const float angle = -span * 0.5f + span * (static_cast<float>(i) + 0.5f) / static_cast<float>(kBackdropPanels);
        const Vec3 at(std::sin(angle) * kBackdropRadius, 0.0f, std::cos(angle) * kBackdropRadius);
        // Turning by the same angle, in degrees, makes each panel face the centre, with its local
        // -z pointing inwards.
        const float turn = angle * 180.0f / kPi;
        const float shade = 0.22f + 0.05f * static_cast<float>(i % 2);
        backdrop.tint(Vec3(shade * 0.8f, shade * 0.9f, shade * 1.25f));
        backdrop.place(art::turned(at, turn, Vec3(0.0f, 1.0f, 0.0f)));
        backdrop.box(Vec3(0.0f, kWallHeight * 0.5f - 0.13f, 0.0f), Vec3(panel_width, kWallHeight, 0.3f));
        // The strips are a separate builder and need the same placement, or they would not follow
        // their panel.
        strips.place(art::turned(at, turn, Vec3(0.0f, 1.0f, 0.0f)));
        // The panel is 0.3 deep, so its inner face is at -0.15; at -0.2 the strip stands just in
        // front of it.
        strips.box(Vec3(0.0f, 0.25f, -0.2f), Vec3(panel_width * 0.96f, 0.08f, 0.05f));
        strips.box(Vec3(0.0f, kWallHeight - 1.2f, -0.2f), Vec3(panel_width * 0.96f, 0.04f, 0.05f));
    }
    m.backdrop = backdrop.build();
    m.strips = strips.build();

    // Light columns standing between the turntable and the backdrop.
    art::Mesh_Builder columns("Light_Columns");
    for (float side : {-1.0f, 1.0f})
        for (float depth : {2.0f, 6.0f}) {
            // The farther pair stands wider: x is 6.1 at depth 2 and 7.3 at depth 6, which keeps
            // both pairs clear of the turntable and inside the backdrop's radius of 11.
            const Vec3 base(side * (5.5f + depth * 0.3f), 0.0f, depth);
            columns.box(base + Vec3(0.0f, 2.2f, 0.0f), Vec3(0.18f, 4.4f, 0.18f));
        }
    m.columns = columns.build();
    return m;
}

}  // namespace

engine::SceneObject& build_showroom(engine::Runtime& runtime) {
    // Must run before the draws below, which fetch these materials by path.
    register_materials(runtime.resources());
    static std::weak_ptr<const Showroom_Meshes> shared;
    std::shared_ptr<const Showroom_Meshes> meshes = shared.lock();
    if (!meshes) {
        meshes = std::make_shared<const Showroom_Meshes>(make_meshes());
        shared = meshes;
    }

    engine::SceneObject& room = runtime.create_object("Showroom");
    // Shadows are switched off on every mesh of the room, so the backdrop and columns throw none
    // across the floor.
    parts::draw(parts::child(room, "Floor"), meshes->floor, {kFloor}).casts_shadow = false;
    parts::draw(parts::child(room, "Backdrop"), meshes->backdrop, {kWall}).casts_shadow = false;
    parts::draw(parts::child(room, "Backdrop_Strips"), meshes->strips, {kStrip}).casts_shadow = false;
    parts::draw(parts::child(room, "Light_Columns"), meshes->columns, {kColumn}).casts_shadow = false;

    engine::SceneObject& turntable = parts::child(room, "Turntable");
    parts::draw(turntable, meshes->plate, {kPlate}).casts_shadow = false;
    // The rim is a child of the turntable, so it follows whatever turns or moves the plate.
    parts::draw(parts::child(turntable, "Rim"), meshes->rim, {kRim}).casts_shadow = false;

    // The sun is an object of its own, not a child of the room, so moving or hiding the returned
    // room does not affect it.
    engine::SceneObject& sun = runtime.create_object("Sun");
    sun.transform().set_rotation(engine::quat_look_rotation(Vec3(0.35f, -0.9f, 0.45f)));
    auto& light = sun.add<engine::Light>();
    light.color = Vec3(1.0f, 0.97f, 0.92f);
    light.intensity = 1.1f;
    return room;
}

}  // namespace scenes::lobby
