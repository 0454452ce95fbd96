/*
 * Walks the animations first and the effects second, so an effect enabled by an animation's event
 * is advanced in the same frame.
 */
#include "anim/animator.h"

#include "anim/animation.h"
#include "anim/particle_effect.h"
#include "engine/runtime.h"

namespace anim {

void Animator::end_frame() {
    const engine::Time& time = runtime_.time();
    animations_.for_each([&](Animation& a) { a.advance(a.use_real_time ? time.real_delta : time.frame_delta); });
    effects_.for_each([&](ParticleEffect& e) { e.advance(time.frame_delta); });
}

}  // namespace anim
