#pragma once
// Tilt steering as the player holds the device: the pose the device rests in ("calibrate to how
// I hold it now"), how strongly a lean steers and how large a lean is ignored. The lean is the
// angle by which the device's x axis (across the landscape screen) has tipped from its rest,
// so lying down, sitting with the phone tipped back or holding it upright all steer alike once
// calibrated, and a rest held a little crooked reads as straight ahead.
//
// It joins the frame: at its start it eases a running average of the accelerometer towards the
// reading (a hand trembles), which is what a calibration takes as the rest. Its settings live in
// the stored settings ("Tilt_Rest", "Tilt_Sensitivity", "Tilt_Dead_Zone").
#include "engine/math.h"
#include "engine/subsystem.h"

namespace engine {

class Runtime;
class StoredSettings;

class TiltCalibration : public Subsystem {
public:
    static constexpr float kMinSensitivity = 0.5f;
    static constexpr float kMaxSensitivity = 2.0f;
    static constexpr float kMaxDeadZone = 0.15f;  // g across
    // None by default: the steering's own rounding to hundredths of a g already ignores the
    // least; a trembling hand can widen it (0.02 g swallows a steady hand's tremor).
    static constexpr float kDefaultDeadZone = 0.0f;
    static constexpr float kSettleSeconds = 0.25f;  // time constant of the running average

    TiltCalibration() = default;
    // Reads its settings from the runtime's stored settings and writes every change there.
    explicit TiltCalibration(Runtime& runtime);

    // One accelerometer reading (g, x right, y up, z towards the user) after `dt` seconds.
    void observe(Vec3 reading, float dt);
    // The device rests as it is held now: the running average becomes the straight-ahead pose.
    void calibrate();
    // How far the reading steers, in g across as an upright device would read it (0 within the
    // dead zone, negative to the left), after sensitivity, clamped to [-1, 1].
    float lean(Vec3 reading) const;

    Vec3 rest() const { return rest_; }
    Vec3 average() const { return average_; }
    float sensitivity() const { return sensitivity_; }
    float dead_zone() const { return dead_zone_; }
    // Clamped to their ranges; each change is stored.
    void set_sensitivity(float sensitivity);
    void set_dead_zone(float dead_zone);

    int order() const override { return -100; }  // before anything reads the tilt
    void begin_frame() override;

private:
    void store() const;

    Runtime* runtime_ = nullptr;
    Vec3 rest_{0.0f, 0.0f, -1.0f};  // face up on a table
    Vec3 average_{0.0f, 0.0f, -1.0f};
    bool observed_ = false;
    float sensitivity_ = 1.0f;
    float dead_zone_ = kDefaultDeadZone;
};

}  // namespace engine
