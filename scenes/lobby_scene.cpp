/*
 * Assembles the lobby from the showroom, a camera, the canvas and one Script_Main that ties them
 * together. Script_Main is created before the canvas parts, since each lobby builder receives it
 * and stores references to what it makes. The tutorial marker is registered separately as a
 * template and is built only when that template is asked for.
 */
#include "scenes/lobby_scene.h"
#include "scenes/stage_battle.h"

#include "anim/animation.h"
#include "anim/particle_effect.h"
#include "engine/render_data.h"
#include "lobby/script_main.h"
#include "scenes/hud_canvas_parts.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/rect.h"

namespace scenes {

namespace {

constexpr engine::Vec4 kShowroomDark{0.04f, 0.05f, 0.09f, 1.0f};

// The root is a point-sized rect at its parent's origin, so the hand's offset of 70 right and 40
// down counts from there. The pulse loops and starts on enable, so whoever shows the marker has no
// animation to start.
engine::SceneObject* build_tutorial_marker(engine::Runtime& runtime) {
    // The hand points at the button's lower right corner, leaving its label readable.
    engine::SceneObject& marker = runtime.create_object("Tuto_Effect");
    auto& rect = marker.add<ui::Rect>();
    rect.size_delta = engine::Vec2(1.0f);
    rect.set_anchored_position(engine::Vec2(0.0f));
    engine::SceneObject& hand =
        hud::node(marker, "IMG_Hand", {hud::kCentre, engine::Vec2(70.0f, -40.0f), engine::Vec2(72.0f)});
    hud::sprite(hand, "icon_tutorial_hand");
    auto& pulse = hand.add<anim::Animation>();
    pulse.wrap_mode = anim::WrapMode::Loop;
    pulse.play_on_enable = true;
    pulse.add_clip(hud::pulse_clip("Tuto_Pulse", 0.8f));
    return &marker;
}

}  // namespace

void register_lobby_templates(engine::Runtime& runtime) {
    runtime.resources().add_template(Script_Main::TUTORIAL_TEMPLATE, build_tutorial_marker);
}

void build_lobby_scene(engine::Runtime& runtime) {
    // Built first, because the show car's anchor is looked up in it below.
    engine::SceneObject& room = lobby::build_showroom(runtime);

    engine::SceneObject& camera = runtime.create_object("Camera_Sub");
    camera.set_tag("MainCamera");
    auto& lens = camera.add<engine::Camera>();
    lens.background = kShowroomDark;
    lens.far_plane = 60.0f;

    engine::SceneObject& canvas = runtime.create_object("Canvas");
    // Positions and sizes in the canvas builders are in units of this 1280 by 720 layout.
    canvas.add<ui::Canvas>().reference_size = engine::Vec2(1280.0f, 720.0f);
    engine::SceneObject& lobby = runtime.create_object("Lobby");
    auto& main = lobby.add<Script_Main>();
    main.m_Canvas = &canvas;
    main.m_Camera_Sub = &lens;
    // The showroom must contain a child named Turntable: the lookup is dereferenced directly.
    main.m_Car_Show = &room.transform().find("Turntable")->object();
    main.m_bisBuy_Skin_AD = true;

    // Parented to the show-car anchor, so it follows the turntable, 0.6 above its origin. One
    // second at a rate of 80 gives about 80 particles a play.
    engine::SceneObject& sparkle = runtime.create_object("PT_Car_Upgrade", &main.m_Car_Show->transform());
    sparkle.transform().set_local_position(engine::Vec3(0.0f, 0.6f, 0.0f));
    auto& effect = sparkle.add<anim::ParticleEffect>();
    effect.duration = 1.0f;
    effect.emission_rate = 80.0f;
    main.m_PT_Car_Upgrade = &effect;

    lobby::build_title(canvas, main);
    lobby::build_garage(canvas, main);
    lobby::build_ready(canvas, main);
    lobby::build_top_bar(canvas, main);
    lobby::build_side_panels(canvas, main);
    lobby::build_popups(canvas, main);
    lobby::build_language(canvas, main);
    lobby::build_play_options(canvas, main);
    // Comes last: it needs the menu from build_title, and its panel has to draw over the screens
    // built before it.
    build_lobby_net_access(canvas);
}

}  // namespace scenes
