/*
 * A play clock: the effect joins the Animator while enabled, and advance() moves elapsed_ on until
 * a go ends.
 */
#include "anim/particle_effect.h"

#include <cmath>

#include "anim/animator.h"
#include "engine/runtime.h"

namespace anim {

void ParticleEffect::play() {
    playing_ = true;
    elapsed_ = 0.0f;
}

void ParticleEffect::stop() { playing_ = false; }

void ParticleEffect::on_enabled() {
    runtime().service<Animator>().add(*this);
    if (play_on_enable) play();
}

void ParticleEffect::on_disabled() {
    if (auto* animator = runtime().find_service<Animator>()) animator->remove(*this);
}

void ParticleEffect::advance(float dt) {
    if (!playing_) return;
    elapsed_ += dt;
    if (elapsed_ < duration) return;
    if (loop && duration > 0.0f) {
        // The overshoot carries into the next go: with a duration of 1, an elapsed_ of 1.2 becomes
        // 0.2.
        elapsed_ = std::fmod(elapsed_, duration);
    } else {
        elapsed_ = duration;
        playing_ = false;
    }
}

}  // namespace anim
