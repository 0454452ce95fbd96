#include "engine/tilt_calibration.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/runtime.h"
#include "engine/stored_settings.h"

namespace engine {

namespace {

constexpr const char* kRestKey = "Tilt_Rest";
constexpr const char* kSensitivityKey = "Tilt_Sensitivity";
constexpr const char* kDeadZoneKey = "Tilt_Dead_Zone";
constexpr float kMinReading = 0.2f;  // g: anything weaker is a device in free fall, not a pose

// The angle (radians) by which the x axis tips below the horizontal for this down direction.
float tip(Vec3 down) { return std::asin(std::clamp(down.x, -1.0f, 1.0f)); }

bool usable(Vec3 reading) { return std::isfinite(glm::length(reading)) && glm::length(reading) >= kMinReading; }

}  // namespace

TiltCalibration::TiltCalibration(Runtime& runtime) : runtime_(&runtime) {
    const StoredSettings& settings = runtime.settings();
    sensitivity_ = std::clamp(settings.get_float(kSensitivityKey, 1.0f), kMinSensitivity, kMaxSensitivity);
    dead_zone_ = std::clamp(settings.get_float(kDeadZoneKey, kDefaultDeadZone), 0.0f, kMaxDeadZone);
    Vec3 rest;
    const std::string text = settings.get_string(kRestKey);
    if (std::sscanf(text.c_str(), "%f,%f,%f", &rest.x, &rest.y, &rest.z) == 3 && usable(rest))
        rest_ = glm::normalize(rest);
}

void TiltCalibration::observe(Vec3 reading, float dt) {
    if (!usable(reading)) return;
    const Vec3 down = glm::normalize(reading);
    if (!observed_) {
        average_ = down;
        observed_ = true;
        return;
    }
    const float follow = 1.0f - std::exp(-std::max(dt, 0.0f) / kSettleSeconds);
    average_ = glm::normalize(average_ + (down - average_) * follow);
}

void TiltCalibration::calibrate() {
    // Made this very frame: the reading of now is all there is to go by.
    if (!observed_ && runtime_) observe(runtime_->input().acceleration(), 0.0f);
    rest_ = average_;
    store();
}

float TiltCalibration::lean(Vec3 reading) const {
    if (!usable(reading)) return 0.0f;
    // At the flat rest this is the reading's own x, as uncalibrated tilt steering reads it.
    const float across = glm::length(reading) * std::sin(tip(glm::normalize(reading)) - tip(rest_));
    const float beyond = std::max(std::abs(across) - dead_zone_, 0.0f);
    return std::clamp(std::copysign(beyond, across) * sensitivity_, -1.0f, 1.0f);
}

void TiltCalibration::set_sensitivity(float sensitivity) {
    sensitivity_ = std::clamp(sensitivity, kMinSensitivity, kMaxSensitivity);
    store();
}

void TiltCalibration::set_dead_zone(float dead_zone) {
    dead_zone_ = std::clamp(dead_zone, 0.0f, kMaxDeadZone);
    store();
}

void TiltCalibration::begin_frame() {
    if (runtime_) observe(runtime_->input().acceleration(), runtime_->time().real_delta);
}

void TiltCalibration::store() const {
    if (!runtime_) return;
    StoredSettings& settings = runtime_->settings();
    char rest[64];
    std::snprintf(rest, sizeof rest, "%.4f,%.4f,%.4f", rest_.x, rest_.y, rest_.z);
    settings.set_string(kRestKey, rest);
    settings.set_float(kSensitivityKey, sensitivity_);
    settings.set_float(kDeadZoneKey, dead_zone_);
}

}  // namespace engine
