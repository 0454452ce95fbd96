#pragma once
// The clock of the frame loop: scaled game time, real time and the fixed physics step.

namespace engine {

struct Time {
    static constexpr float kFixedStep = 0.02f;     // seconds of scaled time per physics step
    static constexpr float kMaxFrameTime = 0.25f;  // a longer frame (a stall) counts as this long
    static constexpr int kMaxFixedStepsPerFrame = 8;

    float time_scale = 1.0f;

    // Scaled seconds of this frame, or the fixed step while physics steps run.
    float delta() const { return in_physics_step ? kFixedStep : frame_delta; }
    float frame_delta = 0.0f;   // scaled seconds of the current frame
    float real_delta = 0.0f;    // real seconds of the current frame, whatever the scale
    double time = 0.0;          // scaled seconds since start
    double real_time = 0.0;     // real seconds since start
    double physics_time = 0.0;  // scaled seconds of fixed steps done
    long frame_count = 0;
    bool in_physics_step = false;
};

}  // namespace engine
