// Tilt calibration against accelerometer sequences of three ways of holding a phone in
// landscape: lying on one's back with the screen facing down at the face, sitting with the
// phone tipped back, and held upright before the face. Each sequence is sampled at 60 Hz from a
// model of the hand: a rest pose held slightly crooked, a 9 Hz tremor and sensor noise, then a
// turn to the right, back, and a turn to the left.
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/stored_settings.h"
#include "engine/tilt_calibration.h"

namespace {

using engine::TiltCalibration;
using engine::Vec3;

constexpr float kRate = 60.0f;  // samples per second
constexpr float kDegrees = 3.14159265f / 180.0f;

struct Posture {
    const char* name;
    Vec3 down;       // the rest reading, straight ahead
    Vec3 turn_axis;  // the device axis the player turns about to steer
    float crooked;   // degrees the rest is rolled about the turn axis
};

// clang-format off
const Posture kPostures[] = {
    {"lying down, screen facing the face", {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, 4.0f},
    {"sitting, tipped back", glm::normalize(Vec3(0.0f, -0.64f, -0.77f)), {0.0f, 0.0f, 1.0f}, -6.0f},
    {"held upright before the face", {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 8.0f},
};
// clang-format on

struct Sample {
    float seconds;
    Vec3 reading;
    float turn;  // degrees to the right the player meant at this sample
};

// 1 s still, 1 s turned 15° right, 1 s still, 1 s turned 15° left.
std::vector<Sample> record(const Posture& p, std::uint64_t seed) {
    engine::Random noise(seed);
    std::vector<Sample> samples;
    for (int i = 0; i < 4 * static_cast<int>(kRate); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const int phase = static_cast<int>(t);
        const float turn = phase == 1 ? 15.0f : phase == 3 ? -15.0f : 0.0f;
        const float tremor = 0.4f * std::sin(t * 9.0f * 6.2832f);
        // Turning the device's right side down turns the down direction, as the device sees
        // it, the other way: towards +x.
        const float angle = (p.crooked + turn + tremor) * kDegrees;
        const glm::quat rotation = glm::angleAxis(angle, p.turn_axis);
        Vec3 reading = rotation * p.down;
        reading += Vec3(noise.range(-0.004f, 0.004f), noise.range(-0.004f, 0.004f), noise.range(-0.004f, 0.004f));
        samples.push_back({t, reading, turn});
    }
    return samples;
}

// The lean over the samples of one phase, after the hand has settled (its last half).
struct PhaseLean {
    float low = 1.0f, high = -1.0f;
};
PhaseLean lean_in_phase(const TiltCalibration& tilt, const std::vector<Sample>& samples, int phase) {
    PhaseLean lean;
    for (const Sample& s : samples)
        if (s.seconds >= phase + 0.5f && s.seconds < phase + 1.0f) {
            const float l = tilt.lean(s.reading);
            lean.low = std::min(lean.low, l);
            lean.high = std::max(lean.high, l);
        }
    return lean;
}

constexpr float kSteadyHandDeadZone = 0.02f;

// Calibrated during the first still second, as at a race start, with a dead zone for a
// trembling hand.
TiltCalibration calibrated_on(const std::vector<Sample>& samples) {
    TiltCalibration tilt;
    tilt.set_dead_zone(kSteadyHandDeadZone);
    for (const Sample& s : samples) {
        if (s.seconds >= 1.0f) break;
        tilt.observe(s.reading, 1.0f / kRate);
    }
    tilt.calibrate();
    return tilt;
}

TEST(TiltCalibration, EveryPostureHeldStillSteersNothingAndTurnsSteerTheirWay) {
    for (const Posture& p : kPostures) {
        SCOPED_TRACE(p.name);
        const std::vector<Sample> samples = record(p, 7);
        const TiltCalibration tilt = calibrated_on(samples);

        for (int still : {0, 2}) {
            const PhaseLean lean = lean_in_phase(tilt, samples, still);
            EXPECT_EQ(lean.low, 0.0f) << "the tremor of a still hand stays in the dead zone (phase " << still << ")";
            EXPECT_EQ(lean.high, 0.0f);
        }
        const PhaseLean right = lean_in_phase(tilt, samples, 1);
        const PhaseLean left = lean_in_phase(tilt, samples, 3);
        EXPECT_GT(right.low, 0.1f) << "a 15 degree turn to the right steers right";
        EXPECT_LT(left.high, -0.1f) << "and to the left, left";
        EXPECT_NEAR(right.low, -left.high, 0.05f) << "the crooked rest does not favour a side";
    }
}

// Without a calibration the crooked rest of a hand held upright steers by itself; the default
// flat rest reads the device's x as it comes.
TEST(TiltCalibration, AnUncalibratedCrookedHoldSteersAndCalibratingStraightensIt) {
    const Posture& upright = kPostures[2];
    const std::vector<Sample> samples = record(upright, 3);
    TiltCalibration uncalibrated;
    EXPECT_GT(lean_in_phase(uncalibrated, samples, 0).low, 0.1f);
    EXPECT_FLOAT_EQ(uncalibrated.lean({0.3f, 0.0f, -1.0f}), 0.3f);
    EXPECT_EQ(lean_in_phase(calibrated_on(samples), samples, 0).high, 0.0f);
}

TEST(TiltCalibration, SensitivityScalesAndTheDeadZoneSwallowsSmallLeans) {
    const std::vector<Sample> samples = record(kPostures[1], 11);
    TiltCalibration tilt = calibrated_on(samples);
    const float normal = lean_in_phase(tilt, samples, 1).low;
    tilt.set_sensitivity(2.0f);
    EXPECT_NEAR(lean_in_phase(tilt, samples, 1).low, 2.0f * normal, 0.03f);
    tilt.set_sensitivity(1.0f);
    tilt.set_dead_zone(TiltCalibration::kMaxDeadZone);
    const float wide = lean_in_phase(tilt, samples, 1).low;
    EXPECT_LT(wide, normal - 0.1f) << "a wider dead zone leaves less of the same lean";

    tilt.set_sensitivity(50.0f);
    EXPECT_EQ(tilt.sensitivity(), TiltCalibration::kMaxSensitivity);
    tilt.set_dead_zone(-1.0f);
    EXPECT_EQ(tilt.dead_zone(), 0.0f);
    EXPECT_EQ(tilt.lean(Vec3(1.0f, 0.0f, 0.0f)), 1.0f) << "clamped to a full lean";
}

// A device in free fall (or a sensor that reports nothing) neither steers nor moves the rest.
TEST(TiltCalibration, AReadingWithoutGravityIsIgnored) {
    TiltCalibration tilt;
    tilt.observe({0.0f, -1.0f, 0.0f}, 1.0f / kRate);
    tilt.observe({0.0f, 0.0f, 0.0f}, 1.0f);
    tilt.observe({NAN, 0.0f, 0.0f}, 1.0f);
    tilt.calibrate();
    EXPECT_NEAR(tilt.rest().y, -1.0f, 1e-5f);
    EXPECT_EQ(tilt.lean({0.0f, 0.0f, 0.0f}), 0.0f);
}

TEST(TiltCalibration, TheCalibrationAndSettingsAreStoredAndReadBack) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("dash-tilt-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::RuntimeOptions options;
    options.data_dir = dir;
    {
        engine::Runtime runtime(options);
        auto& tilt = runtime.service<TiltCalibration>();
        runtime.input().set_acceleration({0.1f, -0.9f, -0.3f});
        runtime.tick(1.0f / 60.0f);
        tilt.calibrate();
        tilt.set_sensitivity(1.5f);
        tilt.set_dead_zone(0.05f);
    }
    {
        engine::Runtime runtime(options);
        const auto& tilt = runtime.service<TiltCalibration>();
        const Vec3 expected = glm::normalize(Vec3(0.1f, -0.9f, -0.3f));
        EXPECT_NEAR(tilt.rest().x, expected.x, 1e-3f);
        EXPECT_NEAR(tilt.rest().y, expected.y, 1e-3f);
        EXPECT_NEAR(tilt.rest().z, expected.z, 1e-3f);
        EXPECT_FLOAT_EQ(tilt.sensitivity(), 1.5f);
        EXPECT_FLOAT_EQ(tilt.dead_zone(), 0.05f);
    }
    {
        // Values from a hand-edited file are kept to their ranges; a broken rest is left out.
        engine::Runtime runtime(options);
        runtime.settings().set_string("Tilt_Rest", "0,0,zero");
        runtime.settings().set_float("Tilt_Sensitivity", 9.0f);
        runtime.settings().set_float("Tilt_Dead_Zone", 3.0f);
    }
    engine::Runtime runtime(options);
    const auto& tilt = runtime.service<TiltCalibration>();
    EXPECT_NEAR(tilt.rest().z, -1.0f, 1e-5f);
    EXPECT_EQ(tilt.sensitivity(), TiltCalibration::kMaxSensitivity);
    EXPECT_EQ(tilt.dead_zone(), TiltCalibration::kMaxDeadZone);
    std::filesystem::remove_all(dir);
}

}  // namespace
