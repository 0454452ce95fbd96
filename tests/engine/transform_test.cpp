/*
 * Checks object poses in a hierarchy and the camera's projection against values worked out by
 * hand. The tests create objects in a runtime of their own, pose them through their transforms and
 * compare what comes back, in world or parent space, with small tolerances. Forward is +z, right
 * is +x and up is +y, and the expected signs rest on that. The camera tests pose the camera's
 * object first and then project world points to pixels, so they depend on the transform results
 * being right.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include <glm/trigonometric.hpp>

#include "engine/render_data.h"
#include "engine/runtime.h"
#include "tests/support/screen_shapes.h"

namespace {

// Compares component by component, so a failure shows which axis is off. The default tolerance
// absorbs the rounding of a few rotations.
void expect_near(engine::Vec3 a, engine::Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(Transform, WorldPoseFollowsTheParent) {
    engine::Runtime runtime;
    auto& parent = runtime.create_object("Parent");
    auto& child = runtime.create_object("Child", &parent.transform());
    parent.transform().set_position({10, 0, 0});
    parent.transform().set_euler({0, 90, 0});  // facing +x
    // The parent's yaw of 90 turns the child's local +z into world +x, so the offset of 2 lands at
    // 10 + 2 = 12.
    child.transform().set_local_position({0, 0, 2});
    expect_near(child.transform().position(), {12, 0, 0});
    expect_near(child.transform().forward(), {1, 0, 0});

    // Setting the world position has to solve for the local one. The child is now 5 along world +z
    // from the parent, and under a yaw of 90 world +z is the parent's local -x, hence -5 on x.
    child.transform().set_position({10, 0, 5});
    expect_near(child.transform().local_position(), {-5, 0, 0});

    // Re-parenting keeps the world pose by default.
    child.transform().set_parent(nullptr);
    expect_near(child.transform().position(), {10, 0, 5});
    // The child had no rotation of its own. The yaw it inherited must become its own once the
    // parent is gone.
    expect_near(child.transform().euler(), {0, 90, 0});
}

TEST(Transform, EulerAnglesRoundTrip) {
    // Includes angles near the wrap at 360 and a half turn, where different triples can describe
    // one rotation.
    const engine::Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 0}, {0, 270, 15}, {30, 180, 359}};
    for (engine::Vec3 degrees : cases) {
        engine::Vec3 back = engine::euler_from_quat(engine::quat_from_euler(degrees));
        engine::Quat q1 = engine::quat_from_euler(degrees), q2 = engine::quat_from_euler(back);
        // Rotations are compared rather than angles, since the triple may come back in another
        // form. A quaternion and its negative are the same rotation, so the dot product counts as
        // 1 with either sign.
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-5f) << degrees.x << "," << degrees.y << "," << degrees.z;
    }
    expect_near(engine::euler_from_quat(engine::quat_from_euler({10, 20, 30})), {10, 20, 30}, 1e-3f);
    // Yaw turns forward (+z) towards +x; pitch turns it down.
    expect_near(engine::quat_from_euler({0, 90, 0}) * engine::Vec3(0, 0, 1), {1, 0, 0});
    expect_near(engine::quat_from_euler({90, 0, 0}) * engine::Vec3(0, 0, 1), {0, -1, 0});
}

TEST(Transform, LookAtAndReparentingGuards) {
    engine::Runtime runtime;
    auto& a = runtime.create_object("A");
    auto& b = runtime.create_object("B", &a.transform());
    a.transform().look_at({0, 0, -10});
    expect_near(a.transform().forward(), {0, 0, -1});
    a.transform().set_parent(&b.transform());  // would make a cycle: refused
    EXPECT_EQ(a.transform().parent(), nullptr);
    // The refused call must leave the old link intact too: B is still the first child of A.
    EXPECT_EQ(b.transform().sibling_index(), 0);
}

TEST(Transform, SiblingOrderCanChange) {
    engine::Runtime runtime;
    auto& root = runtime.create_object("Root");
    auto& first = runtime.create_object("First", &root.transform());
    auto& second = runtime.create_object("Second", &root.transform());
    // Moving the second child to the front shifts the first from index 0 to 1.
    second.transform().set_sibling_index(0);
    EXPECT_EQ(root.transform().child(0), &second.transform());
    EXPECT_EQ(first.transform().sibling_index(), 1);
}

TEST(Camera, WorldToScreenPutsTheAimPointInTheMiddle) {
    engine::Runtime runtime;
    auto& object = runtime.create_object("Camera");
    auto& camera = object.add<engine::Camera>();
    object.transform().set_position({0, 2, -5});
    object.transform().look_at({0, 2, 5});
    engine::Vec3 centre = camera.world_to_screen({0, 2, 5});
    // The middle of the runtime's default screen, 1280 by 720. The z that comes back is the
    // distance ahead of the camera: from -5 to 5 is 10.
    EXPECT_NEAR(centre.x, 640.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-2f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-3f);
    engine::Vec3 right = camera.world_to_screen({1, 3, 5});
    EXPECT_GT(right.x, 640.0f) << "+x is to the right on screen";
    EXPECT_GT(right.y, 360.0f) << "+y is up on screen (origin bottom-left)";
}

// The road's edges at the sides of a 16:9 picture stay in the picture on every landscape
// shape: wider screens show more beside the road, narrower ones more above and below it.
TEST(Camera, TheDesignWidthStaysInViewOnEveryLandscapeShape) {
    struct Shape {
        int width, height;
    };
    // One shape is exactly 16:9, two are wider and two narrower (1.6 and 1.33), so both branches
    // below are reached.
    for (Shape shape :
         {Shape{1920, 1080}, Shape{2340, 1080}, Shape{2400, 1080}, Shape{2560, 1600}, Shape{2048, 1536}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        engine::Runtime runtime;
        runtime.application().screen_width = shape.width;
        runtime.application().screen_height = shape.height;
        auto& object = runtime.create_object("Camera");
        auto& camera = object.add<engine::Camera>();
        object.transform().set_position({0, 0, 0});
        object.transform().look_at({0, 0, 10});
        // The points at the left and right edges of a 16:9 view at distance 10.
        const float half_width = 10.0f * std::tan(glm::radians(camera.field_of_view) * 0.5f) * (16.0f / 9.0f);
        // The factor 0.999 pulls the points just inside the edges, so that rounding cannot push
        // them off the picture. On a screen 1920 wide that is about 1 pixel of the half width of
        // 960, which the tolerance of 3 below allows for.
        const engine::Vec3 left = camera.world_to_screen({-half_width * 0.999f, 0, 10});
        const engine::Vec3 right = camera.world_to_screen({half_width * 0.999f, 0, 10});
        EXPECT_GE(left.x, 0.0f);
        EXPECT_LE(right.x, static_cast<float>(shape.width));
        const float aspect = static_cast<float>(shape.width) / static_cast<float>(shape.height);
        // The small margin keeps 1920x1080 in this branch even if its ratio rounds slightly above
        // 16/9.
        if (aspect <= 16.0f / 9.0f + 1e-3f) {
            EXPECT_NEAR(left.x, 0.0f, 3.0f) << "narrow screens keep exactly the design's width";
        } else {
            EXPECT_NEAR(camera.vertical_fov(aspect), camera.field_of_view, 1e-4f) << "wide screens keep its height";
        }
        // One unit up and one unit across at the same distance must cover the same number of
        // pixels from the centre.
        const engine::Vec3 up = camera.world_to_screen({0, 1, 10});
        const engine::Vec3 across = camera.world_to_screen({1, 0, 10});
        EXPECT_NEAR(up.y - shape.height / 2.0f, across.x - shape.width / 2.0f, 0.5f) << "square pixels: no stretch";
    }
}
