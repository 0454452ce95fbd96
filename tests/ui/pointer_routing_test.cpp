#include <gtest/gtest.h>

#include "ui/image.h"
#include "ui/rect.h"
#include "ui/text.h"
#include "ui_scene.h"

using engine::Vec2;
using ui_test::Heard;
using ui_test::UiScene;

namespace {

// Two buttons side by side: A over (100..200, 100..150), B over (300..400, 100..150).
class TwoButtons : public testing::Test, public UiScene {
public:
    ui::Button& a = button(canvas_object, "A", {100, 100}, {100, 50});
    ui::Button& b = button(canvas_object, "B", {300, 100}, {100, 50});
    const Vec2 on_a{150, 125}, on_b{350, 125}, on_nothing{700, 500};
};

using ui_PointerRouting = TwoButtons;

}  // namespace

TEST_F(ui_PointerRouting, ClickIsDownAndUpOnTheSameButton) {
    down(0, on_a);
    up(0, on_a);
    frame();
    EXPECT_EQ(heard(), (Heard{"A:press", "A:release", "A:click"}));

    // Leaving the button and coming back before the pointer goes up is still a click.
    down(0, on_a);
    move(0, on_nothing);
    frame();
    move(0, on_a);
    up(0, on_a);
    frame();
    EXPECT_EQ(heard(), (Heard{"A:press", "A:release", "A:click"}));
}

TEST_F(ui_PointerRouting, DownOnOneAndUpOnAnotherIsNoClick) {
    down(0, on_a);
    frame();
    EXPECT_EQ(heard(), (Heard{"A:press"}));
    EXPECT_TRUE(a.pressed());
    up(0, on_b);
    frame();
    EXPECT_EQ(heard(), (Heard{"A:release"}));  // B hears nothing: it was not pressed
    EXPECT_FALSE(a.pressed());
    up(0, on_a);  // a stray up after the release
    frame();
    EXPECT_EQ(heard(), Heard{});
}

TEST_F(ui_PointerRouting, TwoPointersHoldTwoButtonsAtOnce) {
    down(0, on_a);  // steering thumb
    frame();
    down(1, on_b);  // booster thumb
    move(0, on_a + Vec2(5, 0));
    frame();
    EXPECT_EQ(heard(), (Heard{"A:press", "B:press"}));
    EXPECT_EQ(router().pressed_control(0), &a);
    EXPECT_EQ(router().pressed_control(1), &b);

    up(0, on_a);
    frame();
    EXPECT_EQ(heard(), (Heard{"A:release", "A:click"}));
    EXPECT_TRUE(b.pressed());
    up(1, on_nothing);
    frame();
    EXPECT_EQ(heard(), (Heard{"B:release"}));
}

TEST_F(ui_PointerRouting, ButtonStaysPressedUntilItsLastPointerLetsGo) {
    down(0, on_a);
    down(1, on_a);
    frame();
    up(0, on_a);
    frame();
    EXPECT_EQ(heard(), (Heard{"A:press", "A:click"}));
    EXPECT_TRUE(a.pressed());
    up(1, on_nothing);
    frame();
    EXPECT_EQ(heard(), (Heard{"A:release"}));
}

TEST_F(ui_PointerRouting, SecondDownWithoutAnUpLetsGoFirst) {
    down(0, on_a);
    down(0, on_b);
    up(0, on_b);
    frame();
    EXPECT_EQ(heard(), (Heard{"A:press", "A:release", "B:press", "B:release", "B:click"}));
}

