#pragma once
// A rigid body in the road plane. Game code sets its velocity every physics step; the world
// moves it, resolves collisions and writes its position and yaw back to the transform.
//
// Settings take effect at the next physics step, so they may be changed from anywhere,
// contact callbacks included.
#include <cstdint>
#include <optional>

#include "engine/component.h"
#include "engine/math.h"

class b2Body;

namespace physics {

class ContactTracker;
class World;

class Rigidbody : public engine::Component {
public:
    // Velocity in world units per second. Only x and z are used: y is stored as 0.
    // After each physics step it reads the velocity the step left (drag, collisions).
    engine::Vec3 velocity() const { return velocity_; }
    void set_velocity(engine::Vec3 velocity);

    // A kinematic body is not moved by its velocity, by collisions or by drag: only by moving
    // its transform or by move_position. It still pushes dynamic bodies and touches triggers.
    // Its velocity keeps the value last set.
    bool kinematic() const { return kinematic_; }
    void set_kinematic(bool kinematic) { kinematic_ = kinematic; }

    // Each step divides the velocity by 1 + drag × step time.
    float linear_drag() const { return linear_drag_; }
    void set_linear_drag(float drag);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float drag);

    // Collisions do not turn a body with frozen rotation; its yaw stays as its transform has it.
    bool freeze_rotation() const { return freeze_rotation_; }
    void set_freeze_rotation(bool freeze) { freeze_rotation_ = freeze; }

    float mass() const { return mass_; }
    void set_mass(float mass);

    // Brings the body to `position` at the next step: a kinematic body travels there within the
    // step (pushing what it meets), a dynamic one is put there.
    void move_position(engine::Vec3 position) { move_target_ = position; }

protected:
    void on_enabled() override;
    void on_disabled() override;

private:
    friend class World;
    friend class ContactTracker;

    engine::Vec3 velocity_{0.0f};
    bool kinematic_ = false;
    float linear_drag_ = 0.0f;
    float angular_drag_ = 0.05f;
    bool freeze_rotation_ = false;
    float mass_ = 1.0f;
    bool mass_changed_ = true;
    std::optional<engine::Vec3> move_target_;

    // Kept by the world while the body takes part in it.
    bool in_world_ = false;
    b2Body* body_ = nullptr;
    std::uint64_t pose_stamp_ = 0;
    float body_angle_ = 0.0f;  // the Box2D angle last matched with the transform
};

}  // namespace physics
