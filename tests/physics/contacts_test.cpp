// What touches what: trigger and body contacts, their phases, who hears them and what they say.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "physics_scene.h"

namespace physics_test {
namespace {

// One fixed step in seconds. A speed of 5 covers 0.1 units a step, as the tests below count on,
// which makes it 0.02 s.
constexpr double kStep = engine::Time::kFixedStep;

// One event per step: entered, then lasting in every following step, then left once.
void expect_one_pass(const ContactLog& log, const std::string& other, const std::string& other_tag) {
    // A full pass has at least one event of each phase. Stopping here also keeps front() and
    // back() from being called on an empty list.
    ASSERT_GE(log.heard.size(), 3u);
    EXPECT_EQ(log.heard.front().phase, Phase::Entered);
    EXPECT_EQ(log.heard.back().phase, Phase::Left);
    for (std::size_t i = 0; i < log.heard.size(); ++i) {
        const Heard& h = log.heard[i];
        SCOPED_TRACE(testing::Message() << "event " << i);
        EXPECT_TRUE(h.trigger);
        EXPECT_EQ(h.other, other);
        EXPECT_EQ(h.other_tag, other_tag);
        if (i > 0) {
            // Consecutive events lie exactly one step apart, so no step is left out and none
            // reports twice.
            EXPECT_NEAR(h.at - log.heard[i - 1].at, kStep, 1e-9);
        }
        // The first and last events were checked above; whatever lies between them must be
        // Lasting.
        if (i > 0 && i + 1 < log.heard.size()) {
            EXPECT_EQ(h.phase, Phase::Lasting);
        }
    }
}

TEST(PhysicsTriggers, CarDrivingThroughAnItemEntersLastsAndLeavesOnBothSides) {
    engine::Runtime runtime;
    engine::SceneObject& car = make_box(runtime, "Car", {0, 0, -3});
    car.set_tag("Player");
    make_body(car);
    car.add<Driver>(Vec3(0, 0, 5));
    engine::SceneObject& fuel = make_box(runtime, "Fuel", {0, 0, 0}, Vec3(1), true);
    fuel.set_tag("FUEL");

    run_steps(runtime, 80);

    // 80 steps of 0.1 units take the car from -3 to 5, well past the item, so the leaving is seen
    // too.
    EXPECT_NEAR(car.transform().position().z, -3 + 5 * 80 * kStep, 1e-3);  // a trigger does not block
    expect_one_pass(log_of(car), "Fuel", "FUEL");
    expect_one_pass(log_of(fuel), "Car", "Player");
    // The boxes overlap while |z| < 1: about twenty steps of 0.1 units.
    EXPECT_GE(log_of(car).count(true, Phase::Lasting), 18);
    // The overlap is 2 units long, or 20 steps; two either way are allowed for the steps at its
    // edges, which report Entered or Left instead.
    EXPECT_LE(log_of(car).count(true, Phase::Lasting), 22);
}

TEST(PhysicsContacts, TwoCarsPressingTogetherEnterOnceAndLast) {
    engine::Runtime runtime;
    engine::SceneObject& left = make_box(runtime, "Left", {-3, 0, 0});
    // Without rotation the boxes stay square to each other, so the contact normal lies along x for
    // the checks below.
    make_body(left).set_freeze_rotation(true);
    left.add<Driver>(Vec3(4, 0, 0));
    engine::SceneObject& right = make_box(runtime, "Right", {3, 0, 0});
    make_body(right).set_freeze_rotation(true);
    right.add<Driver>(Vec3(-4, 0, 0));

    run_steps(runtime, 80);

    // Both are unit boxes driven at equal speed from equal distances, so their faces meet at x = 0
    // and the centres rest half a unit to either side.
    EXPECT_NEAR(left.transform().position().x, -0.5f, 0.02f);
    EXPECT_NEAR(right.transform().position().x, 0.5f, 0.02f);
    for (auto [self, other, toward_self] : {std::tuple{&left, "Right", -1.0f}, std::tuple{&right, "Left", 1.0f}}) {
        SCOPED_TRACE(other);
        const ContactLog& log = log_of(*self);
        EXPECT_EQ(log.count(false, Phase::Entered), 1);
        // The faces start 5 units apart and close at 8 units a second, which takes about 0.63 s or
        // 31 steps. Some 49 of the 80 steps are left for the pressing, so 40 is a careful lower
        // limit.
        EXPECT_GE(log.count(false, Phase::Lasting), 40);
        EXPECT_EQ(log.count(true, Phase::Entered), 0);
        const Heard& first = log.heard.front();
        EXPECT_EQ(first.phase, Phase::Entered);
        EXPECT_EQ(first.other, other);
        EXPECT_EQ(first.contact.other->name(), other);
        // The normal points away from the other car; the velocity is the other's as seen from
        // this one at the moment of the hit.
        EXPECT_NEAR(first.contact.normal.x, toward_self, 1e-4);
        // Seen from the left car, the other moves at -4 - 4 = -8; from the right car it is 4 + 4 =
        // 8. The sign is that of toward_self in both cases.
        EXPECT_NEAR(first.contact.relative_velocity.x, 8 * toward_self, 1e-3);
        EXPECT_NEAR(first.contact.point.x, 0, 0.05);
    }
}

TEST(PhysicsContacts, TurningKinematicWhileTouchingKeepsTheContactGoing) {
    engine::Runtime runtime;
    engine::SceneObject& car = make_box(runtime, "Car", {0, 0, 0});
    make_body(car).set_freeze_rotation(true);
    car.add<Driver>(Vec3(0, 0, 1));
    // The car has run into the NPC: their boxes overlap a little, as after any crash.
    engine::SceneObject& npc = make_box(runtime, "NPC", {0, 0, 0.95f});
    physics::Rigidbody& npc_body = make_body(npc);
    npc_body.set_freeze_rotation(true);

    run_steps(runtime, 3);
    // Each switch of the body's type falls between two runs of three steps, while the boxes are
    // still touching. Neither side may hear a new Entered because of it.
    npc_body.set_kinematic(true);
    run_steps(runtime, 3);
    npc_body.set_kinematic(false);
    run_steps(runtime, 3);

    for (engine::SceneObject* object : {&car, &npc}) {
        SCOPED_TRACE(object->name());
        const ContactLog& log = log_of(*object);
        EXPECT_EQ(log.count(false, Phase::Entered), 1);
        ASSERT_FALSE(log.heard.empty());
        // Lasting in every step after the first touch, through both changes of type.
        int first_step = static_cast<int>(std::lround(log.heard.front().at / kStep));
        // Nine steps run in all. If the first touch is heard in step 1, the other eight must be
        // Lasting; rounding the time to whole steps takes away floating-point error.
        EXPECT_EQ(log.count(false, Phase::Lasting), 9 - first_step);
    }
}

TEST(PhysicsContacts, GuardRailStopsACarAndReportsItsTag) {
    engine::Runtime runtime;
    engine::SceneObject& car = make_box(runtime, "Car", {0, 0, 0}, {2, 1, 4});
    physics::Rigidbody& body = make_body(car);
    body.set_freeze_rotation(true);
    car.add<Driver>(Vec3(0, 0, 20));
    engine::SceneObject& rail = make_box(runtime, "Rail", {0, 0, 10}, {10, 1, 1});
    rail.set_tag("FANCE");

    // The car covers 0.4 units a step and reaches the rail in about 19 steps, so most of the 60
    // are spent driving against it.
    run_steps(runtime, 60);

    // The rail's near face is at 10 - 0.5 = 9.5, and the car's front is 2 ahead of its centre,
    // which leaves the centre at 7.5.
    EXPECT_NEAR(car.transform().position().z, 7.5f, 0.05f);
    EXPECT_LT(body.velocity().z, 1.0f);  // the step's collision took the velocity away
    EXPECT_EQ(log_of(car).count(false, Phase::Entered), 1);
    EXPECT_EQ(log_of(car).heard.front().other_tag, "FANCE");
    // The rail has no body of its own and still hears the contact, as one body in the pair is
    // enough.
    EXPECT_EQ(log_of(rail).count(false, Phase::Entered), 1);
    EXPECT_EQ(log_of(rail).heard.front().other, "Car");
}

// At least one of the two must have a body for a trigger to be noticed; it may be kinematic. The
// last case has none and must stay silent on both sides.
TEST(PhysicsTriggers, KinematicAndStaticBoxesMeetAsLongAsOneHasABody) {
    enum class Kind { Static, Kinematic, Dynamic };
    struct Case {
        const char* name;
        Kind mover;  // moved by hand from z = -3 to z = 3
        bool mover_trigger;
        Kind target;
        bool target_trigger;
        bool heard;
    };
    const Case cases[] = {
        {"kinematic box into a static trigger", Kind::Kinematic, false, Kind::Static, true, true},
        {"kinematic trigger over a static box", Kind::Kinematic, true, Kind::Static, false, true},
        {"kinematic trigger over a dynamic box", Kind::Kinematic, true, Kind::Dynamic, false, true},
        {"kinematic box into a kinematic trigger", Kind::Kinematic, false, Kind::Kinematic, true, true},
        {"static trigger over a static box", Kind::Static, true, Kind::Static, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime runtime;
        engine::SceneObject& mover = make_box(runtime, "Mover", {0, 0, -3}, Vec3(1), c.mover_trigger);
        engine::SceneObject& target = make_box(runtime, "Target", {0, 0, 0}, Vec3(1), c.target_trigger);
        // A static box is one without any body, so it is skipped here; the others get a body and
        // are then made kinematic or dynamic.
        for (auto [object, kind] : {std::pair{&mover, c.mover}, std::pair{&target, c.target}})
            if (kind != Kind::Static) make_body(*object).set_kinematic(kind == Kind::Kinematic);

        for (int i = 1; i <= 60; ++i) {
            // Moves 0.1 units and then runs one step, so that the overlap is seen in many steps
            // instead of being jumped over.
            mover.transform().set_position({0, 0, -3 + 0.1f * static_cast<float>(i)});
            run_steps(runtime, 1);
        }
        int expected = c.heard ? 1 : 0;
        for (engine::SceneObject* object : {&mover, &target}) {
            SCOPED_TRACE(object->name());
            EXPECT_EQ(log_of(*object).count(true, Phase::Entered), expected);
            // The mover ends 3 units away from where the target was placed, so a contact that was
            // heard must also have been left.
            EXPECT_EQ(log_of(*object).count(true, Phase::Left), expected);
            EXPECT_EQ(log_of(*object).count(false, Phase::Entered), 0);
        }
    }
}

TEST(PhysicsShapes, CentreAndSizeTurnWithTheObjectsYaw) {
    // A box 2 units ahead of its object's origin must be found ahead of the object whichever
    // way it faces: positive yaw turns +z toward +x.
    struct Case {
        float yaw;
        const char* probe_touched;
    };
    const Case cases[] = {{0, "+z"}, {90, "+x"}, {180, "-z"}, {270, "-x"}};
    // Runs the yaws twice, since a collider is placed by its body when there is one and by its
    // object otherwise. In the second round the probes get the bodies, as two boxes without one do
    // not meet.
    for (bool rotated_has_body : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << (rotated_has_body ? " on a body" : " static"));
            engine::Runtime runtime;
            engine::SceneObject& car = runtime.create_object("Car");
            car.transform().set_euler({0, c.yaw, 0});
            // The object's origin stays where it is and the box sits at (0, 0, 2) from it. At yaw
            // 90 that offset turns to (2, 0, 0), where the probe named +x waits.
            car.add<physics::BoxCollider>(Vec3(1, 1, 0.5f), Vec3(0, 0, 2));
            if (rotated_has_body) make_body(car);
            struct Probe {
                const char* name;
                Vec3 at;
            };
            for (Probe p :
                 {Probe{"+z", {0, 0, 2}}, Probe{"+x", {2, 0, 0}}, Probe{"-z", {0, 0, -2}}, Probe{"-x", {-2, 0, 0}}}) {
                engine::SceneObject& probe = make_box(runtime, p.name, p.at, Vec3(0.5f), true);
                if (!rotated_has_body) make_body(probe);
            }
            run_steps(runtime, 2);
            for (const char* name : {"+z", "+x", "-z", "-x"}) {
                SCOPED_TRACE(name);
                // Exactly one of the four probes may hear the box. The other three show that it
                // was turned, not also left at its old place.
                EXPECT_EQ(log_of(*runtime.find(name)).count(true, Phase::Entered),
                          std::string(name) == c.probe_touched ? 1 : 0);
            }
        }
    }
}

// A collider without a body on its own object is carried by the body of the parent. Events go to
// both the collider's object and the body's object, while the other side is told the name of the
// collider's.
TEST(PhysicsShapes, ChildColliderBelongsToTheBodyAboveAndBothObjectsHear) {
    engine::Runtime runtime;
    engine::SceneObject& car = runtime.create_object("Car");
    car.add<ContactLog>();
    make_body(car);
    car.add<Driver>(Vec3(0, 0, 5));
    engine::SceneObject& bumper = runtime.create_object("Bumper", &car.transform());
    // The bumper's front is at 3 + 0.5 = 3.5 and the gate's near face at 6 - 0.5 = 5.5, hence the
    // 2 units the car must travel first.
    bumper.transform().set_local_position({0, 0, 3});
    bumper.add<physics::BoxCollider>(Vec3(2, 1, 1));
    bumper.add<ContactLog>();
    engine::SceneObject& gate = make_box(runtime, "Gate", {0, 0, 6}, {4, 1, 1}, true);
    gate.set_tag("TIME");

    run_steps(runtime, 30);  // the bumper's front reaches the gate once the car is 2 along

    EXPECT_EQ(bumper.transform().local_position(), Vec3(0, 0, 3));
    // 30 steps of 0.1 units make 3 units. The car's own origin is far short of the gate, so only
    // the bumper can have touched it.
    EXPECT_NEAR(car.transform().position().z, 30 * 5 * kStep, 1e-3);
    for (engine::SceneObject* hearer : {&car, &bumper}) {
        SCOPED_TRACE(hearer->name());
        ASSERT_EQ(log_of(*hearer).count(true, Phase::Entered), 1);
        EXPECT_EQ(log_of(*hearer).heard.front().other_tag, "TIME");
        // Entered when the car was 2 units along, give or take a step.
        EXPECT_NEAR(log_of(*hearer).heard.front().at * 5, 2.0, 0.15);
    }
    ASSERT_EQ(log_of(gate).count(true, Phase::Entered), 1);
    EXPECT_EQ(log_of(gate).heard.front().other, "Bumper");
}

// Changes a collider's size and another's local place after the body has been in use, and expects
// both to count from the very next step.
TEST(PhysicsShapes, BoxFollowsItsSizeAndItsPlaceUnderTheBody) {
    engine::Runtime runtime;
    engine::SceneObject& car = make_box(runtime, "Car", {0, 0, 0});
    make_body(car);
    engine::SceneObject& mirror = runtime.create_object("Mirror", &car.transform());
    // Starts at the car's centre, wholly inside the car's own box, and so out of reach of either
    // trigger.
    mirror.add<physics::BoxCollider>(Vec3(0.5f));
    engine::SceneObject& ahead = make_box(runtime, "Ahead", {0, 0, 1.5f}, Vec3(0.2f), true);
    engine::SceneObject& beside = make_box(runtime, "Beside", {3, 0, 0}, Vec3(0.2f), true);
    run_steps(runtime, 2);
    // The car's box ends at z = 0.5, while the small trigger ahead begins at 1.5 - 0.1 = 1.4.
    EXPECT_TRUE(log_of(ahead).heard.empty());
    EXPECT_TRUE(log_of(beside).heard.empty());

    // With a length of 4 the box reaches z = 2 and covers the trigger ahead; the mirror, moved
    // below, lands on the one beside.
    car.get<physics::BoxCollider>()->set_size({1, 1, 4});
    mirror.transform().set_local_position({3, 0, 0});
    run_steps(runtime, 1);
    EXPECT_EQ(log_of(ahead).count(true, Phase::Entered), 1);
    ASSERT_EQ(log_of(beside).count(true, Phase::Entered), 1);
    EXPECT_EQ(log_of(beside).heard.front().other, "Mirror");
}

TEST(PhysicsShapes, ColliderJoinsABodyAddedLaterAndStaysBehindWhenItGoes) {
    engine::Runtime runtime;
    engine::SceneObject& car = make_box(runtime, "Car", {0, 0, 0});
    engine::SceneObject& gate = make_box(runtime, "Gate", {0, 0, 3}, Vec3(1), true);
    run_steps(runtime, 2);  // a static box first

    physics::Rigidbody& body = make_body(car);
    // There is no Driver on this car: the velocity is set once and must last for all 30 steps,
    // which carry it 3 units to the middle of the gate.
    body.set_velocity({0, 0, 5});
    run_steps(runtime, 30);
    EXPECT_NEAR(car.transform().position().z, 3, 1e-3);
    EXPECT_EQ(log_of(gate).count(true, Phase::Entered), 1);

    // Without its body the box is static again, and two static boxes do not meet.
    runtime.destroy(body);  // goes at the end of the frame
    run_steps(runtime, 1);
    // Read only after the step in which the body goes, because the car may still move until then.
    float left_at = car.transform().position().z;
    run_steps(runtime, 2);
    EXPECT_EQ(car.transform().position().z, left_at);
    // The boxes still overlap, but with the body gone they no longer count as touching, so both
    // sides must be told that the contact is over.
    EXPECT_EQ(log_of(gate).count(true, Phase::Left), 1);
    EXPECT_EQ(log_of(car).count(true, Phase::Left), 1);
}

TEST(PhysicsContacts, BoxesTouchWhereTheirSizesMeetNotAtTheirSkins) {
    // Two unit boxes side by side, one sliding past the other along z at a set gap in x.
    struct Gap_Case {
        float gap;
        bool touches;
    };
    // The gap is added to a centre distance of 1, at which two unit boxes just meet. Gaps of 0.004
    // and 0.03 must stay silent, while an overlap of 0.004 must be heard.
    for (const Gap_Case& c : {Gap_Case{0.004f, false}, Gap_Case{0.03f, false}, Gap_Case{-0.004f, true}}) {
        SCOPED_TRACE(c.gap);
        engine::Runtime runtime;
        engine::SceneObject& moving = make_box(runtime, "Moving", {0, 0, -3});
        // A turning box would swing its corners outward and touch across the gap, so rotation is
        // frozen.
        make_body(moving).set_freeze_rotation(true);
        moving.add<Driver>(Vec3(0, 0, 5));
        make_box(runtime, "Standing", {1.0f + c.gap, 0, 0});
        run_steps(runtime, 80);
        // Only asks whether they touched at all. With so thin an overlap, how often the contact
        // begins anew is not what this test is about.
        EXPECT_EQ(log_of(moving).count(false, Phase::Entered) > 0, c.touches);
    }
}

}  // namespace
}  // namespace physics_test
