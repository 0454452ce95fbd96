/*
 * Creates the sun and the main camera with one light, sky colour and view distance for the stages
 * that call it. Each call makes a new object, so a stage calls each function once.
 */
#include "scenes/stage_daylight.h"

#include "engine/runtime.h"

namespace scenes {

namespace {

constexpr engine::Vec4 kSky{0.55f, 0.78f, 0.95f, 1.0f};
// Nearly unit length (about 1.002), falling some 58 degrees below the horizontal.
constexpr engine::Vec3 kSunTravel{-0.35f, -0.85f, 0.4f};  // the way the sunlight goes

}  // namespace

void add_stage_sun(engine::Runtime& runtime) {
    engine::SceneObject& sun = runtime.create_object("Sun");
    sun.transform().set_rotation(engine::quat_look_rotation(kSunTravel));
    auto& light = sun.add<engine::Light>();
    light.color = engine::Vec3(1.0f, 0.96f, 0.88f);
    light.intensity = 1.0f;
}

engine::SceneObject& add_stage_camera(engine::Runtime& runtime, engine::Vec3 start) {
    engine::SceneObject& camera = runtime.create_object("Main Camera");
    camera.set_tag("MainCamera");
    camera.transform().set_position(start);
    auto& lens = camera.add<engine::Camera>();
    lens.background = kSky;
    lens.far_plane = 400.0f;
    return camera;
}

}  // namespace scenes
