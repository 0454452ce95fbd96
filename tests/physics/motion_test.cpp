// How bodies move: velocity through the scaled plane, moves by hand, drag, rotation, mass.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_scene.h"

namespace physics_test {
namespace {

constexpr float kStep = engine::Time::kFixedStep;

// Yaw in radians in (-pi, pi]: positive turns +z toward +x.
float hit_yaw(const engine::SceneObject& object) {
    Vec3 forward = object.transform().forward();
    return std::atan2(forward.x, forward.z);
}

TEST(PhysicsMotion, TravelsVelocityTimesStepUpToTwoHundredUnitsPerSecond) {
    // Box2D moves at most 2 of its units per step; unscaled, anything above 100 units/s would
    // fall short. The super rush of a fully upgraded car goes above 130.
    const Vec3 velocities[] = {{0, 0, 10}, {0, 0, 150}, {-150, 0, 0}, {120, 0, -150}, {0, 0, 199}};
    for (Vec3 velocity : velocities) {
        SCOPED_TRACE(testing::Message() << "velocity " << velocity.x << ", " << velocity.z);
        engine::Runtime runtime;
        engine::SceneObject& car = make_box(runtime, "Car", {1, 0.5f, 2}, {2, 1, 4});
        make_body(car).set_velocity(velocity + Vec3(0, 7, 0));

        run_steps(runtime, 1);
        Vec3 after_one = car.transform().position();
        EXPECT_NEAR(after_one.x, 1 + velocity.x * kStep, 1e-4);
        EXPECT_NEAR(after_one.z, 2 + velocity.z * kStep, 1e-4);

        run_steps(runtime, 9);
        Vec3 after_ten = car.transform().position();
        EXPECT_NEAR(after_ten.x, 1 + velocity.x * 10 * kStep, 1e-3);
        EXPECT_NEAR(after_ten.z, 2 + velocity.z * 10 * kStep, 1e-3);
        EXPECT_FLOAT_EQ(after_ten.y, 0.5f);  // the plane's height is the transform's own
        Vec3 read = car.get<physics::Rigidbody>()->velocity();
        EXPECT_NEAR(read.x, velocity.x, 1e-3);
        EXPECT_EQ(read.y, 0.0f);
        EXPECT_NEAR(read.z, velocity.z, 1e-3);
    }
}

TEST(PhysicsMotion, TransformMovedByHandCarriesTheBody) {
    engine::Runtime runtime;
    engine::SceneObject& car = make_box(runtime, "Car", {0, 0, 0});
    make_body(car).set_velocity({5, 0, 0});
    run_steps(runtime, 2);

    car.transform().set_position({10, 0, 20});
    run_steps(runtime, 1);
    EXPECT_NEAR(car.transform().position().x, 10 + 5 * kStep, 1e-4);
    EXPECT_NEAR(car.transform().position().z, 20, 1e-4);
}

TEST(PhysicsMotion, LinearDragDividesVelocityEveryStep) {
    for (float drag : {0.0f, 0.5f, 2.0f}) {
        SCOPED_TRACE(testing::Message() << "drag " << drag);
        engine::Runtime runtime;
        engine::SceneObject& car = make_box(runtime, "Car", {0, 0, 0});
        physics::Rigidbody& body = make_body(car);
        body.set_linear_drag(drag);
        body.set_velocity({0, 0, 20});

        run_steps(runtime, 50);
        float expected = 20.0f / std::pow(1.0f + kStep * drag, 50.0f);
        EXPECT_NEAR(body.velocity().z, expected, expected * 1e-3f);
    }
}

// A striker driving along +z hits the right (+x) half of a square target at the origin.
struct OffCentreHit {
    engine::Runtime runtime;
    engine::SceneObject& target = make_box(runtime, "Target", {0, 0, 0}, {2, 1, 2});
    engine::SceneObject& striker = make_box(runtime, "Striker", {1.2f, 0, -4});
    physics::Rigidbody& target_body = make_body(target);

