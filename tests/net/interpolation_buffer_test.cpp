#include <gtest/gtest.h>

#include "net/interpolation_buffer.h"

namespace {

using net::InterpolationBuffer;
using net::Pose;
using net::PoseSample;

// A car going +z at 20 units/s, one sample every 50 ms.
PoseSample straight(double t) { return {t, {0.0f, 0.0f, static_cast<float>(20.0 * t)}, {1, 0, 0, 0}, {0, 0, 20}}; }

TEST(InterpolationBuffer, ShowsThePoseBetweenSamples) {
    InterpolationBuffer buffer;
    for (int i = 0; i < 5; ++i) buffer.push(straight(i * 0.05));
    const Pose pose = buffer.sample(0.125);
    EXPECT_EQ(pose.kind, Pose::Kind::Interpolated);
    EXPECT_NEAR(pose.position.z, 2.5f, 1e-4f);
}

TEST(InterpolationBuffer, FollowsACurveUsingTheVelocities) {
    // A circle of radius 10 at 1 rad/s, sampled every 0.2 s: a straight line between the samples
    // would cut inside the circle by about 5 cm; the velocities keep the pose on it.
    InterpolationBuffer buffer;
    for (int i = 0; i < 3; ++i) {
        const double t = i * 0.2;
        buffer.push({t,
                     {10.0f * std::cos(float(t)), 0, 10.0f * std::sin(float(t))},
                     {1, 0, 0, 0},
                     {-10.0f * std::sin(float(t)), 0, 10.0f * std::cos(float(t))}});
    }
    const Pose pose = buffer.sample(0.1);
    EXPECT_NEAR(glm::length(pose.position), 10.0f, 0.002f);
}

TEST(InterpolationBuffer, RotationTurnsBetweenSamples) {
    InterpolationBuffer buffer;
    buffer.push({0.0, {}, glm::angleAxis(0.0f, glm::vec3(0, 1, 0)), {}});
    buffer.push({0.1, {}, glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0)), {}});
    EXPECT_NEAR(glm::degrees(glm::angle(buffer.sample(0.05).rotation)), 20.0f, 0.01f);
}

TEST(InterpolationBuffer, ExtrapolatesOverAShortGapAndHoldsAfterALongOne) {
    InterpolationBuffer buffer;  // extrapolates up to 0.25 s
    buffer.push(straight(0.0));
    buffer.push(straight(0.05));
    const struct {
        double time;
        Pose::Kind kind;
        float z;
    } cases[] = {
        {0.15, Pose::Kind::Extrapolated, 3.0f},  // 0.1 s past the newest: still on the line
        {0.30, Pose::Kind::Extrapolated, 6.0f},  // the longest gap carried
        {0.50, Pose::Kind::Held, 6.0f},          // held where the extrapolation stopped
        {5.00, Pose::Kind::Held, 6.0f},
        {-1.0, Pose::Kind::Held, 0.0f},  // before anything arrived: the oldest pose
    };
    for (const auto& c : cases) {
        const Pose pose = buffer.sample(c.time);
        EXPECT_EQ(pose.kind, c.kind) << "at " << c.time;
        EXPECT_NEAR(pose.position.z, c.z, 1e-4f) << "at " << c.time;
    }
}

TEST(InterpolationBuffer, OutOfOrderAndDuplicateSamples) {
    InterpolationBuffer buffer;
    EXPECT_TRUE(buffer.push(straight(0.10)));
    EXPECT_TRUE(buffer.push(straight(0.00)));  // late, but still useful: goes before
    EXPECT_TRUE(buffer.push(straight(0.05)));
    EXPECT_FALSE(buffer.push(straight(0.05)));  // the same sample twice
    EXPECT_EQ(buffer.size(), 3u);
    EXPECT_NEAR(buffer.sample(0.025).position.z, 0.5f, 1e-4f);
    EXPECT_NEAR(buffer.sample(0.075).position.z, 1.5f, 1e-4f);
    EXPECT_DOUBLE_EQ(buffer.newest().time, 0.10);
}

TEST(InterpolationBuffer, WhenFullTheOldestGoes) {
    InterpolationBuffer buffer;
    for (std::size_t i = 0; i < InterpolationBuffer::kCapacity + 4; ++i) buffer.push(straight(double(i) * 0.05));
    EXPECT_EQ(buffer.size(), InterpolationBuffer::kCapacity);
    EXPECT_FALSE(buffer.push(straight(0.0))) << "older than everything kept";
    EXPECT_TRUE(buffer.push(straight(10.0 * 0.05 + 0.01))) << "a late sample inside the kept span still fits";
    EXPECT_EQ(buffer.size(), InterpolationBuffer::kCapacity);
    EXPECT_NEAR(buffer.sample(0.5 + 0.01).position.z, 20.0f * 0.51f, 1e-3f);
}

TEST(InterpolationBuffer, EmptyShowsNothing) {
    InterpolationBuffer buffer;
    EXPECT_EQ(buffer.sample(1.0).kind, Pose::Kind::Empty);
}

}  // namespace
