// The canvas pass's walk over the canvases: the same objects in the same order as the canvas
// layer's own draw list, canvases by sort order, and rotations about each object's pivot.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "render/canvas_walk.h"
#include "tests/support/heap_counter.h"
#include "ui/canvas.h"
#include "ui/rect.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Builds small trees of canvases and rects in a runtime, walks them with a CanvasWalker and
// records what the callback is given: the object, its layout and its rotation map. The order and
// the layouts are held against the canvas's own draw list, the maps against points turned by hand.
// The canvas helper makes a root and the box helper hangs a rect below a parent, so a tree is
// built from the top down before it is walked.
class render_CanvasWalk : public ::testing::Test {
protected:
    engine::SceneObject& canvas(const char* name, int sort_order) {
        engine::SceneObject& object = runtime.create_object(name);
        object.add<ui::Canvas>().sort_order = sort_order;
        return object;
    }
    // With the anchor at the parent's lower left corner and the pivot in the middle, the position
    // is the box's centre measured from that corner.
    engine::SceneObject& box(engine::SceneObject& parent, const char* name, Vec2 position, Vec2 size) {
        engine::SceneObject& object = runtime.create_object(name, &parent.transform());
        auto& rect = object.add<ui::Rect>();
        rect.set_anchor(Vec2(0.0f));
        rect.pivot = Vec2(0.5f);
        rect.size_delta = size;
        rect.set_anchored_position(position);
        return object;
    }
    std::vector<std::string> walked(const ui::Canvas& c) {
        std::vector<std::string> names;
        walker.walk(c, [&](const engine::SceneObject& o, const ui::RectLayout&, const render::Affine2&) {
            names.push_back(o.name());
        });
        return names;
    }

    engine::Runtime runtime;
    // One walker serves all the calls of a test. The allocation test calls canvases once before it
    // starts to count.
    render::CanvasWalker walker;
};

TEST_F(render_CanvasWalk, VisitsWhatTheCanvasLayerDrawsInItsOrder) {
    engine::SceneObject& hud = canvas("HUD", 0);
    auto& a = box(hud, "A", Vec2(100), Vec2(50));
    box(a, "A1", Vec2(10), Vec2(10));
    box(a, "A2", Vec2(20), Vec2(10));
    auto& hidden = box(hud, "Hidden", Vec2(0), Vec2(10));
    box(hidden, "UnderHidden", Vec2(0), Vec2(10));
    // Only the parent is switched off, yet the child below it must vanish as well.
    hidden.set_active(false);
    auto& nested = box(hud, "Nested", Vec2(0), Vec2(10));
    // A canvas inside another is left out of the outer one's walk, along with everything below it.
    nested.add<ui::Canvas>().sort_order = 5;
    box(nested, "InNested", Vec2(0), Vec2(10));
    auto& leaving = box(hud, "Leaving", Vec2(0), Vec2(10));
    box(hud, "B", Vec2(300), Vec2(10));
    // No tick follows, so the walk runs while the destruction is still pending and must skip the
    // object already.
    runtime.destroy(leaving);
    // Puts A2 before A1, so the expected order follows the sibling index and not the order of
    // creation.
    a.transform().child(1)->set_sibling_index(0);

    const ui::Canvas& own = *hud.get<ui::Canvas>();
    std::vector<std::string> expected;
    for (const ui::CanvasItem& item : own.draw_list()) expected.push_back(item.object->name());
    EXPECT_EQ(walked(own), expected);
    // The literal list catches a mistake that the walk and the draw list might share.
    EXPECT_EQ(expected, (std::vector<std::string>{"HUD", "A", "A2", "A1", "B"}));

    // And each object's layout is the one the canvas layer computes.
    std::vector<ui::ScreenRect> rects;
    walker.walk(own, [&](const engine::SceneObject&, const ui::RectLayout& layout, const render::Affine2&) {
        rects.push_back(layout.screen_rect());
    });
    const std::vector<ui::CanvasItem> items = own.draw_list();
    // The loop below indexes both lists together, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(rects.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(rects[i].min, items[i].layout.screen_rect().min);
        EXPECT_EQ(rects[i].max, items[i].layout.screen_rect().max);
    }
}

