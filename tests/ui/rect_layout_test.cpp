/*
 * Checks how UI rects turn into screen pixels, by building small scenes and comparing the results
 * with hand-worked numbers. Each test makes its own UiScene, hangs rects below its canvas, sets
 * anchors, pivot, size and position, then asks for the screen rect at once without running a
 * frame, so a layout has to reflect the latest values when queried. The canvas scales a 1280 × 720
 * reference uniformly to fit the screen or its safe area, and later tests add parent scale,
 * nesting and screen-to-local conversion on top. Screen y grows upwards, so a rect's min is its
 * lower-left corner.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/screen_shapes.h"
#include "ui/rect.h"
#include "ui_scene.h"

using engine::Vec2;
using ui_test::UiScene;

namespace {

// Compares within a thousandth of a pixel, since scaled edges carry float rounding. A failure is
// reported at a line in this helper, so looping callers need SCOPED_TRACE to tell which case
// broke.
void expect_rect(const ui::ScreenRect& rect, Vec2 min, Vec2 max) {
    EXPECT_NEAR(rect.min.x, min.x, 1e-3f);
    EXPECT_NEAR(rect.min.y, min.y, 1e-3f);
    EXPECT_NEAR(rect.max.x, max.x, 1e-3f);
    EXPECT_NEAR(rect.max.y, max.y, 1e-3f);
}

// Anchors are fractions of the parent, the pivot is a fraction of the rect itself, size delta and
// position are in reference units, and the expected corners are in screen pixels. The size is the
// anchor span plus the size delta: anchors 0 to 1 on a 1280 wide canvas with a delta of -20 give
// 1260, centred by the 0.5 pivot to 10..1270. With both anchors on one point the span is zero and
// the delta is the whole size.
struct LayoutCase {
    const char* what;
    int screen_width, screen_height;
    Vec2 anchor_min, anchor_max, pivot, size_delta, position;
    Vec2 expected_min, expected_max;
};

// clang-format off
const LayoutCase kLayoutCases[] = {
    // what; screen; anchor min, anchor max, pivot, size delta, position; expected min, max
    {"lower-left corner at reference size", 1280, 720,
     {0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}, {10, 20}, {210, 120}},
    {"lower-left corner scaled by height", 1920, 1080,
     {0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}, {15, 30}, {315, 180}},
    {"top-right corner at reference size", 1280, 720,
     {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -20}, {1070, 600}, {1270, 700}},
    {"top-right corner keeps to the edge of a wide screen", 2400, 1080,
     {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -20}, {2085, 900}, {2385, 1050}},
    {"centred on a narrow screen, scaled by its width", 960, 720,
     {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {442.5f, 341.25f}, {517.5f, 378.75f}},
    {"centred on a small screen", 640, 360,
     {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {295, 167.5f}, {345, 192.5f}},
    {"stretched with margins", 1280, 720,
     {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {10, 20}, {1270, 700}},
    {"stretched with margins on a wide screen", 2400, 1080,
     {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {15, 30}, {2385, 1050}},
    {"bar along the bottom", 1920, 1080,
     {0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 10}, {0, 15}, {1920, 135}},
    {"pivot at its lower-right corner", 1280, 720,
     {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {100, 100}, {0, 0}, {540, 360}, {640, 460}},
};
// clang-format on

}  // namespace

TEST(ui_RectLayout, AnchorsPivotsAndScreenSizes) {
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.what);
        UiScene scene(c.screen_width, c.screen_height);
        auto& rect = scene.runtime.create_object("Box", &scene.canvas_object.transform()).add<ui::Rect>();
        rect.anchor_min = c.anchor_min;
        rect.anchor_max = c.anchor_max;
        rect.pivot = c.pivot;
        rect.size_delta = c.size_delta;
        rect.set_anchored_position(c.position);
        expect_rect(rect.screen_rect(), c.expected_min, c.expected_max);
    }
}

TEST(ui_RectLayout, CanvasIsTheScreenInReferenceUnitsOfItsHeight) {
    UiScene scene(2400, 1080);
    EXPECT_FLOAT_EQ(scene.canvas.scale_factor(), 1.5f);
    EXPECT_FLOAT_EQ(scene.canvas.size().x, 1600.0f);
    EXPECT_FLOAT_EQ(scene.canvas.size().y, 720.0f);
    expect_rect(scene.canvas.root_layout().screen_rect(), {0, 0}, {2400, 1080});
}

// Every landscape shape holds the whole 1280 × 720 reference at one scale in both directions,
// inside the safe area; controls at the four corners stay on screen, out of the notch and
// apart from each other.
TEST(ui_RectLayout, EveryScreenShapeHoldsTheWholeReferenceInsideTheSafeArea) {
    std::vector<test_support::Screen_Shape> shapes(test_support::kLandscapeShapes.begin(),
                                                   test_support::kLandscapeShapes.end());
    // The insets take 700 + 700 = 1400 pixels from a width of 1280, which would leave a negative
    // width; the checks below then need a usable rect that still fits the screen.
    shapes.push_back({"a safe area larger than the screen leaves the whole screen", 1280, 720, {700, 0, 700, 0}});
    for (const test_support::Screen_Shape& c : shapes) {
        SCOPED_TRACE(c.name);
        UiScene scene(c.width, c.height);
        // Set after the scene is built, so the canvas must read the safe area when it is queried.
        scene.runtime.application().safe_area = c.safe;
        const ui::ScreenRect safe = scene.canvas.safe_rect();
        EXPECT_GE(safe.min.x, 0.0f);
        EXPECT_GE(safe.min.y, 0.0f);
        EXPECT_LE(safe.max.x, static_cast<float>(c.width));
        EXPECT_LE(safe.max.y, static_cast<float>(c.height));
        EXPECT_GT(safe.size().x, 0.0f);

        const Vec2 units = scene.canvas.size();
        EXPECT_GE(units.x, 1280.0f - 1e-3f);
        EXPECT_GE(units.y, 720.0f - 1e-3f);
        // One direction must match the reference exactly. On 2048 × 1536 the ratios are 1.6 and
        // 2.13, so the canvas measures 1280 × 960 units: the width touches and the height has room
        // to spare.
        EXPECT_TRUE(std::abs(units.x - 1280.0f) < 1e-3f || std::abs(units.y - 720.0f) < 1e-3f)
            << "the reference touches two edges: the scale is the largest that fits";
        expect_rect(scene.canvas.root_layout().screen_rect(), safe.min, safe.max);

        std::vector<ui::ScreenRect> corners;
        for (Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
            auto& rect = scene.runtime.create_object("Corner", &scene.canvas_object.transform()).add<ui::Rect>();
            // With anchor and pivot on the same corner and no offset, the rect sits flush in that
            // corner of the safe area and grows inwards.
            rect.set_anchor(corner);
            rect.pivot = corner;
            // Two of these side by side take 1200 of at least 1280 units, and two stacked take 680
            // of at least 720, so a gap remains even on the tightest shape.
            rect.size_delta = {600, 340};  // almost a quarter of the reference
            corners.push_back(rect.screen_rect());
            const ui::ScreenRect r = corners.back();
            EXPECT_GE(r.min.x, safe.min.x - 1e-3f);
            EXPECT_GE(r.min.y, safe.min.y - 1e-3f);
            EXPECT_LE(r.max.x, safe.max.x + 1e-3f);
            EXPECT_LE(r.max.y, safe.max.y + 1e-3f);
            EXPECT_NEAR(r.size().x / r.size().y, 600.0f / 340.0f, 1e-3f) << "not stretched";
        }
        for (std::size_t i = 0; i < corners.size(); ++i)
            for (std::size_t j = i + 1; j < corners.size(); ++j) {
                // Two rects are apart when one ends before the other begins on either axis; a
                // shared edge counts as apart, in line with the half-open contains().
                const bool apart = corners[i].max.x <= corners[j].min.x || corners[j].max.x <= corners[i].min.x ||
                                   corners[i].max.y <= corners[j].min.y || corners[j].max.y <= corners[i].min.y;
                EXPECT_TRUE(apart) << "corners " << i << " and " << j << " overlap";
            }
    }
}

// A point on screen lands where the canvas says it is, safe area and all.
TEST(ui_RectLayout, AScreenPositionLandsOnThatPixelWithASafeArea) {
    UiScene scene(2340, 1080);
    scene.runtime.application().safe_area = {132, 0, 48, 40};
    ui::Rect& rect = *scene.box(scene.canvas_object, "Tag", {0, 0}, {100, 40}).get<ui::Rect>();
    // set_screen_position() places the pivot, so a centred pivot makes the rect's centre the point
    // to compare.
    rect.pivot = Vec2(0.5f);
    rect.set_screen_position({1000, 500});
    EXPECT_NEAR(rect.screen_rect().center().x, 1000.0f, 1e-2f);
    EXPECT_NEAR(rect.screen_rect().center().y, 500.0f, 1e-2f);
}

TEST(ui_RectLayout, LocalScaleScalesTheRectAndItsChildrenAboutThePivot) {
    for (int height : {720, 1080}) {
        SCOPED_TRACE(height);
        // Both heights give an exact 16:9 width (1280 and 1920), so the canvas scale is the same
        // in both directions and equals s.
        UiScene scene(height * 16 / 9, height);
        float s = static_cast<float>(height) / 720.0f;
        auto& parent = scene.box(scene.canvas_object, "Parent", {100, 100}, {400, 200});
        parent.transform().set_local_scale({2, 2, 1});
        auto& corner = scene.runtime.create_object("Corner", &parent.transform()).add<ui::Rect>();
        corner.set_anchor({1, 1});
        corner.pivot = {1, 1};
        corner.size_delta = {50, 50};

        // The box's pivot is its lower-left corner, so that corner stays at (100, 100) while 400 ×
        // 200 doubles to 800 × 400. The child's 50 units double as well, to 100, and it stays in
        // the parent's top-right corner.
        expect_rect(parent.get<ui::Rect>()->screen_rect(), Vec2(100, 100) * s, Vec2(900, 500) * s);
        expect_rect(corner.screen_rect(), Vec2(800, 400) * s, Vec2(900, 500) * s);
        EXPECT_FLOAT_EQ(corner.size().x, 50.0f);  // local units: the scale is not part of the size
    }
}

TEST(ui_RectLayout, ChildRectsFollowTheirParentsSizeAndPlace) {
    UiScene scene;
    auto& parent = scene.box(scene.canvas_object, "Parent", {100, 50}, {400, 200});
    auto& inset = scene.runtime.create_object("Inset", &parent.transform()).add<ui::Rect>();
    // The negative delta shrinks the inset to 360 × 180 inside its 400 × 200 parent, 20 units in
    // from the left and right and 10 from the top and bottom.
    inset.stretch({-40, -20});
    auto& bar = scene.runtime.create_object("Bar", &inset.object().transform()).add<ui::Rect>();
    bar.anchor_min = {0, 0};
    bar.anchor_max = {0.25f, 1};
    bar.pivot = {0, 0.5f};
    // With no delta the bar is exactly its anchor span: a quarter of 360 is 90, hence 120..210.
    bar.size_delta = {0, 0};

    expect_rect(inset.screen_rect(), {120, 60}, {480, 240});
    EXPECT_FLOAT_EQ(inset.size().x, 360.0f);
    expect_rect(bar.screen_rect(), {120, 60}, {210, 240});
    // Only the grandparent changes, and the new width must pass through both levels: the inset
    // becomes 760 wide and the bar 190, hence 120..310.
    parent.get<ui::Rect>()->size_delta = {800, 200};  // the bar is a quarter of whatever the inset is
    expect_rect(bar.screen_rect(), {120, 60}, {310, 240});
}

TEST(ui_RectLayout, ObjectWithoutRectFillsItsParentAndKeepsItsOffset) {
    UiScene scene;
    auto& parent = scene.box(scene.canvas_object, "Parent", {100, 100}, {300, 300});
    auto& group = scene.runtime.create_object("Group", &parent.transform());
    // The group has no rect of its own, so the child is laid out against the parent's 300 × 300
    // area shifted by these 10 units.
    group.transform().set_local_position({10, 0, 0});
    auto& child = scene.box(group, "Child", {0, 0}, {20, 20});
    expect_rect(child.get<ui::Rect>()->screen_rect(), {110, 100}, {130, 120});
}

TEST(ui_RectLayout, AnchoredPositionIsTheTransformsLocalPosition) {
    UiScene scene;
    auto& rect = *scene.box(scene.canvas_object, "Box", {0, 0}, {10, 10}).get<ui::Rect>();
    rect.transform().set_local_position({30, 40, 5});  // as an animation moving it would
    EXPECT_EQ(rect.anchored_position(), Vec2(30, 40));
    expect_rect(rect.screen_rect(), {30, 40}, {40, 50});
    rect.set_anchored_position({1, 2});
    // Setting the anchored position writes x and y only; the depth of 5 set through the transform
    // has to survive.
    EXPECT_EQ(rect.transform().local_position(), engine::Vec3(1, 2, 5));
}

TEST(ui_RectLayout, ScreenPositionCanBeSetUnderAScaledParent) {
    UiScene scene(1920, 1080);
    auto& parent = scene.box(scene.canvas_object, "Parent", {100, 100}, {400, 200});
    parent.transform().set_local_scale({2, 2, 1});
    auto& rect = scene.runtime.create_object("Effect", &parent.transform()).add<ui::Rect>();
    // The anchored position is measured from this corner, so the expected offsets below depend on
    // it.
    rect.set_anchor({1, 0});
    rect.set_screen_position({1000, 600});
    EXPECT_NEAR(rect.screen_position().x, 1000.0f, 1e-3f);
    EXPECT_NEAR(rect.screen_position().y, 600.0f, 1e-3f);
    // Parent's lower-right corner lies at (150 + 1200, 150); (1000, 600) is 350 px left and
    // 450 px up of it, at 3 px per unit.
    EXPECT_NEAR(rect.anchored_position().x, -350.0f / 3.0f, 1e-3f);
    EXPECT_NEAR(rect.anchored_position().y, 150.0f, 1e-3f);
}

TEST(ui_RectLayout, ContainsIsHalfOpenSoNeighboursNeverShareAPoint) {
    UiScene scene;
    auto& rect = *scene.box(scene.canvas_object, "Box", {100, 100}, {50, 50}).get<ui::Rect>();
    EXPECT_TRUE(rect.contains({100, 100}));
    EXPECT_TRUE(rect.contains({149.9f, 149.9f}));
    EXPECT_FALSE(rect.contains({150, 120}));
    EXPECT_FALSE(rect.contains({120, 150}));
    EXPECT_FALSE(rect.contains({99.9f, 120}));
    // With zero scale min and max coincide, and a half-open range of no length holds no point, not
    // even the pivot itself.
    rect.transform().set_local_scale({0, 0, 1});  // scaled away: nothing inside
    EXPECT_FALSE(rect.contains({100, 100}));
}

TEST(ui_RectLayout, MirroredScaleStillGivesAnOrderedRect) {
    UiScene scene;
    auto& rect = *scene.box(scene.canvas_object, "Box", {100, 100}, {50, 20}).get<ui::Rect>();
    // Mirroring about the pivot at x = 100 sends the right edge to x = 50. Unless the edges are
    // put back in order, min would exceed max and contains() could never be true.
    rect.transform().set_local_scale({-1, 1, 1});
    expect_rect(rect.screen_rect(), {50, 100}, {100, 120});
    EXPECT_TRUE(rect.contains({75, 110}));
}
