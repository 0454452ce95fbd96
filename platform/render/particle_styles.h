#pragma once
// How the particles of each kind of effect look and move, and where each particle is at a
// moment of its effect: worked out from the effect's elapsed time alone (particle i is born at
// a fixed time and draws its randomness from a hash of i), so that a frame needs no particle
// state, the same moment always looks the same, and a looping effect runs on across its loop.
// Pure CPU work; the particle pass draws the result.
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/math.h"

namespace render {

enum class ParticleBlend : std::uint8_t { Additive, Alpha };

struct ParticleStyle {
    ParticleBlend blend = ParticleBlend::Alpha;
    // Particles per unit of the effect's emission rate.
    float density = 1.0f;
    // Bursts give out all of a go's particles (rate × duration) in this many seconds from its
    // start; 0: particles are born steadily through the go.
    float burst = 0.0f;
    float lifetime = 0.5f;
    // Birth place: ± per axis around the effect; with `ring` set, x and y of it are the
    // smallest and largest distance from the effect's z axis and z how far ahead along it.
    engine::Vec3 spawn{0.0f};
    bool ring = false;
    engine::Vec3 velocity{0.0f};         // units per second, in the effect's frame
    engine::Vec3 velocity_spread{0.0f};  // ± per axis
    engine::Vec3 gravity{0.0f};
    float start_size = 0.2f;  // world units across
    float end_size = 0.1f;
    engine::Vec4 start_color{1.0f};
    engine::Vec4 end_color{1.0f, 1.0f, 1.0f, 0.0f};
    // Seconds of motion a particle is drawn stretched over (a streak); 0 for round ones.
    float stretch = 0.0f;
    // 0: soft round glow; 1: a solid chunk.
    float solidity = 0.0f;
    // Placed in the camera's frame instead of the effect's (lines rushing past the view).
    bool in_view = false;
};

// One particle as the GPU takes it.
struct ParticleInstance {
    engine::Vec3 position{0.0f};
    float size = 0.0f;
    engine::Vec3 stretch{0.0f};  // world vector the streak spans, zero for round particles
    float solidity = 0.0f;
    std::array<std::uint8_t, 4> color{};
};

// An effect at one moment, as the animation layer plays it.
struct EffectMoment {
    float elapsed = 0.0f;
    float duration = 1.0f;
    float rate = 10.0f;
    bool loop = false;
    std::uint32_t seed = 0;
};

// Writes the effect's living particles into `out` (as many as fit); their number.
std::size_t emit_particles(const ParticleStyle& style, const EffectMoment& moment, const engine::Mat4& to_world,
                           std::span<ParticleInstance> out);

// The look of each effect, by the name of its object (a template's "(Clone)" left off):
// booster flames, item pick-up bursts, overtake sparks, speed lines, crash debris (any name
// with "Crash" or "Debris"), and a soft puff for anything else.
class ParticleStyles {
public:
    ParticleStyles();
    const ParticleStyle& for_effect(std::string_view object_name) const;
    void set(std::string name, const ParticleStyle& style) { styles_[std::move(name)] = style; }

private:
    std::map<std::string, ParticleStyle, std::less<>> styles_;
    ParticleStyle debris_;
    ParticleStyle puff_;
};

// A stable seed for an effect from its name and where it sits on its parent.
std::uint32_t effect_seed(std::string_view name, engine::Vec3 local_position);

}  // namespace render