TEST_F(ui_PointerRouting, TopmostControlWins) {
    // A later sibling covers an earlier one.
    button(canvas_object, "OverA", {150, 100}, {100, 50});
    // A child is drawn over its parent.
    ui::Button& parent = button(canvas_object, "Parent", {500, 100}, {200, 200});
    button(parent.object(), "Child", {0, 0}, {50, 50});
    // A canvas with a higher sort order covers B, though it was made earlier than the one below.
    engine::SceneObject& popup_canvas = runtime.create_object("Popup");
    popup_canvas.add<ui::Canvas>().sort_order = 1;
    button(popup_canvas, "Popup", {300, 100}, {50, 50});
    engine::SceneObject& later_canvas = runtime.create_object("Later");
    later_canvas.add<ui::Canvas>();
    button(later_canvas, "LaterOverB", {300, 100}, {100, 50});
    // Of two canvases with the same sort order, the later made is on top.
    button(later_canvas, "LaterOverParent", {600, 250}, {50, 50});

    struct Case {
        Vec2 point;
        const char* expected;
    };
    for (const Case& c :
         {Case{{120, 120}, "A"}, Case{{170, 120}, "OverA"}, Case{{510, 110}, "Child"}, Case{{600, 110}, "Parent"},
          Case{{320, 120}, "Popup"}, Case{{380, 120}, "LaterOverB"}, Case{{610, 260}, "LaterOverParent"}}) {
        SCOPED_TRACE(c.expected);
        down(0, c.point);
        up(0, c.point);
        frame();
        std::string name = c.expected;
        EXPECT_EQ(heard(), (Heard{name + ":press", name + ":release", name + ":click"}));
    }
}

TEST_F(ui_PointerRouting, OnlyRaycastGraphicsCatchThePointer) {
    // A label over A lets the pointer through; a text that is a raycast target blocks it.
    auto& label = box(canvas_object, "Label", {100, 100}, {100, 50});
    label.add<ui::Text>().text = "Start";
    down(0, on_a);
    up(0, on_a);
    frame();
    EXPECT_EQ(heard(), (Heard{"A:press", "A:release", "A:click"}));

    label.get<ui::Text>()->raycast_target = true;
    down(0, on_a);
    up(0, on_a);
    frame();
    EXPECT_EQ(heard(), Heard{});

    // A control with no raycast graphic of its own is out of reach.
    b.object().get<ui::Image>()->raycast_target = false;
    down(0, on_b);
    up(0, on_b);
    frame();
    EXPECT_EQ(heard(), Heard{});
}

TEST_F(ui_PointerRouting, PressOnAChildGraphicReachesTheButtonAbove) {
    auto& icon = panel(a.object(), "Icon", {10, 10}, {20, 20});
    down(0, {115, 115});  // on the icon
    up(0, {190, 140});    // on the button beside the icon: the same control
    frame();
    EXPECT_EQ(heard(), (Heard{"A:press", "A:release", "A:click"}));
    EXPECT_EQ(router().control_at({115, 115}), &a);
    EXPECT_EQ(router().graphic_at({115, 115}), icon.get<ui::Image>());
}

TEST_F(ui_PointerRouting, InactiveAndNonInteractableControlsGetNothing) {
    ui::Button& hidden = button(canvas_object, "Hidden", {100, 100}, {100, 50});
    hidden.object().set_active(false);
    ui::Button& over_b = button(canvas_object, "OverB", {300, 100}, {100, 50});
    over_b.set_interactable(false);

    down(0, on_a);  // a hidden control does not cover what lies below it
    up(0, on_a);
    down(0, on_b);  // a greyed-out one does, and takes nothing itself
    up(0, on_b);
    frame();
    EXPECT_EQ(heard(), (Heard{"A:press", "A:release", "A:click"}));

    // A disabled button component under an active image: the image still blocks.
    over_b.set_interactable(true);
    over_b.set_enabled(false);
    down(0, on_b);
    up(0, on_b);
    frame();
    EXPECT_EQ(heard(), Heard{});
}

TEST_F(ui_PointerRouting, PressedControlThatIsHiddenGetsItsRelease) {
    auto& group = box(canvas_object, "Panel", {0, 0}, {1280, 720});
    ui::Button& held = button(group, "Held", {600, 600}, {100, 50});
    down(0, {650, 625});
    frame();
    EXPECT_EQ(heard(), (Heard{"Held:press"}));

    group.set_active(false);  // the panel goes while the finger is still down
    frame();
    EXPECT_EQ(heard(), (Heard{"Held:release"}));
    EXPECT_FALSE(held.pressed());

    group.set_active(true);
    up(0, {650, 625});  // the finger that pressed it lifts: no click and no second release
    frame();
    EXPECT_EQ(heard(), Heard{});
}

