// The race effects. Those the car shows and hides with their objects carry a shape; those
// that only play and stop are particle effects, drawn by the renderer from their play state.
//   Effect_Booster          a looping exhaust flame, one per exhaust
//   Effect_Booster_Get      a burst when an item is picked up
//   Effect_Spark            sparks beside the car after an overtake
//   Effect_Concentration    speed lines in front of the camera during a super rush
//   Floating_Text           the overtake score on the canvas:
//     Ani                   rises and fades out (the animation played on every overtake)
//       IMG_Spark, Text_Score
#include <memory>

#include "anim/animation.h"
#include "anim/clip.h"
#include "anim/particle_effect.h"
#include "engine/resources.h"
#include "scenes/art/materials.h"
#include "scenes/race_templates.h"
#include "scenes/race_templates_parts.h"
#include "ui/image.h"
#include "ui/rect.h"
#include "ui/text.h"

namespace scenes::parts {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float kFloatTime = 0.8f;
constexpr float kFloatRise = 70.0f;

anim::ParticleEffect& particles(engine::SceneObject& object, float duration, bool loop, float rate) {
    auto& effect = object.add<anim::ParticleEffect>();
    effect.duration = duration;
    effect.loop = loop;
    effect.emission_rate = rate;
    return effect;
}

engine::SceneObject* build_booster(engine::Runtime& runtime, const art::Library& lib) {
    engine::SceneObject& root = runtime.create_object("Effect_Booster");
    draw(root, lib.exhaust_flame, {art::kFlame}).casts_shadow = false;  // a flame, under the car's shadow
    particles(root, 0.5f, true, 60.0f);
    return &root;
}

engine::SceneObject* build_particles(engine::Runtime& runtime, const char* name, float duration, bool loop,
                                     float rate) {
    engine::SceneObject& root = runtime.create_object(name);
    particles(root, duration, loop, rate);
    return &root;
}

ui::Rect& rect(engine::SceneObject& object, Vec2 size) {
    auto& r = object.add<ui::Rect>();
    r.size_delta = size;
    return r;
}

std::shared_ptr<const anim::Clip> float_clip() {
    auto clip = std::make_shared<anim::Clip>("Float", kFloatTime);
    clip->position("", {{0.0f, Vec3(0.0f)}, {kFloatTime, Vec3(0.0f, kFloatRise, 0.0f)}})
        .scale("", {{0.0f, Vec3(0.6f)}, {0.12f, Vec3(1.2f)}, {0.25f, Vec3(1.0f)}})
        .active("IMG_Spark", {{0.0f, true}, {kFloatTime, false}})
        .active("Text_Score", {{0.0f, true}, {kFloatTime, false}});
    return clip;
}

engine::SceneObject* build_floating_text(engine::Runtime& runtime) {
    engine::SceneObject& root = runtime.create_object("Floating_Text");
    rect(root, Vec2(160.0f, 60.0f));
    engine::SceneObject& ani = child(root, "Ani");
    rect(ani, Vec2(160.0f, 60.0f));
    ani.add<anim::Animation>().add_clip(float_clip());

    engine::SceneObject& spark = child(ani, "IMG_Spark", Vec3(-55.0f, 0.0f, 0.0f));
    rect(spark, Vec2(28.0f, 28.0f));
    auto& image = spark.add<ui::Image>();
    image.sprite = runtime.resources().load<engine::Sprite>("Sprite/UI/hud_star_on");
    image.color = Vec4(1.0f, 0.85f, 0.2f, 1.0f);
    image.raycast_target = false;
    spark.set_active(false);

    engine::SceneObject& score = child(ani, "Text_Score", Vec3(15.0f, 0.0f, 0.0f));
    rect(score, Vec2(120.0f, 50.0f));
    auto& text = score.add<ui::Text>();
    text.font_size = 34;
    text.alignment = ui::TextAlign::MiddleLeft;
    text.outline = ui::kSceneTextOutline;
    score.set_active(false);
    return &root;
}

}  // namespace

void register_effects(engine::Runtime& runtime, const Library_Ptr& library) {
    engine::Resources& resources = runtime.resources();
    resources.add_template(kEffectBooster, [library](engine::Runtime& rt) { return build_booster(rt, *library); });
    resources.add_template(kEffectBoosterGet, [](engine::Runtime& rt) {
        return build_particles(rt, "Effect_Booster_Get", 0.6f, false, 80.0f);
    });
    resources.add_template(
        kEffectSpark, [](engine::Runtime& rt) { return build_particles(rt, "Effect_Spark", 0.4f, false, 120.0f); });
    resources.add_template(kEffectConcentration, [](engine::Runtime& rt) {
        return build_particles(rt, "Effect_Concentration", 1.0f, true, 150.0f);
    });
    resources.add_template(kFloatingText, [](engine::Runtime& rt) { return build_floating_text(rt); });
}

}  // namespace scenes::parts
