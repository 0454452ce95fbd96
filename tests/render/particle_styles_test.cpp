// Particles worked out from an effect's elapsed time: the same moment gives the same particles,
// looping effects run on across their loop, bursts and one-shots end, the pool bounds them,
// and every effect of the race finds its look by name.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "render/particle_styles.h"

namespace {

using engine::Vec3;
using render::EffectMoment;
using render::ParticleInstance;
using render::ParticleStyle;

// The vector starts at the full pool size because emit_particles writes into the space it is given
// and returns how many it filled; the second resize cuts off the rest. The pool argument is thus
// the upper bound on the particles.
std::vector<ParticleInstance> emit(const ParticleStyle& style, const EffectMoment& moment,
                                   const engine::Mat4& to_world = engine::Mat4(1.0f), std::size_t pool = 4096) {
    std::vector<ParticleInstance> out(pool);
    out.resize(render::emit_particles(style, moment, to_world, out));
    return out;
}

// A lifetime of 0.2 s at the usual 60 particles a second keeps about 12 alive. Tests take this
// style and change only the fields they are about.
ParticleStyle steady() {
    ParticleStyle style;
    style.lifetime = 0.2f;
    style.spawn = Vec3(0.1f);
    style.velocity = Vec3(0.0f, 0.0f, -5.0f);
    style.velocity_spread = Vec3(1.0f);
    return style;
}

TEST(render_ParticleStyles, TheSameMomentGivesTheSameParticles) {
    // The moment reads: 0.37 s into a go of 0.5 s, 60 particles a second, looping, seed 42.
    const EffectMoment moment{0.37f, 0.5f, 60.0f, true, 42};
    const auto a = emit(steady(), moment), b = emit(steady(), moment);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].color, b[i].color);
    }
    EffectMoment other = moment;
    other.seed = 43;
    EXPECT_NE(emit(steady(), other)[0].position, a[0].position) << "another effect scatters otherwise";
    // Rate × lifetime particles live at a time.
    EXPECT_NEAR(static_cast<float>(a.size()), 60.0f * 0.2f, 1.0f);
}

TEST(render_ParticleStyles, ALoopRunsOnAcrossItsEndAndAOneShotStops) {
    // Just after the wrap the particles of just before are alive, a little further on; only
    // the one born at the wrap is new (and one has died).
    const auto before = emit(steady(), {0.499f, 0.5f, 60.0f, true, 7});
    // From 0.499 s to 0.001 s of the next loop is only 2 ms. At about 5 units a second a particle
    // moves about 0.01 in that time, so a neighbour within 0.05 is taken to be the same particle.
    const auto after = emit(steady(), {0.001f, 0.5f, 60.0f, true, 7});
    ASSERT_EQ(before.size(), after.size());
    std::size_t carried_on = 0;
    for (const ParticleInstance& p : after) {
        float nearest = 1e9f;
        for (const ParticleInstance& q : before) nearest = std::min(nearest, glm::distance(p.position, q.position));
        carried_on += nearest < 0.05f;
    }
    EXPECT_EQ(carried_on, after.size() - 1);

    const auto start = emit(steady(), {0.0f, 0.5f, 60.0f, false, 7});
    EXPECT_EQ(start.size(), 1u) << "a one-shot begins with its first particle";
    EXPECT_FALSE(emit(steady(), {0.45f, 0.5f, 60.0f, false, 7}).empty());
    // The last particle is born before 0.5 s and lives 0.2 s, so by 0.71 s none is left. A looping
    // effect would still be emitting.
    EXPECT_TRUE(emit(steady(), {0.5f + 0.21f, 0.5f, 60.0f, false, 7}).empty()) << "born within the go only";
}

TEST(render_ParticleStyles, ABurstGivesAllItsParticlesAtOnceAndTheyFallAndFade) {
    ParticleStyle burst = steady();
    // All the births fall within the first 0.05 s, so at 0.06 s every one of the 80 × 0.6 = 48
    // particles is out, and at 0.58 s, past 0.05 + 0.5, every one has died.
    burst.burst = 0.05f;
    burst.lifetime = 0.5f;
    burst.gravity = Vec3(0.0f, -10.0f, 0.0f);
    burst.velocity = Vec3(0.0f);
    burst.velocity_spread = Vec3(0.0f);
    EXPECT_EQ(emit(burst, {0.06f, 0.6f, 80.0f, false, 1}).size(), 48u);  // 80 per second for 0.6 s
    const auto late = emit(burst, {0.4f, 0.6f, 80.0f, false, 1});
    ASSERT_EQ(late.size(), 48u);
    // Even a particle born at 0.05 s is 0.35 s old by now and has fallen ½ × 10 × 0.35² = 0.61,
    // which leaves room for its offset at birth.
    EXPECT_LT(late[0].position.y, -0.5f) << "gravity pulls it down";
    EXPECT_LT(late[0].color[3], emit(burst, {0.06f, 0.6f, 80.0f, false, 1})[0].color[3]) << "it fades";
    EXPECT_TRUE(emit(burst, {0.58f, 0.6f, 80.0f, false, 1}).empty()) << "all have died before the go ends";
}

