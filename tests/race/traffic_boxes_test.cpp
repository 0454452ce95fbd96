// The boxes traffic and the player car use to see each other.
#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "race/ai_collision_box.h"
#include "race/car_gizmo.h"

namespace {

// Corner A takes the smaller x and the larger z, corner B the opposite, so callers pass front
// greater than back. Both corners lie at y 0.
AI_Collision_Box Box(float left, float front, float right, float back) {
    AI_Collision_Box box;
    box.m_A = engine::Vec3(left, 0.0f, front);
    box.m_B = engine::Vec3(right, 0.0f, back);
    return box;
}

struct Overlap_Case {
    const char* name;
    AI_Collision_Box other;
    bool overlaps;
};

TEST(race_road_Traffic_Boxes, BoxesOverlapWhenTheyShareAnyPointEdgesIncluded) {
    const AI_Collision_Box box = Box(0, 10, 2, 4);  // x 0 .. 2, z 4 .. 10
    // Each "just" row leaves a gap of 0.01 on one axis while the other axis still overlaps, so a
    // single edge comparison decides it. The corner row shares only the point x 2, z 10.
    const Overlap_Case cases[] = {
        {"inside", Box(0.5f, 9, 1.5f, 5), true},
        {"around", Box(-1, 11, 3, 3), true},
        {"crossing the front", Box(1, 12, 3, 9), true},
        {"touching the front edge", Box(0, 12, 2, 10), true},
        {"touching the back edge", Box(0, 4, 2, 1), true},
        {"touching the right edge", Box(2, 10, 3, 4), true},
        {"touching the left edge", Box(-1, 10, 0, 4), true},
        {"touching a corner", Box(2, 12, 3, 10), true},
        {"just ahead", Box(0, 12, 2, 10.01f), false},
        {"just behind", Box(0, 3.99f, 2, 1), false},
        {"just right", Box(2.01f, 10, 3, 4), false},
        {"just left", Box(-1, 10, -0.01f, 4), false},
    };
    for (const Overlap_Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(box.Overlap(c.other), c.overlaps);
        // Swapping the two boxes also runs each row from the other side, so "inside" doubles as a
        // second "around" case.
        EXPECT_EQ(c.other.Overlap(box), c.overlaps) << "the rule is symmetric";
    }
}

// The accessor is a plain function pointer, which the capture-free lambdas convert to. It returns
// a reference into the gizmo, read only after the tick has placed the boxes.
struct Gizmo_Case {
    const char* name;
    const AI_Collision_Box& (*box)(const Car_Gizmo&);
    AI_Collision_Box expected;
};

TEST(race_road_Traffic_Boxes, TheGizmoBoxesFollowTheCarWithTheirDefaultSizes) {
    engine::Runtime runtime;
    engine::SceneObject& car = runtime.create_object("Car");
    Car_Gizmo& gizmo = car.add<Car_Gizmo>();
    car.transform().set_position(engine::Vec3(1.0f, 0.0f, 10.0f));
    runtime.tick(0.02f);

    // With the car at x 1, z 10, the body reaches 1.2 to each side and 3 ahead and behind: x -0.2
    // to 2.2, z 7 to 13. The pass strips are 0.2 deep, with their outer edges 2 from the centre.
    // The side check box starts at the body's left edge and is 2.4 wide; the side move box is 0.5
    // narrower at each end, -2.1 to -0.7. No side has been selected here, so left is the default.
    const Gizmo_Case cases[] = {
        {"body", [](const Car_Gizmo& g) -> const AI_Collision_Box& { return g.m_ACB_Body; }, Box(-0.2f, 13, 2.2f, 7)},
        {"front", [](const Car_Gizmo& g) -> const AI_Collision_Box& { return g.m_ACB_Front; },
         Box(0.2f, 14.5f, 1.8f, 13.5f)},
        {"pass front", [](const Car_Gizmo& g) -> const AI_Collision_Box& { return g.m_ACB_Pass_Front; },
         Box(-0.6f, 12, 2.6f, 11.8f)},
        {"pass back", [](const Car_Gizmo& g) -> const AI_Collision_Box& { return g.m_ACB_Pass_Back; },
         Box(-0.6f, 8.2f, 2.6f, 8)},
        {"side check, left", [](const Car_Gizmo& g) -> const AI_Collision_Box& { return g.m_ACB_Side_CHK; },
         Box(-2.6f, 13, -0.2f, 7)},
        {"side move, left", [](const Car_Gizmo& g) -> const AI_Collision_Box& { return g.m_ACB_Side_Move; },
         Box(-2.1f, 13, -0.7f, 7)},
    };
    for (const Gizmo_Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AI_Collision_Box& box = c.box(gizmo);
        // Only x and z are compared; the y of the expected corners plays no part.
        EXPECT_NEAR(box.m_A.x, c.expected.m_A.x, 1e-5f);
        EXPECT_NEAR(box.m_A.z, c.expected.m_A.z, 1e-5f);
        EXPECT_NEAR(box.m_B.x, c.expected.m_B.x, 1e-5f);
        EXPECT_NEAR(box.m_B.z, c.expected.m_B.z, 1e-5f);
    }
}

TEST(race_road_Traffic_Boxes, SelectingASideMovesTheSideBoxesAtOnceAndAnyOtherValueLeavesThem) {
    engine::Runtime runtime;
    engine::SceneObject& car = runtime.create_object("Car");
    Car_Gizmo& gizmo = car.add<Car_Gizmo>();
    car.transform().set_position(engine::Vec3(1.0f, 0.0f, 10.0f));
    runtime.tick(0.02f);

    gizmo.Seledct_Side_CHK(1);
    EXPECT_EQ(gizmo.Get_Side_CHK(), 1);
    // No tick runs between the selection and these checks, so the call itself must place the
    // boxes. On the right the check box starts at the body's edge, 1 + 1.2 = 2.2, and ends 2.4
    // further at 4.6; the move box is again 0.5 in from both ends.
    EXPECT_NEAR(gizmo.Get_Collision_Side().m_A.x, 2.2f, 1e-5f);
    EXPECT_NEAR(gizmo.Get_Collision_Side().m_B.x, 4.6f, 1e-5f);
    EXPECT_NEAR(gizmo.Get_Collision_Move().m_A.x, 2.7f, 1e-5f);
    EXPECT_NEAR(gizmo.Get_Collision_Move().m_B.x, 4.1f, 1e-5f);

    // With 5 selected, the tick after the move must leave the side boxes alone: their front stays
    // at 10 + 3 = 13, while the body's front goes to 50 + 3 = 53.
    gizmo.Seledct_Side_CHK(5);
    car.transform().set_position(engine::Vec3(-3.0f, 0.0f, 50.0f));
    runtime.tick(0.02f);
    EXPECT_NEAR(gizmo.Get_Collision_Side().m_A.x, 2.2f, 1e-5f) << "side boxes stay";
    EXPECT_NEAR(gizmo.Get_Collision_Side().m_A.z, 13.0f, 1e-5f);
    EXPECT_NEAR(gizmo.Get_Collision_Body().m_A.z, 53.0f, 1e-5f) << "the others follow";
}

TEST(race_road_Traffic_Boxes, ATemplateMayResizeTheBodyAndTheStrips) {
    engine::Runtime runtime;
    engine::SceneObject& car = runtime.create_object("Truck");
    Car_Gizmo& gizmo = car.add<Car_Gizmo>();
    gizmo.m_fHalf_Width_Body = 1.4f;
    gizmo.m_fHalf_Height_Body = 6.0f;
    gizmo.m_fHalf_Height_Top = 6.5f;
    gizmo.m_fHalf_Height_Down = 6.5f;
    // The sizes are set before the first tick, which builds the boxes from them. The car stays at
    // the origin, so the expected values are the half sizes themselves.
    runtime.tick(0.02f);
    EXPECT_NEAR(gizmo.m_ACB_Body.m_B.x, 1.4f, 1e-5f);
    EXPECT_NEAR(gizmo.m_ACB_Body.m_A.z, 6.0f, 1e-5f);
    EXPECT_NEAR(gizmo.m_ACB_Pass_Front.m_A.z, 6.5f, 1e-5f);
    // The strip keeps its depth of 0.2 and grows inwards from the resized outer edge: 6.5 - 0.2 =
    // 6.3, mirrored behind the car.
    EXPECT_NEAR(gizmo.m_ACB_Pass_Front.m_B.z, 6.3f, 1e-5f);
    EXPECT_NEAR(gizmo.m_ACB_Pass_Back.m_B.z, -6.5f, 1e-5f);
    EXPECT_NEAR(gizmo.m_ACB_Pass_Back.m_A.z, -6.3f, 1e-5f);
}

}  // namespace
