/*
 * Drives a ui::Slider with pointer events and direct calls, and checks its value, the rects that
 * display it and the changes its handlers hear. The fixture joins gtest's Test with a UiScene, so
 * a test pushes events with down, move and up, then calls frame() to have them processed before it
 * looks. The default screen has scale 1, which makes pointer pixels and layout units the same.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/image.h"
#include "ui/rect.h"
#include "ui/slider.h"
#include "ui_scene.h"

using engine::Vec2;
using ui_test::UiScene;

namespace {

// A slider across (100..300, 100..120) with a fill and a handle.
class SliderScene : public testing::Test, public UiScene {
public:
    // The members below are already built when this body runs, so the slider can be given its
    // rects and its listener here.
    SliderScene() {
        auto& fill_rect = fill.add<ui::Rect>();
        fill_rect.stretch();
        fill_rect.pivot = {0, 0.5f};
        slider.fill_rect = &fill_rect;
        auto& handle_rect = handle.add<ui::Rect>();
        handle_rect.size_delta = {10, 20};
        slider.handle_rect = &handle_rect;
        slider.on_value_changed.add([this](float v) { values.push_back(v); });
    }

    // The order of these members matters: the slider is added to the bar, and the fill and handle
    // are parented to it.
    engine::SceneObject& bar = panel(canvas_object, "Slider", {100, 100}, {200, 20});
    ui::Slider& slider = bar.add<ui::Slider>();
    engine::SceneObject& fill = runtime.create_object("Fill", &bar.transform());
    engine::SceneObject& handle = runtime.create_object("Handle", &bar.transform());
    std::vector<float> values;
};

using ui_Slider = SliderScene;

}  // namespace

// Values come from the place across the bar: (150 - 100) / 200 = 0.25, and 250 gives 0.75. Beyond
// the ends they stop at 1 and 0.
TEST_F(ui_Slider, DraggingSetsTheValueAcrossTheBarAndClampsAtItsEnds) {
    down(0, {150, 110});
    frame();
    move(0, {250, 300});  // off the bar upwards: the pressed slider still follows across
    frame();
    move(0, {900, 110});
    move(0, {950, 110});  // already at the end: no new value
    frame();
    move(0, {-50, 110});
    up(0, {-50, 110});
    frame();
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1.0f, 0.0f}));

    move(0, {200, 110});  // a pointer that is up drags nothing
    frame();
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
}

// A value of 20 in 0..50 is 0.4 of the way, so both parts end at 100 + 0.4 * 200 = 180, with no
// frame() needed.
TEST_F(ui_Slider, FillAndHandleFollowTheValue) {
    slider.set_range(0, 50);
    slider.set_value(20);
    EXPECT_FLOAT_EQ(slider.normalized_value(), 0.4f);
    EXPECT_FLOAT_EQ(fill.get<ui::Rect>()->screen_rect().max.x, 180.0f);
    EXPECT_FLOAT_EQ(handle.get<ui::Rect>()->screen_position().x, 180.0f);

    down(0, {250, 110});
    frame();
    EXPECT_FLOAT_EQ(slider.value(), 37.5f);
    EXPECT_FLOAT_EQ(fill.get<ui::Rect>()->screen_rect().max.x, 250.0f);
}

TEST_F(ui_Slider, ValueStaysInItsRangeAndHandlersHearOnlyChanges) {
    slider.set_value(3.0f);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    slider.set_value(1.0f);
    // Changes the value silently, so this 0 is absent from the list at the end.
    slider.set_value(-2.0f, ui::Notify::No);
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    slider.set_value(0.5f);
    slider.set_range(0.6f, 0.9f);  // the value moves into the new range
    EXPECT_FLOAT_EQ(slider.value(), 0.6f);
    // Reversed bounds are accepted: the smaller becomes the minimum, which lifts the value from
    // 0.6 to 5.
    slider.set_range(10.0f, 5.0f);
    EXPECT_FLOAT_EQ(slider.min_value(), 5.0f);
    EXPECT_FLOAT_EQ(slider.value(), 5.0f);
    EXPECT_EQ(values, (std::vector<float>{1.0f, 0.5f, 0.6f, 5.0f}));
}

TEST_F(ui_Slider, ShowOnlySliderIgnoresThePointer) {
    slider.set_interactable(false);
    down(0, {250, 110});
    move(0, {280, 110});
    frame();
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    EXPECT_TRUE(values.empty());
}
