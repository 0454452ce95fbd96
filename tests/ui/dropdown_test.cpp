/*
 * Opens a dropdown, picks from its list and checks the value, the caption and the reported
 * changes. An open list is a separate object under the canvas, with one child per option, so tests
 * reach rows by path as they would any control. Clicks need a frame before their effect shows,
 * whereas set_value, set_options and show act at once. Reported values gather in chosen, which
 * shows both what was reported and how often.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/automation.h"
#include "ui/dropdown.h"
#include "ui/rect.h"
#include "ui/text.h"
#include "ui_scene.h"

using engine::Vec2;
using ui_test::UiScene;

namespace {

// The stage choice: a dropdown over (100..300, 400..440) with a caption.
class StageChoice : public testing::Test, public UiScene {
public:
    StageChoice() {
        auto& label = runtime.create_object("Label", &field.transform());
        label.add<ui::Rect>().stretch();
        // Set before the options, so that set_options has a caption to write the first option
        // into.
        dropdown.caption = &label.add<ui::Text>();
        dropdown.set_options({"Stage_Beach", "Stage_City", "Stage_Snow"});
        dropdown.on_value_changed.add([this](int v) { chosen.push_back(v); });
    }

    // Looks for the list object itself, independently of what the dropdown says through is_open().
    bool list_open() { return runtime.find("Canvas/Dropdown_List") != nullptr; }

    engine::SceneObject& field = panel(canvas_object, "Stage", {100, 400}, {200, 40});
    ui::Dropdown& dropdown = field.add<ui::Dropdown>();
    std::vector<int> chosen;
};

using ui_Dropdown = StageChoice;

}  // namespace

TEST_F(ui_Dropdown, ChoosingAnOptionSetsTheValueAndClosesTheList) {
    EXPECT_EQ(dropdown.caption->text, "Stage_Beach");
    ASSERT_TRUE(ui::click(runtime, "Canvas/Stage"));
    frame();
    ASSERT_TRUE(dropdown.is_open());
    // One dropdown-sized row per option, downwards from the dropdown.
    auto* snow = runtime.find("Canvas/Dropdown_List/Item_2");
    ASSERT_NE(snow, nullptr);
    // Rows are 40 high and start at the dropdown's lower edge, y 400: Item_0 spans 360..400,
    // Item_1 320..360 and Item_2 280..320.
    EXPECT_EQ(snow->get<ui::Rect>()->screen_rect().min, Vec2(100, 280));
    EXPECT_EQ(snow->get<ui::Rect>()->screen_rect().max, Vec2(300, 320));
    EXPECT_EQ(runtime.find("Canvas/Dropdown_List/Item_2/Text")->get<ui::Text>()->text, "Stage_Snow");

    ASSERT_TRUE(ui::click(runtime, "Canvas/Dropdown_List/Item_2"));
    frame();
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(dropdown.chosen_text(), "Stage_Snow");
    EXPECT_EQ(dropdown.caption->text, "Stage_Snow");
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_FALSE(dropdown.is_open());
    EXPECT_FALSE(list_open());
}

TEST_F(ui_Dropdown, ClickBesideTheItemsClosesWithoutChoosing) {
    ui::Button& behind = button(canvas_object, "Behind", {800, 100}, {100, 100});
    ui::click(runtime, "Canvas/Stage");
    frame();
    ui::click(runtime, "Canvas/Behind");  // the open list covers the whole canvas
    frame();
    EXPECT_FALSE(list_open());
    EXPECT_EQ(heard(), ui_test::Heard{});
    EXPECT_TRUE(chosen.empty());

    ui::click(runtime, "Canvas/Stage");
    frame();
    // The list takes this click and closes; if the dropdown got it as well, the list could open
    // again at once.
    ui::click(runtime, "Canvas/Stage");  // on the dropdown itself, under the open list
    frame();
    EXPECT_FALSE(list_open());
    ui::click(runtime, "Canvas/Stage");  // and it opens again
    frame();
    EXPECT_TRUE(list_open());
    (void)behind;
}

TEST_F(ui_Dropdown, ChoosingTheSameOptionAgainIsNoChange) {
    ui::click(runtime, "Canvas/Stage");
    frame();
    // Option 0 is already the value, so the list closes but nothing is reported.
    ui::click(runtime, "Canvas/Dropdown_List/Item_0");
    frame();
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(list_open());
}

TEST_F(ui_Dropdown, HidingTheDropdownClosesItsList) {
    ui::click(runtime, "Canvas/Stage");
    frame();
    field.set_active(false);
    frame();
    EXPECT_FALSE(list_open());
}

TEST_F(ui_Dropdown, ValueStaysWithinTheOptions) {
    // Index 7 is cut to the last one, 2. Shrinking to one option then moves the value to 0. Both
    // changes are reported, while emptying the options adds no report, hence {2, 0} at the end.
    dropdown.set_value(7);
    EXPECT_EQ(dropdown.value(), 2);
    dropdown.set_options({"Stage_Beach"});
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(dropdown.caption->text, "Stage_Beach");
    dropdown.set_options({});
    EXPECT_EQ(dropdown.chosen_text(), "");
    dropdown.show();  // nothing to choose from
    EXPECT_FALSE(dropdown.is_open());
    EXPECT_EQ(chosen, (std::vector<int>{2, 0}));
}

TEST_F(ui_Dropdown, OpensUpwardsWhenThereIsNoRoomBelow) {
    // Three rows need 120 units, but only 20 are left below the dropdown.
    field.get<ui::Rect>()->set_anchored_position({100, 20});
    runtime.application().screen_width = 1920;  // and lays the rows out at the screen's scale
    runtime.application().screen_height = 1080;
    // No frame has run since the screen size changed, so show() itself must use the new scale of
    // 1.5. The dropdown then covers (150..450, 30..90) and the rows stack up from y 90 in steps of
    // 60: Item_2 at 90, Item_1 at 150, Item_0 at 210. The first option stays on top.
    dropdown.show();
    auto* first = runtime.find("Canvas/Dropdown_List/Item_0");
    auto* last = runtime.find("Canvas/Dropdown_List/Item_2");
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->get<ui::Rect>()->screen_rect().min, Vec2(150, 210));
    EXPECT_EQ(first->get<ui::Rect>()->screen_rect().max, Vec2(450, 270));
    EXPECT_EQ(last->get<ui::Rect>()->screen_rect().min, Vec2(150, 90));
}
