/*
 * Checks the two orders that decide what is drawn over what: objects inside one canvas, and
 * canvases among themselves. Each test builds a small scene, changes it, and compares the names in
 * the resulting list with the expected ones, back to front. Several lists are read straight after
 * a change with no tick between, so they must reflect the current state of the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/canvas.h"
#include "ui_scene.h"

using ui_test::UiScene;

namespace {

std::vector<std::string> names(const std::vector<ui::CanvasItem>& items) {
    std::vector<std::string> out;
    for (const ui::CanvasItem& item : items) out.push_back(item.object->name());
    return out;
}

std::vector<std::string> names(const std::vector<ui::Canvas*>& canvases) {
    std::vector<std::string> out;
    for (const ui::Canvas* canvas : canvases) out.push_back(canvas->object().name());
    return out;
}

}  // namespace

TEST(ui_CanvasOrder, DrawListIsDepthFirstInChildOrderWithoutHiddenOrLeavingObjects) {
    UiScene scene;
    auto& a = scene.box(scene.canvas_object, "A", {0, 0}, {10, 10});
    scene.box(a, "A1", {0, 0}, {10, 10});
    scene.box(a, "A2", {0, 0}, {10, 10});
    auto& hidden = scene.box(scene.canvas_object, "Hidden", {0, 0}, {10, 10});
    scene.box(hidden, "UnderHidden", {0, 0}, {10, 10});
    // Only the parent is switched off; UnderHidden must drop out with it.
    hidden.set_active(false);
    auto& nested = scene.box(scene.canvas_object, "Nested", {0, 0}, {10, 10});
    // The canvas component takes Nested and its subtree out of the outer canvas's list.
    nested.add<ui::Canvas>();
    scene.box(nested, "InNested", {0, 0}, {10, 10});
    auto& leaving = scene.box(scene.canvas_object, "Leaving", {0, 0}, {10, 10});
    scene.box(scene.canvas_object, "B", {0, 0}, {10, 10});
    // No tick follows, so an object marked for destruction must be skipped at once.
    scene.runtime.destroy(leaving);

    EXPECT_EQ(names(scene.canvas.draw_list()), (std::vector<std::string>{"Canvas", "A", "A1", "A2", "B"}));
    // The nested canvas draws its own tree, from the whole screen.
    EXPECT_EQ(names(nested.get<ui::Canvas>()->draw_list()), (std::vector<std::string>{"Nested", "InNested"}));

    // A2 is child 1; moved to index 0 it is listed, and so drawn, before A1.
    a.transform().child(1)->set_sibling_index(0);
    EXPECT_EQ(names(scene.canvas.draw_list()), (std::vector<std::string>{"Canvas", "A", "A2", "A1", "B"}));
}

TEST(ui_CanvasOrder, CanvasesGoBackToFrontBySortOrderThenCreation) {
    UiScene scene;  // "Canvas", sort order 0
    scene.runtime.create_object("Popup").add<ui::Canvas>().sort_order = 5;
    // Sort order 0 ties with "Canvas"; being created later puts Hud after it.
    scene.runtime.create_object("Hud").add<ui::Canvas>();
    auto& off = scene.runtime.create_object("Off");
    // With order 9 it would come last, so its absence shows that inactive canvases are skipped.
    off.add<ui::Canvas>().sort_order = 9;
    off.set_active(false);
    scene.runtime.create_object("Back").add<ui::Canvas>().sort_order = -1;

    EXPECT_EQ(names(ui::canvases_in_draw_order(scene.runtime)),
              (std::vector<std::string>{"Back", "Canvas", "Hud", "Popup"}));
}

// The canvases are kept as they come and go: one switched off and on again keeps its place
// by creation, one deactivated or destroyed is left out.
TEST(ui_CanvasOrder, CanvasesThatComeAndGoKeepTheirCreationPlace) {
    UiScene scene;  // "Canvas", sort order 0
    auto& first = scene.runtime.create_object("First").add<ui::Canvas>();
    scene.runtime.create_object("Second").add<ui::Canvas>();
    auto& gone = scene.runtime.create_object("Gone");
    gone.add<ui::Canvas>();
    auto& hidden = scene.runtime.create_object("Hidden");
    hidden.add<ui::Canvas>();
    scene.runtime.tick(0.02f);

    // Here the component is switched off, while Hidden below has its whole object deactivated;
    // both must leave the list.
    first.set_enabled(false);
    EXPECT_EQ(names(ui::canvases_in_draw_order(scene.runtime)),
              (std::vector<std::string>{"Canvas", "Second", "Gone", "Hidden"}));
    // First must return between Canvas and Second, not at the end as a newly added canvas would.
    first.set_enabled(true);
    hidden.set_active(false);
    scene.runtime.destroy(gone);
    scene.runtime.tick(0.02f);
    EXPECT_EQ(names(ui::canvases_in_draw_order(scene.runtime)),
              (std::vector<std::string>{"Canvas", "First", "Second"}));
    // Hidden was created last, so it comes back after Second, again without a tick.
    hidden.set_active(true);
    EXPECT_EQ(names(ui::canvases_in_draw_order(scene.runtime)),
              (std::vector<std::string>{"Canvas", "First", "Second", "Hidden"}));
}
