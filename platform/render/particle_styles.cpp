/*
 * Turns a style and one moment of an effect into particles ready for the GPU. The emitter works
 * out which birth indices are alive and how old each is, then a helper hashes seed, index and
 * channel into a birth place, velocity and size and evaluates the motion directly at that age. The
 * constructor fills the table of looks, which is searched by object name. Emission keeps nothing
 * between calls, so moments may be asked for in any order.
 */
#include "render/particle_styles.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "render/canvas_batch.h"

namespace render {

namespace {

using engine::Vec3;
using engine::Vec4;

// Each step can be undone modulo 2^32 (both multipliers are odd), so different inputs never
// collide here. Zero stays zero.
std::uint32_t mix32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// Randomness of particle `index`, channel `k`: 0..1.
float random01(std::uint32_t seed, std::int64_t index, std::uint32_t k) {
    const auto i = static_cast<std::uint32_t>(index);
    // The upper 24 bits fit a float exactly, so dividing by 2^24 gives at most 1 - 2^-24 and never
    // rounds up to 1.
    return static_cast<float>(mix32(seed ^ mix32(i * 0x9E3779B9u + k * 0x85EBCA6Bu)) >> 8) / 16777216.0f;
}

float signed01(std::uint32_t seed, std::int64_t index, std::uint32_t k) {
    return random01(seed, index, k) * 2.0f - 1.0f;
}

// Takes channels k to k + 2. In particle() the birth place uses 0 to 2, the velocity 3 to 5 and
// the size 6; a new random property needs a channel of its own, or it moves in step with another.
Vec3 signed3(std::uint32_t seed, std::int64_t index, std::uint32_t k) {
    return {signed01(seed, index, k), signed01(seed, index, k + 1), signed01(seed, index, k + 2)};
}

ParticleInstance particle(const ParticleStyle& style, std::uint32_t seed, std::int64_t index, float age,
                          const engine::Mat4& to_world) {
    Vec3 birth;
    if (style.ring) {
        const float angle = random01(seed, index, 0) * 2.0f * std::numbers::pi_v<float>;
        const float radius = style.spawn.x + (style.spawn.y - style.spawn.x) * random01(seed, index, 1);
        birth = Vec3(std::cos(angle) * radius, std::sin(angle) * radius, random01(seed, index, 2) * style.spawn.z);
    } else {
        birth = signed3(seed, index, 0) * style.spawn;
    }
    const Vec3 velocity = style.velocity + signed3(seed, index, 3) * style.velocity_spread;
    // Closed form for constant acceleration, so the result does not depend on the frame rate.
    const Vec3 local = birth + velocity * age + style.gravity * (0.5f * age * age);
    const float f = std::clamp(age / style.lifetime, 0.0f, 1.0f);

    ParticleInstance p;
    p.position = Vec3(to_world * engine::Vec4(local, 1.0f));
    // The factor, from 0.75 up to 1.25, comes from the index and so stays the same through a
    // particle's life.
    p.size = (style.start_size + (style.end_size - style.start_size) * f) * (0.75f + 0.5f * random01(seed, index, 6));
    // The 3x3 part leaves out the translation, since this is a direction. The speed is the one at
    // this age, so a falling spark's streak turns downwards and lengthens with it.
    p.stretch = glm::mat3(to_world) * (velocity + style.gravity * age) * style.stretch;
    p.solidity = style.solidity;
    p.color = color_bytes(style.start_color + (style.end_color - style.start_color) * f);
    return p;
}

}  // namespace

std::size_t emit_particles(const ParticleStyle& style, const EffectMoment& moment, const engine::Mat4& to_world,
                           std::span<ParticleInstance> out) {
    const float rate = moment.rate * style.density;
    // The negated comparisons also turn away NaN. Below this line the divisions by rate and
    // lifetime are sound.
    if (!(rate > 0.0f) || !(moment.duration > 0.0f) || !(style.lifetime > 0.0f) || out.empty()) return 0;
    // A rate of 10, a density of 4 and a duration of 1 give 40 particles. The minimum of 1 keeps
    // the modulo and the division by per_go from dividing by zero.
    const auto per_go = static_cast<std::int64_t>(std::max(1.0f, std::round(moment.duration * rate)));
    std::size_t count = 0;
    auto add = [&](std::int64_t index, float age) {
        if (age < 0.0f || age >= style.lifetime || count >= out.size()) return;
        // Index within the go: a looping effect shows the same particles every go, seamlessly.
        const std::int64_t within = ((index % per_go) + per_go) % per_go;
        out[count++] = particle(style, moment.seed, within, age, to_world);
    };

    if (style.burst > 0.0f) {
        // Births at burst × i / per_go into each go; a loop also shows the last go's late ones.
        for (std::int64_t i = 0; i < per_go; ++i) {
            const float born = style.burst * static_cast<float>(i) / static_cast<float>(per_go);
            add(i, moment.elapsed - born);
            // With a duration of 0.5, a lifetime of 1 and 0.2 elapsed, the particle born at 0
            // appears twice, at ages 0.2 and 0.7.
            if (moment.loop) add(i, moment.elapsed + moment.duration - born);
        }
        return count;
    }
    // Particle i is born at i / rate; those born within the last lifetime still live.
    const auto last = static_cast<std::int64_t>(std::floor(moment.elapsed * rate));
    // At 1 second, with rate 40 and lifetime 0.16, this gives ceil(33.6) = 34 and last is 40:
    // seven particles, aged 0.15 down to 0. Early in a loop it is negative, and add() wraps -1 to
    // the last index of a go.
    auto first = static_cast<std::int64_t>(std::ceil((moment.elapsed - style.lifetime) * rate));
    if (!moment.loop) first = std::max<std::int64_t>(first, 0);
    // A one-shot effect stops giving birth after per_go particles, while those already born live
    // out their time.
    const std::int64_t end = moment.loop ? last : std::min(last, per_go - 1);
    for (std::int64_t i = first; i <= end; ++i) add(i, moment.elapsed - static_cast<float>(i) / rate);
    return count;
}

std::uint32_t effect_seed(std::string_view name, engine::Vec3 local_position) {
    std::uint32_t seed = 2166136261u;
    // The cast makes bytes above 127 hash alike whether char is signed or not.
    for (char c : name) seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    // Exact bits are hashed, so effects of one name at different places get different seeds, and
    // even 0 and -0 differ.
    for (int axis = 0; axis < 3; ++axis) seed = mix32(seed ^ std::bit_cast<std::uint32_t>(local_position[axis]));
    return seed;
}

// Fields not set here keep the defaults of ParticleStyle. Each end colour has zero alpha, so
// particles fade out instead of vanishing at the end of their lifetime.
ParticleStyles::ParticleStyles() {
    ParticleStyle flame;  // a hot stream out of the exhaust, backwards
    flame.blend = ParticleBlend::Additive;
    flame.density = 4.0f;
    flame.lifetime = 0.16f;
    flame.spawn = Vec3(0.06f);
    flame.velocity = Vec3(0.0f, 0.4f, -7.0f);
    flame.velocity_spread = Vec3(0.5f, 0.4f, 1.5f);
    flame.start_size = 0.55f;
    flame.end_size = 0.12f;
    flame.start_color = Vec4(1.0f, 0.9f, 0.55f, 0.95f);
    flame.end_color = Vec4(1.0f, 0.25f, 0.05f, 0.0f);
    flame.stretch = 0.03f;
    styles_["Effect_Booster"] = flame;

    ParticleStyle pickup;  // a bright ring of glints thrown up round the car
    pickup.blend = ParticleBlend::Additive;
    pickup.burst = 0.08f;
    pickup.lifetime = 0.5f;
    pickup.spawn = Vec3(0.4f, 0.2f, 0.6f);
    pickup.velocity = Vec3(0.0f, 3.0f, 0.0f);
    pickup.velocity_spread = Vec3(5.0f, 3.0f, 5.0f);
    pickup.gravity = Vec3(0.0f, -6.0f, 0.0f);
    pickup.start_size = 0.45f;
    pickup.end_size = 0.05f;
    pickup.start_color = Vec4(0.6f, 1.0f, 1.0f, 1.0f);
    pickup.end_color = Vec4(0.2f, 0.5f, 1.0f, 0.0f);
    pickup.stretch = 0.04f;
    styles_["Effect_Booster_Get"] = pickup;

    ParticleStyle sparks;  // hot streaks off the car's flank, falling
    sparks.blend = ParticleBlend::Additive;
    sparks.density = 1.5f;
    sparks.lifetime = 0.35f;
    sparks.spawn = Vec3(0.1f, 0.05f, 0.6f);
    sparks.velocity = Vec3(0.0f, 2.5f, -5.0f);
    sparks.velocity_spread = Vec3(3.0f, 2.0f, 3.0f);
    sparks.gravity = Vec3(0.0f, -9.8f, 0.0f);
    sparks.start_size = 0.09f;
    sparks.end_size = 0.04f;
    sparks.start_color = Vec4(1.0f, 0.95f, 0.6f, 1.0f);
    sparks.end_color = Vec4(1.0f, 0.4f, 0.1f, 0.0f);
    sparks.stretch = 0.05f;
    styles_["Effect_Spark"] = sparks;

    ParticleStyle lines;  // white streaks rushing past the edges of the view
    lines.in_view = true;
    lines.lifetime = 0.4f;
    lines.ring = true;
    lines.spawn = Vec3(3.0f, 7.0f, 45.0f);
    lines.velocity = Vec3(0.0f, 0.0f, -90.0f);
    // At 80 to 100 units per second, a line covers 32 to 40 units in its 0.4 seconds.
    lines.velocity_spread = Vec3(0.0f, 0.0f, 10.0f);
    lines.start_size = 0.05f;
    lines.end_size = 0.05f;
    lines.start_color = Vec4(1.0f, 1.0f, 1.0f, 0.7f);
    lines.end_color = Vec4(1.0f, 1.0f, 1.0f, 0.0f);
    lines.stretch = 0.06f;
    styles_["Effect_Concentration"] = lines;

    debris_.burst = 0.05f;  // dark chunks thrown up and falling back
    debris_.density = 0.5f;
    debris_.lifetime = 1.0f;
    debris_.spawn = Vec3(0.5f, 0.3f, 0.8f);
    debris_.velocity = Vec3(0.0f, 4.5f, 0.0f);
    debris_.velocity_spread = Vec3(5.0f, 3.0f, 5.0f);
    debris_.gravity = Vec3(0.0f, -12.0f, 0.0f);
    debris_.start_size = 0.28f;
    debris_.end_size = 0.2f;
    debris_.start_color = Vec4(0.22f, 0.22f, 0.25f, 1.0f);
    debris_.end_color = Vec4(0.3f, 0.28f, 0.25f, 0.0f);
    debris_.solidity = 1.0f;

    puff_.lifetime = 0.6f;
    puff_.spawn = Vec3(0.2f);
    puff_.velocity = Vec3(0.0f, 1.0f, 0.0f);
    puff_.velocity_spread = Vec3(0.6f);
    puff_.start_size = 0.3f;
    puff_.end_size = 0.8f;
    puff_.start_color = Vec4(0.9f, 0.9f, 0.9f, 0.6f);
    puff_.end_color = Vec4(0.9f, 0.9f, 0.9f, 0.0f);
}

const ParticleStyle& ParticleStyles::for_effect(std::string_view object_name) const {
    constexpr std::string_view kClone = "(Clone)";
    while (object_name.ends_with(kClone)) object_name.remove_suffix(kClone.size());
    // An exact entry wins over the word search below, so set() can give one crash effect its own
    // look.
    if (auto it = styles_.find(object_name); it != styles_.end()) return it->second;
    if (object_name.find("Crash") != std::string_view::npos || object_name.find("Debris") != std::string_view::npos)
        return debris_;
    return puff_;
}

}  // namespace render
