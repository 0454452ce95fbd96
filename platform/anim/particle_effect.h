#pragma once
// A particle effect as play state; the renderer draws the particles from it. It advances with
// scaled time while enabled on an active object.
#include "engine/component.h"

namespace anim {

class ParticleEffect : public engine::Component {
public:
    float duration = 1.0f;        // seconds of one go
    bool loop = false;            // start over after each go; otherwise stop after one
    float emission_rate = 10.0f;  // particles per second while playing
    bool play_on_enable = false;  // play whenever the component is enabled

    // From the beginning, also when already playing.
    void play();
    void stop();
    bool is_playing() const { return playing_; }
    // Seconds into the current go.
    float elapsed() const { return elapsed_; }

protected:
    void on_enabled() override;
    void on_disabled() override;

private:
    friend class Animator;
    void advance(float dt);

    bool playing_ = false;
    float elapsed_ = 0.0f;
};

}  // namespace anim