    OffCentreHit() {
        make_body(striker).set_freeze_rotation(true);
        striker.add<Driver>(Vec3(0, 0, 10));
    }
};

TEST(PhysicsMotion, FrozenRotationKeepsYawThroughAnOffCentreHit) {
    OffCentreHit hit;
    hit.target.transform().set_euler({0, 30, 0});
    hit.target_body.set_freeze_rotation(true);
    run_steps(hit.runtime, 60);

    EXPECT_GT(hit.target.transform().position().z, 0.5f);  // it was hit and pushed
    EXPECT_NEAR(hit.target.transform().euler().y, 30.0f, 1e-3);
}

TEST(PhysicsMotion, FreeBodyTurnsTheWayTheHitPushesIt) {
    OffCentreHit hit;
    run_steps(hit.runtime, 20);  // the striker has met the target and keeps pushing

    // Pushing the right side forward turns the nose to the left (−x): a negative yaw, as
    // positive yaw turns +z toward +x.
    float yaw = hit.target.transform().euler().y;
    EXPECT_GT(yaw, 270.0f);
    EXPECT_LT(yaw, 355.0f);
    EXPECT_NEAR(hit.target.transform().euler().x, 0.0f, 1e-3);  // only yaw is written
}

TEST(PhysicsMotion, SpunBodyTurnedKinematicStopsAndItsBoxKeepsTheTurnWhenMovedByHand) {
    engine::Runtime runtime;
    engine::SceneObject& plank = make_box(runtime, "Plank", {0, 0, 0}, {1, 1, 3});
    physics::Rigidbody& body = make_body(plank);
    engine::SceneObject& striker = make_box(runtime, "Striker", {-3, 0, 1.2f});  // pushes the nose to the right
    make_body(striker).set_freeze_rotation(true);
    striker.add<Driver>(Vec3(10, 0, 0));
    run_steps(runtime, 20);
    runtime.destroy(striker);

    body.set_kinematic(true);
    run_steps(runtime, 1);
    float yaw = hit_yaw(plank);
    ASSERT_GT(yaw, glm::radians(20.0f));
    run_steps(runtime, 10);
    EXPECT_NEAR(hit_yaw(plank), yaw, 1e-5);

    // Moved by hand, the box must lie along the plank's forward axis, not its mirror image.
    plank.transform().set_position({100, 0, 0});
    Vec3 ahead(std::sin(yaw), 0, std::cos(yaw));
    Vec3 mirrored(-ahead.x, 0, ahead.z);
    engine::SceneObject& on_axis = make_box(runtime, "OnAxis", Vec3(100, 0, 0) + 1.3f * ahead, Vec3(0.2f), true);
    engine::SceneObject& off_axis = make_box(runtime, "OffAxis", Vec3(100, 0, 0) + 1.3f * mirrored, Vec3(0.2f), true);
    run_steps(runtime, 1);
    EXPECT_EQ(log_of(on_axis).count(true, Phase::Entered), 1);
    EXPECT_EQ(log_of(off_axis).count(true, Phase::Entered), 0);
}

TEST(PhysicsMotion, MassesShareMomentumInAHeadOnHit) {
    struct Case {
        float moving_mass, resting_mass;
    };
    for (Case c : {Case{1, 1}, Case{1, 3}, Case{3, 1}}) {
        SCOPED_TRACE(testing::Message() << "masses " << c.moving_mass << " and " << c.resting_mass);
        engine::Runtime runtime;
        engine::SceneObject& moving = make_box(runtime, "Moving", {0, 0, 0});
        engine::SceneObject& resting = make_box(runtime, "Resting", {0, 0, 3});
        physics::Rigidbody& a = make_body(moving);
        physics::Rigidbody& b = make_body(resting);
        a.set_mass(c.moving_mass);
        b.set_mass(c.resting_mass);
        a.set_freeze_rotation(true);
        b.set_freeze_rotation(true);
        a.set_velocity({0, 0, 10});

        run_steps(runtime, 60);
        // Boxes that do not bounce move on together after the hit.
        float shared = 10 * c.moving_mass / (c.moving_mass + c.resting_mass);
        EXPECT_NEAR(a.velocity().z, shared, 0.05f * shared);
        EXPECT_NEAR(b.velocity().z, shared, 0.05f * shared);
        EXPECT_NEAR(c.moving_mass * a.velocity().z + c.resting_mass * b.velocity().z, 10 * c.moving_mass,
                    0.02f * 10 * c.moving_mass);
    }
}

TEST(PhysicsMotion, KinematicBodyIgnoresItsVelocity) {
    engine::Runtime runtime;
    engine::SceneObject& wreck = make_box(runtime, "Wreck", {0, 0, 5});
    physics::Rigidbody& body = make_body(wreck);
    body.set_velocity({0, 0, 10});
    run_steps(runtime, 3);
    body.set_kinematic(true);
    Vec3 stopped = wreck.transform().position();

    run_steps(runtime, 10);
    EXPECT_EQ(wreck.transform().position(), stopped);
    EXPECT_EQ(body.velocity(), Vec3(0, 0, 10));  // kept as last set
}

TEST(PhysicsMotion, MovePositionBringsBodiesThereInOneStep) {
    engine::Runtime runtime;
    engine::SceneObject& lift = make_box(runtime, "Lift", {0, 0, 0});
    physics::Rigidbody& kinematic = make_body(lift);
    kinematic.set_kinematic(true);
    engine::SceneObject& crate = make_box(runtime, "Crate", {5, 0, 0});
    physics::Rigidbody& dynamic = make_body(crate);

    kinematic.move_position({0, 0, 1});
    dynamic.move_position({5, 0, 40});
    run_steps(runtime, 1);
    EXPECT_NEAR(lift.transform().position().z, 1, 1e-4);
    EXPECT_NEAR(crate.transform().position().z, 40, 1e-4);
    EXPECT_EQ(kinematic.velocity(), Vec3(0));

    run_steps(runtime, 1);  // the move is over: the kinematic body does not drift on
    EXPECT_NEAR(lift.transform().position().z, 1, 1e-4);

    kinematic.move_position({0, 0, 30});  // too far for one Box2D step: put there
    run_steps(runtime, 1);
    EXPECT_NEAR(lift.transform().position().z, 30, 1e-4);
}

TEST(PhysicsMotion, KinematicMovePushesDynamicBodies) {
    engine::Runtime runtime;
    engine::SceneObject& pusher = make_box(runtime, "Pusher", {0, 0, 0});
    physics::Rigidbody& kinematic = make_body(pusher);
    kinematic.set_kinematic(true);
    engine::SceneObject& crate = make_box(runtime, "Crate", {0, 0, 2});
    make_body(crate).set_freeze_rotation(true);

    for (int i = 1; i <= 30; ++i) {
        kinematic.move_position({0, 0, 0.1f * static_cast<float>(i)});
        run_steps(runtime, 1);
    }
    EXPECT_NEAR(pusher.transform().position().z, 3, 1e-3);
    EXPECT_GT(crate.transform().position().z, 3.9f);  // kept ahead of the pusher
    EXPECT_EQ(log_of(crate).count(false, Phase::Entered), 1);
    EXPECT_EQ(log_of(pusher).count(false, Phase::Entered), 1);
}

}  // namespace
}  // namespace physics_test
