#pragma once
// The runtime service that advances every live animation and particle effect at the end of
// the frame: with scaled frame time, or with real time for animations that ask for it.
// Components join it when enabled and leave when disabled (and so when destroyed).
#include <cstddef>
#include <vector>

#include "engine/subsystem.h"

namespace engine {
class Runtime;
}

namespace anim {

class Animation;
class ParticleEffect;

class Animator final : public engine::Subsystem {
public:
    explicit Animator(engine::Runtime& runtime) : runtime_(runtime) {}

    void end_frame() override;

    void add(Animation& animation) { animations_.add(animation); }
    void remove(Animation& animation) { animations_.remove(animation); }
    void add(ParticleEffect& effect) { effects_.add(effect); }
    void remove(ParticleEffect& effect) { effects_.remove(effect); }

private:
    // Members may leave and join while the list is walked (event handlers show and hide
    // objects): a leaver's slot is emptied, a joiner waits for the next walk.
    template <class T>
    class Members {
    public:
        void add(T& member) { members_.push_back(&member); }
        void remove(T& member) {
            for (T*& slot : members_)
                if (slot == &member) slot = nullptr;
        }
        template <class Fn>
        void for_each(Fn&& fn) {
            for (std::size_t i = 0, n = members_.size(); i < n; ++i)
                if (T* member = members_[i]) fn(*member);
            std::erase(members_, nullptr);
        }

    private:
        std::vector<T*> members_;
    };

    engine::Runtime& runtime_;
    Members<Animation> animations_;
    Members<ParticleEffect> effects_;
};

}  // namespace anim
