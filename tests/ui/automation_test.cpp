/*
 * Presses buttons by object path and checks which ones hear it. A path is turned into a screen
 * point and queued as ordinary pointer events, so nothing reaches a control until frame() routes
 * them. The buttons report to one journal, which heard() hands over and empties; each check
 * therefore sees only what came since the last one.
 */
#include <gtest/gtest.h>

#include "ui/automation.h"
#include "ui_scene.h"

using engine::Vec2;
using ui_test::Heard;
using ui_test::UiScene;

namespace {

// A title screen with a start button, and a race HUD with two touch buttons.
class Screens : public testing::Test, public UiScene {
public:
    Screens() : UiScene(1920, 1080) {
        button(title, "Btn_Start", {540, 300}, {200, 80});
        button(hud, "Btn_Left", {0, 0}, {200, 200});
        button(hud, "Btn_Booster", {1080, 0}, {200, 200});
    }
    engine::SceneObject& title = box(canvas_object, "Panel_Title", {0, 0}, {1280, 720});
    // Made after the title, this box covers it completely, yet taps still reach Btn_Start: a plain
    // box does not catch the pointer.
    engine::SceneObject& hud = box(canvas_object, "Panel_HUD", {0, 0}, {1280, 720});
};

using ui_Automation = Screens;

}  // namespace

TEST_F(ui_Automation, ClickByPathGoesThroughTheRouting) {
    // The 1280x720 layout is scaled by 1.5: the button's centre (640, 340) lands on (960, 510).
    EXPECT_EQ(ui::control_screen_center(runtime, "Canvas/Panel_Title/Btn_Start"), Vec2(960, 510));
    EXPECT_TRUE(ui::click(runtime, "Canvas/Panel_Title/Btn_Start"));
    EXPECT_EQ(heard(), Heard{});  // nothing before the frame routes the events
    frame();
    EXPECT_EQ(heard(), (Heard{"Btn_Start:press", "Btn_Start:release", "Btn_Start:click"}));
}

TEST_F(ui_Automation, CoveredControlIsNotReachedByItsPath) {
    // A popup over the title screen takes the tap aimed at the start button.
    button(canvas_object, "Popup_Exit", {0, 0}, {1280, 720});
    ui::click(runtime, "Canvas/Panel_Title/Btn_Start");
    frame();
    EXPECT_EQ(heard(), (Heard{"Popup_Exit:press", "Popup_Exit:release", "Popup_Exit:click"}));
}

TEST_F(ui_Automation, PressAndReleaseHoldControlsWithSeparatePointers) {
    ui::press(runtime, "Canvas/Panel_HUD/Btn_Left", 1);
    ui::press(runtime, "Canvas/Panel_HUD/Btn_Booster", 2);
    frame();
    EXPECT_EQ(heard(), (Heard{"Btn_Left:press", "Btn_Booster:press"}));
    // Only pointer 1 lifts, so the booster held by pointer 2 must stay silent.
    ui::release(runtime, "Canvas/Panel_HUD/Btn_Left", 1);
    frame();
    EXPECT_EQ(heard(), (Heard{"Btn_Left:release", "Btn_Left:click"}));
    ui::release(runtime, "Canvas/Panel_HUD/Btn_Booster", 2);
    frame();
    EXPECT_EQ(heard(), (Heard{"Btn_Booster:release", "Btn_Booster:click"}));
}

TEST_F(ui_Automation, UnknownOrHiddenPathPushesNothing) {
    title.set_active(false);
    EXPECT_FALSE(ui::click(runtime, "Canvas/Panel_Title/Btn_Start"));
    EXPECT_FALSE(ui::press(runtime, "Canvas/Panel_Title/Btn_Nope"));
    EXPECT_FALSE(ui::control_screen_center(runtime, "Nowhere").has_value());
    // Read before any frame, while a wrongly pushed event would still be queued.
    EXPECT_TRUE(runtime.input().pointer_events().empty());
}