TEST_F(ui_PointerRouting, PressedControlThatTurnsNonInteractableIsLetGo) {
    down(0, on_a);
    frame();
    a.set_interactable(false);
    frame();
    up(0, on_a);
    frame();
    EXPECT_EQ(heard(), (Heard{"A:press", "A:release"}));
}

TEST_F(ui_PointerRouting, ControlHiddenAndShownAgainWithinAFrameStaysPressed) {
    down(0, on_a);
    frame();
    a.object().set_active(false);  // e.g. every control panel hidden, then the chosen one shown
    a.object().set_active(true);
    frame();
    EXPECT_EQ(heard(), (Heard{"A:press"}));
    EXPECT_TRUE(a.pressed());
}

TEST_F(ui_PointerRouting, DestroyedControlIsForgottenWithoutCalls) {
    down(0, on_a);
    frame();
    heard();
    runtime.destroy(a.object());
    frame();
    up(0, on_a);
    frame();
    EXPECT_EQ(heard(), Heard{});
    EXPECT_EQ(router().pressed_control(0), nullptr);
}

TEST_F(ui_PointerRouting, LaterEventsOfAFrameSeeWhatEarlierHandlersChanged) {
    // A's click hides A and shows C in its place; the second tap of the same frame reaches C.
    ui::Button& c = button(canvas_object, "C", {100, 100}, {100, 50});
    c.object().set_active(false);
    a.on_click.add([&] {
        a.object().set_active(false);
        c.object().set_active(true);
    });
    down(0, on_a);
    up(0, on_a);
    down(0, on_a);
    up(0, on_a);
    frame();
    EXPECT_EQ(heard(), (Heard{"A:press", "A:release", "A:click", "C:press", "C:release", "C:click"}));
}

TEST_F(ui_PointerRouting, OverControlTellsWhetherAPointerIsOnABlockingGraphic) {
    panel(canvas_object, "Backdrop", {800, 0}, {200, 200});
    auto& caption = box(canvas_object, "Caption", {0, 600}, {200, 100});
    caption.add<ui::Text>();
    down(0, on_a);
    down(1, on_nothing);
    down(2, {900, 100});
    down(3, {100, 650});
    frame();
    EXPECT_TRUE(router().over_control(0));
    EXPECT_FALSE(router().over_control(1));
    EXPECT_TRUE(router().over_control(2));   // a panel's image blocks too
    EXPECT_FALSE(router().over_control(3));  // a plain text does not
    EXPECT_FALSE(router().over_control(7));  // never seen
    move(0, on_nothing);
    frame();
    EXPECT_FALSE(router().over_control(0));
}

TEST_F(ui_PointerRouting, EventsPushedDuringAFrameAreRoutedAtTheStartOfTheNext) {
    struct TapOnce : engine::Component {
        Vec2 point;
        bool done = false;
        void on_frame() override {
            if (done) return;
            done = true;
            runtime().input().push_pointer({0, engine::PointerEvent::Phase::Down, point});
            runtime().input().push_pointer({0, engine::PointerEvent::Phase::Up, point});
        }
    };
    runtime.create_object("Player").add<TapOnce>().point = on_b;
    frame();
    EXPECT_EQ(heard(), Heard{});
    frame();
    EXPECT_EQ(heard(), (Heard{"B:press", "B:release", "B:click"}));
    frame();
    EXPECT_EQ(heard(), Heard{});
}

TEST_F(ui_PointerRouting, StateShowsThroughTheTargetGraphicsTint) {
    const ui::Graphic& image = *a.object().get<ui::Image>();
    EXPECT_EQ(image.draw_color(), a.tints.normal);
    down(0, on_a);
    frame();
    EXPECT_EQ(image.tint(), a.tints.pressed);
    up(0, on_a);
    frame();
    EXPECT_EQ(image.tint(), a.tints.normal);

    auto& icon = panel(b.object(), "Icon", {0, 0}, {10, 10});
    b.target_graphic = icon.get<ui::Image>();
    icon.get<ui::Image>()->color = {1, 0, 0, 1};
    b.set_interactable(false);
    EXPECT_EQ(icon.get<ui::Image>()->draw_color(), engine::Vec4(0.78f, 0, 0, 0.5f));
}
