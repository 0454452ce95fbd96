// Colliders switched off and on, and the world changed from inside contact callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "physics_scene.h"

namespace physics_test {
namespace {

// Runs one sequence for two switches, the collider's own flag and the active flag of the whole
// object. The car has no Driver, so it rests inside the gate throughout and every change in the
// logs comes from the switch.
TEST(PhysicsSwitching, OffMeansNoContactsAndOnBringsThemBack) {
    struct Case {
        const char* name;
        std::function<void(engine::SceneObject&, bool)> switch_on;
    };
    const Case cases[] = {
        {"collider enabled flag",
         [](engine::SceneObject& o, bool on) { o.get<physics::BoxCollider>()->set_enabled(on); }},
        {"object active flag", [](engine::SceneObject& o, bool on) { o.set_active(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime runtime;
        engine::SceneObject& car = make_box(runtime, "Car", {0, 0, 0});
        make_body(car);
        engine::SceneObject& gate = make_box(runtime, "Gate", {0, 0, 0}, Vec3(2), true);

        c.switch_on(gate, false);
        run_steps(runtime, 5);
        EXPECT_TRUE(log_of(car).heard.empty());
        EXPECT_TRUE(log_of(gate).heard.empty());

        c.switch_on(gate, true);
        run_steps(runtime, 3);
        // Three steps give Entered on the first and Lasting on the next two, so each log holds 3
        // entries.
        for (engine::SceneObject* o : {&car, &gate}) {
            EXPECT_EQ(log_of(*o).count(true, Phase::Entered), 1) << o->name();
            EXPECT_EQ(log_of(*o).count(true, Phase::Lasting), 2) << o->name();
        }

        // Switched off while touching: the pair ends without further callbacks.
        c.switch_on(gate, false);
        run_steps(runtime, 3);
        // Still the 1 Entered and 2 Lasting from before. Code that waits for Left to undo
        // something will not hear of a pair that ends this way.
        EXPECT_EQ(log_of(car).heard.size(), 3u);
        EXPECT_EQ(log_of(gate).heard.size(), 3u);

        // Switching on again starts a new pair, so a second Entered comes within one step though
        // neither object has moved.
        c.switch_on(gate, true);
        run_steps(runtime, 1);
        EXPECT_EQ(log_of(car).count(true, Phase::Entered), 2);
        EXPECT_EQ(log_of(gate).count(true, Phase::Entered), 2);
    }
}

// The wall has no body, so it is a static box, and the Driver renews the car's velocity at each
// step. Only the wall's flag decides how far the car gets.
TEST(PhysicsSwitching, DisabledWallLetsACarThroughAndStopsItOnceEnabled) {
    engine::Runtime runtime;
    engine::SceneObject& car = make_box(runtime, "Car", {0, 0, 0});
    make_body(car).set_freeze_rotation(true);
    car.add<Driver>(Vec3(0, 0, 10));
    engine::SceneObject& wall = make_box(runtime, "Wall", {0, 0, 5}, {4, 1, 1});
    wall.get<physics::BoxCollider>()->set_enabled(false);

    // 50 steps of 0.02 s at 10 units/s make 10 units, which is past the wall's far face at z 5.5.
    run_steps(runtime, 50);
    EXPECT_NEAR(car.transform().position().z, 10, 1e-3);
    EXPECT_TRUE(log_of(car).heard.empty());

    car.transform().set_position({0, 0, 0});
    wall.get<physics::BoxCollider>()->set_enabled(true);
    run_steps(runtime, 50);
    // The wall's near face is at 5 - 0.5 = 4.5 and the car's half length is 0.5, so the centre
    // stops at 4. It gets there after about 20 steps and presses on for the rest; the single
    // Entered below shows that pressing does not restart the contact.
    EXPECT_NEAR(car.transform().position().z, 4, 0.05);
    EXPECT_EQ(log_of(car).count(false, Phase::Entered), 1);
}

TEST(PhysicsSwitching, StaticItemFollowsItsMovedParent) {
    // Road blocks carry their items when they are recycled ahead of the car.
    engine::Runtime runtime;
    // The car waits where the block will be put, so the contact can only come from the item being
    // carried there by its parent.
    engine::SceneObject& car = make_box(runtime, "Car", {0, 0, 50});
    make_body(car);
    engine::SceneObject& block = runtime.create_object("Block");
    engine::SceneObject& item = make_box(runtime, "Booster", {0, 0, 0}, Vec3(1), true);
    item.transform().set_parent(&block.transform());

    run_steps(runtime, 3);
    EXPECT_TRUE(log_of(car).heard.empty());

    block.transform().set_position({0, 0, 50});
    run_steps(runtime, 1);
    EXPECT_EQ(log_of(car).count(true, Phase::Entered), 1);
    EXPECT_EQ(log_of(item).count(true, Phase::Entered), 1);
}

// A collider belongs to the nearest body above it as the tree and the bodies change: put under
// a moving body it travels with it; once that body is off, it stays where it is as a static box.
TEST(PhysicsSwitching, AColliderFollowsTheBodyAboveItAsThatChanges) {
    engine::Runtime runtime;
    engine::SceneObject& truck = runtime.create_object("Truck");
    // The truck has a body but no collider, so whatever touches the gate is the crate.
    physics::Rigidbody& body = make_body(truck);
    truck.add<Driver>(Vec3(0, 0, 10));
    engine::SceneObject& crate = make_box(runtime, "Crate", {0, 0, 0}, Vec3(1), true);
    engine::SceneObject& gate = make_box(runtime, "Gate", {0, 0, 5}, Vec3(4, 1, 0.2f), true);
    // The truck moves 1 unit ahead in these five steps while the crate, not yet its child, stays
    // behind.
    run_steps(runtime, 5);
    EXPECT_TRUE(log_of(gate).heard.empty()) << "a loose crate is a static box";

    crate.transform().set_parent(&truck.transform());
    run_steps(runtime, 30);  // 0.6 s at 10 m/s: the truck carries the crate through the gate
    // The crate's front face starts at 0.5 and the gate's near face is at 4.9, so 4.4 of the 6
    // units driven are enough to enter.
    EXPECT_EQ(log_of(gate).count(true, Phase::Entered), 1);

    body.set_enabled(false);  // no body above it now: where it is, it stays
    const Vec3 stopped = crate.transform().position();
    log_of(gate).heard.clear();
    // The Driver is still on the truck, so it is the disabled body that keeps the crate in place.
    run_steps(runtime, 30);
    EXPECT_NEAR(crate.transform().position().z, stopped.z, 1e-4);
    body.set_enabled(true);  // and back on the body, it moves again
    run_steps(runtime, 10);
    // Ten steps at 10 units/s make about 2 units; asking for more than 1 leaves room.
    EXPECT_GT(crate.transform().position().z, stopped.z + 1.0f);
}

// The player car drives into a traffic car (or an item) whose state its callback changes, as a
// crash or a pick-up does.
TEST(PhysicsCallbacks, TakeEffectWithoutHarm) {
    // A flag left out of a case is false, and false is checked too for all but target_stays_put,
    // which then skips its check.
    struct Case {
        const char* name;
        bool target_is_item = false;
        std::function<void(engine::Runtime&, engine::SceneObject&)> act;
        bool car_gets_through = false;
        bool target_stays_put = false;
        bool target_found_after = false;
        bool car_keeps_touching = false;
    };
    using engine::Runtime;
    using engine::SceneObject;
    const Case cases[] = {
        {.name = "kinematic and collider off",
         .act =
             [](Runtime&, SceneObject& npc) {
                 // A kinematic body ignores the velocity its Driver keeps setting, so the target
                 // stays put; the collider has to go as well before the car can pass.
                 npc.get<physics::Rigidbody>()->set_kinematic(true);
                 npc.get<physics::BoxCollider>()->set_enabled(false);
             },
         .car_gets_through = true,
         .target_stays_put = true,
         .target_found_after = true},
        {.name = "kinematic only",
         .act = [](Runtime&, SceneObject& npc) { npc.get<physics::Rigidbody>()->set_kinematic(true); },
         .target_stays_put = true,
         .target_found_after = true,
         .car_keeps_touching = true},
        {.name = "object deactivated",
         .act = [](Runtime&, SceneObject& npc) { npc.set_active(false); },
         .car_gets_through = true,
         .target_stays_put = true},
        {.name = "object destroyed",
         .act = [](Runtime& r, SceneObject& npc) { r.destroy(npc); },
         .car_gets_through = true},
        {.name = "collider destroyed",
         .act = [](Runtime& r, SceneObject& npc) { r.destroy(*npc.get<physics::BoxCollider>()); },
         .car_gets_through = true,
         .target_found_after = true},
        {.name = "item hidden",
         .target_is_item = true,
         .act = [](Runtime&, SceneObject& item) { item.set_active(false); },
         .car_gets_through = true,
         .target_stays_put = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime runtime;
        engine::SceneObject& car = make_box(runtime, "Car", {0, 0, 0}, {2, 1, 4});
        make_body(car).set_freeze_rotation(true);
        car.add<Driver>(Vec3(0, 0, 10));
        // Both are 4 long, so the gap between their faces is 8 - 2 - 2 = 4. The moving target is
        // closed on at 10 - 2 = 8 units/s and met after about 0.5 s near z 9; the item stands
        // still and is met after about 0.4 s.
        engine::SceneObject& target = make_box(runtime, "Target", {0, 0, 8}, {2, 1, 4}, c.target_is_item);
        if (!c.target_is_item) {
            make_body(target).set_freeze_rotation(true);
            target.add<Driver>(Vec3(0, 0, 2));  // keeps setting its velocity, as traffic does
        }

        Vec3 target_at_hit{0.0f};
        int hits = 0;
        // Only the car's log is listened to, so the same hit reported to the target is not counted
        // twice. The act runs inside the callback, which is the point of the test.
        log_of(car).on_heard = [&](const Heard& h) {
            if (h.phase != Phase::Entered) return;
            ++hits;
            // Must be read before the act, which may destroy the target.
            target_at_hit = target.transform().position();
            c.act(runtime, target);
        };
        run_steps(runtime, 100);

        EXPECT_EQ(hits, 1);
        const ContactLog& log = log_of(car);
        int touches_after_hit = log.count(c.target_is_item, Phase::Lasting);
        if (c.car_keeps_touching) {
            // The hit comes near step 25 of 100, so about 75 steps of touching remain.
            EXPECT_GT(touches_after_hit, 50);
        } else {
            EXPECT_EQ(touches_after_hit, 0);
        }
        // ContactLog records Left for triggers only, so this bears on the hidden item: its overlap
        // ends without a Left.
        EXPECT_EQ(log.count(c.target_is_item, Phase::Left), 0);

        float car_z = car.transform().position().z;
        if (c.car_gets_through) {
            // The half lengths add up to 4, so beyond this the car is wholly past the place of the
            // hit.
            EXPECT_GT(car_z, target_at_hit.z + 4);
        } else {
            // Face to face the centres are 4 apart; the 0.1 allows for a slight overlap.
            EXPECT_LT(car_z, target_at_hit.z - 3.9f);
        }
        // A deactivated object is expected to be missing here just like a destroyed one, although
        // it still exists and its transform is read below.
        EXPECT_EQ(runtime.find("Target") != nullptr, c.target_found_after);
        // The destroyed case leaves this flag false, which keeps the test from reading through a
        // reference to an object that is gone. With only the collider destroyed, the target's
        // Driver goes on moving it, so its place is not checked either.
        if (c.target_stays_put) {
            EXPECT_EQ(target.transform().position(), target_at_hit);
        }
    }
}

}  // namespace
}  // namespace physics_test
