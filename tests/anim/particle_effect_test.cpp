/*
 * Steps a runtime by fixed frames and checks how a particle effect's clock starts, advances,
 * wraps, holds and stops. The component sits on one object, whose active state and the runtime's
 * time scale both decide whether the clock moves.
 */
#include "anim/particle_effect.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"

namespace {

class animParticles : public ::testing::Test {
protected:
    engine::Runtime runtime;
    engine::SceneObject& car = runtime.create_object("Car");
    anim::ParticleEffect& sparks = car.add<anim::ParticleEffect>();

    // A quarter second is exact in binary floating point, so the sums below carry no rounding
    // error.
    void frames(int count) {
        for (int i = 0; i < count; ++i) runtime.tick(0.25f);
    }
};

TEST_F(animParticles, OneShotEffectStopsByItselfAfterItsDuration) {
    sparks.duration = 1.0f;
    sparks.play();
    // Three frames make 0.75 s, one short of the duration; the fourth reaches 1 s and ends the
    // effect.
    frames(3);
    EXPECT_TRUE(sparks.is_playing());
    EXPECT_FLOAT_EQ(sparks.elapsed(), 0.75f);
    frames(1);
    EXPECT_FALSE(sparks.is_playing());
}

TEST_F(animParticles, LoopingEffectStartsOverUntilStopped) {
    sparks.duration = 1.0f;
    sparks.loop = true;
    sparks.play();
    // Five frames make 1.25 s, which wraps round to 0.25 s.
    frames(5);
    EXPECT_TRUE(sparks.is_playing());
    EXPECT_FLOAT_EQ(sparks.elapsed(), 0.25f);
    sparks.stop();
    EXPECT_FALSE(sparks.is_playing());
}

TEST_F(animParticles, FollowsScaledTimeAndHoldsWhileHidden) {
    sparks.duration = 1.0f;
    sparks.play();
    runtime.set_time_scale(0.0f);
    frames(8);
    EXPECT_FLOAT_EQ(sparks.elapsed(), 0.0f);

    runtime.set_time_scale(1.0f);
    // Hiding only pauses: eight frames would outlast the effect, yet it is still playing at 0 s
    // afterwards.
    car.set_active(false);
    frames(8);
    car.set_active(true);
    EXPECT_TRUE(sparks.is_playing());
    EXPECT_FLOAT_EQ(sparks.elapsed(), 0.0f);
}

TEST_F(animParticles, PlayOnEnableRestartsEachTimeTheObjectShows) {
    sparks.play_on_enable = true;
    sparks.duration = 1.0f;
    car.set_active(false);
    car.set_active(true);
    EXPECT_TRUE(sparks.is_playing());
    // Moves the clock to 0.5 s, so the zero below can only come from a restart.
    frames(2);
    car.set_active(false);
    car.set_active(true);
    EXPECT_FLOAT_EQ(sparks.elapsed(), 0.0f);
}

}  // namespace
