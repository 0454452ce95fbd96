#pragma once
// Small scenes for the physics tests: boxes, bodies, a log of what the components heard, and a
// driver that sets its body's velocity every physics step as the game's cars do.
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/time.h"
#include "physics/box_collider.h"
#include "physics/rigidbody.h"

namespace physics_test {

using engine::Vec3;
using Phase = engine::Runtime::ContactPhase;

struct Heard {
    bool trigger;
    Phase phase;
    std::string other;
    std::string other_tag;
    engine::Contact contact;  // body contacts only
    double at;                // physics time of the step that reported it
};

class ContactLog : public engine::Component {
public:
    std::vector<Heard> heard;
    // Called inside the callback, for tests that change the world from there.
    std::function<void(const Heard&)> on_heard;

    int count(bool trigger, Phase phase) const {
        int n = 0;
        for (const Heard& h : heard) n += h.trigger == trigger && h.phase == phase;
        return n;
    }

protected:
    void on_trigger_entered(engine::SceneObject& other) override { note(true, Phase::Entered, other, {}); }
    void on_trigger_lasting(engine::SceneObject& other) override { note(true, Phase::Lasting, other, {}); }
    void on_trigger_left(engine::SceneObject& other) override { note(true, Phase::Left, other, {}); }
    void on_contact_entered(const engine::Contact& c) override { note(false, Phase::Entered, *c.other, c); }
    void on_contact_lasting(const engine::Contact& c) override { note(false, Phase::Lasting, *c.other, c); }

private:
    void note(bool trigger, Phase phase, engine::SceneObject& other, const engine::Contact& contact) {
        heard.push_back({trigger, phase, other.name(), other.tag(), contact, runtime().time().physics_time});
        if (on_heard) on_heard(heard.back());
    }
};

class Driver : public engine::Component {
public:
    explicit Driver(Vec3 wanted) : velocity(wanted) {}
    Vec3 velocity;

protected:
    void on_physics_step() override { get<physics::Rigidbody>()->set_velocity(velocity); }
};

// An object with a box collider and a contact log.
inline engine::SceneObject& make_box(engine::Runtime& runtime, std::string name, Vec3 position, Vec3 size = Vec3(1.0f),
                                     bool trigger = false) {
    engine::SceneObject& object = runtime.create_object(std::move(name));
    object.transform().set_position(position);
    object.add<physics::BoxCollider>(size, Vec3(0.0f), trigger);
    object.add<ContactLog>();
    return object;
}

inline physics::Rigidbody& make_body(engine::SceneObject& object) { return object.add<physics::Rigidbody>(); }

inline ContactLog& log_of(engine::SceneObject& object) { return *object.get<ContactLog>(); }

// Frames of exactly one fixed step each.
inline void run_steps(engine::Runtime& runtime, int steps) {
    for (int i = 0; i < steps; ++i) runtime.tick(engine::Time::kFixedStep);
}

}  // namespace physics_test