TEST(render_ParticleStyles, ParticlesFollowTheEffectAndStayWithinThePool) {
    const engine::Mat4 moved = glm::translate(engine::Mat4(1.0f), Vec3(100.0f, 0.0f, 0.0f));
    for (const ParticleInstance& p : emit(steady(), {0.3f, 0.5f, 60.0f, true, 3}, moved))
        EXPECT_NEAR(p.position.x, 100.0f, 1.0f);
    // At 6000 a second for 0.2 s about 1200 particles would be alive, so the pool of 100 is what
    // limits the count.
    EXPECT_EQ(emit(steady(), {0.3f, 0.5f, 6000.0f, true, 3}, engine::Mat4(1.0f), 100).size(), 100u);
    EXPECT_TRUE(emit(steady(), {0.3f, 0.0f, 60.0f, true, 3}).empty()) << "no length, no particles";
    // A rate of zero gives nothing either, even for a loop.
    EXPECT_TRUE(emit(steady(), {0.3f, 0.5f, 0.0f, true, 3}).empty());

    ParticleStyle streak = steady();
    streak.stretch = 0.1f;
    const auto streaks = emit(streak, {0.3f, 0.5f, 60.0f, true, 3});
    ASSERT_FALSE(streaks.empty());
    // The stretch is the velocity times 0.1: about -5 along z gives -0.5, and the spread of 1
    // still leaves it at -0.4 or beyond.
    EXPECT_LT(streaks[0].stretch.z, -0.3f) << "a streak lies along its motion";
    EXPECT_EQ(emit(steady(), {0.3f, 0.5f, 60.0f, true, 3})[0].stretch, Vec3(0.0f));
}

TEST(render_ParticleStyles, EveryRaceEffectFindsItsLookByName) {
    const render::ParticleStyles styles;
    struct Case {
        const char* name;
        render::ParticleBlend blend;
        bool in_view;
        bool burst;
    };
    const Case cases[] = {
        {"Effect_Booster(Clone)", render::ParticleBlend::Additive, false, false},
        {"Effect_Booster_Get(Clone)", render::ParticleBlend::Additive, false, true},
        {"Effect_Spark(Clone)", render::ParticleBlend::Additive, false, false},
        {"Effect_Concentration(Clone)", render::ParticleBlend::Alpha, true, false},
        {"Effect_Crash(Clone)", render::ParticleBlend::Alpha, false, true},
        {"Car_Debris", render::ParticleBlend::Alpha, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParticleStyle& style = styles.for_effect(c.name);
        EXPECT_EQ(style.blend, c.blend);
        EXPECT_EQ(style.in_view, c.in_view);
        EXPECT_EQ(style.burst > 0.0f, c.burst);
    }
    // Comparing addresses shows that both names lead to the very same stored style, so the
    // "(Clone)" ending plays no part in the lookup.
    EXPECT_EQ(&styles.for_effect("Effect_Spark"), &styles.for_effect("Effect_Spark(Clone)"));
    EXPECT_EQ(&styles.for_effect("Dust"), &styles.for_effect("Smoke")) << "anything else: the soft puff";
    EXPECT_GT(styles.for_effect("Effect_Crash").solidity, 0.5f) << "debris is solid chunks";

    render::ParticleStyles custom;
    ParticleStyle smoke;
    smoke.lifetime = 2.0f;
    // The style is set under the plain name and must be found with the ending too, in place of the
    // soft puff that "Smoke" otherwise gets.
    custom.set("Smoke", smoke);
    EXPECT_EQ(custom.for_effect("Smoke(Clone)").lifetime, 2.0f);
}

// The seed comes from the name and the position, so two boosters 0.8 apart differ. The same name
// and place must give the same seed again, or an effect's particles would jump about from one
// frame to the next.
TEST(render_ParticleStyles, EffectsSideBySideScatterDifferently) {
    EXPECT_NE(render::effect_seed("Effect_Booster(Clone)", Vec3(-0.4f, 0.3f, -2.0f)),
              render::effect_seed("Effect_Booster(Clone)", Vec3(0.4f, 0.3f, -2.0f)));
    EXPECT_EQ(render::effect_seed("Effect_Spark(Clone)", Vec3(1.0f)),
              render::effect_seed("Effect_Spark(Clone)", Vec3(1.0f)));
}

}  // namespace