TEST_F(render_CanvasWalk, CanvasesComeBackToFrontAndWithoutAllocating) {
    // Popup and Fade share sort order 10 and are expected in the order they were made, after HUD,
    // which was made between them.
    canvas("Popup", 10);
    canvas("HUD", 0);
    canvas("Fade", 10);
    // With -5 it would come first if inactive canvases counted.
    engine::SceneObject& off = canvas("Off", -5);
    off.set_active(false);
    std::vector<std::string> names;
    for (const ui::Canvas* c : walker.canvases(runtime)) names.push_back(c->object().name());
    EXPECT_EQ(names, (std::vector<std::string>{"HUD", "Popup", "Fade"}));

    const std::uint64_t before = test_support::heap_allocations();
    int visited = 0;
    for (const ui::Canvas* c : walker.canvases(runtime))
        walker.walk(*c, [&](const engine::SceneObject&, const ui::RectLayout&, const render::Affine2&) { ++visited; });
    EXPECT_EQ(test_support::heap_allocations() - before, 0u);
    // None of the three canvases has children, so each walk visits just the canvas object itself.
    EXPECT_EQ(visited, 3);
}

TEST_F(render_CanvasWalk, RotationsTurnAnObjectAndEverythingBelowItAboutItsPivot) {
    engine::SceneObject& hud = canvas("HUD", 0);
    auto& dial = box(hud, "Dial", Vec2(640, 360), Vec2(200));
    // The dial's lower left corner is (540, 260), which puts the needle's centre at (640, 410).
    auto& needle = box(dial, "Needle", Vec2(100, 150), Vec2(10, 100));  // 50 above the dial's centre
    dial.transform().set_local_euler(Vec3(0.0f, 0.0f, 90.0f));
    needle.transform().set_local_euler(Vec3(0.0f, 0.0f, -90.0f));
    EXPECT_NEAR(render::canvas_rotation(dial.transform()), 1.5707963f, 1e-5f);
    EXPECT_EQ(render::canvas_rotation(hud.transform()), 0.0f);

    std::vector<render::Affine2> maps;
    walker.walk(*hud.get<ui::Canvas>(), [&](const engine::SceneObject&, const ui::RectLayout&,
                                            const render::Affine2& m) { maps.push_back(m); });
    // The maps arrive parent first: canvas, dial, needle. The indices used below rely on that.
    ASSERT_EQ(maps.size(), 3u);
    // The dial's quarter turn carries the needle's centre (640, 410) to the dial's left.
    const Vec2 needle_centre = maps[2].apply(Vec2(640.0f, 410.0f));
    // The centre lies 50 above the dial's pivot (640, 360), and a quarter turn anticlockwise puts
    // it 50 to the left.
    EXPECT_NEAR(needle_centre.x, 590.0f, 1e-3f);
    EXPECT_NEAR(needle_centre.y, 360.0f, 1e-3f);
    // Its own turn back leaves it upright: its top stays 50 above its centre.
    const Vec2 needle_top = maps[2].apply(Vec2(640.0f, 460.0f));
    // The needle's own turn comes first and takes its top to (690, 410). The dial's turn then
    // takes that to (590, 410), 50 above the moved centre.
    EXPECT_NEAR(needle_top.x - needle_centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(needle_top.y - needle_centre.y, 50.0f, 1e-3f);
    // Without its own turn it would lie along the dial's: pointing left.
    const Vec2 dial_top = maps[1].apply(Vec2(640.0f, 460.0f));
    // The same point is 100 above the dial's pivot, so the dial's turn alone puts it 100 to the
    // left.
    EXPECT_NEAR(dial_top.x, 540.0f, 1e-3f);
    EXPECT_NEAR(dial_top.y, 360.0f, 1e-3f);
}

}  // namespace
