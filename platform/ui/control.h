#pragma once
// The base of every screen control (button, slider, dropdown, input field): it is pressed
// while at least one pointer holds it, answers only while active and interactable, and shows
// its state through a tint on its target graphic. The pointer router drives it.
#include "engine/component.h"
#include "engine/math.h"

namespace ui {

class Graphic;

// Whether a programmatic change of a control's value calls its value handlers.
enum class Notify { Yes, No };

struct PointerInfo {
    int id = 0;
    engine::Vec2 position{0.0f};
};

struct ControlTints {
    engine::Vec4 normal{1.0f};
    engine::Vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    engine::Vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Control : public engine::Component {
public:
    // The graphic tinted by the control's state; none: the graphic on the control's own object.
    Graphic* target_graphic = nullptr;
    ControlTints tints;

    bool interactable() const { return interactable_; }
    // A control that stops being interactable while pressed is let go at the next routing.
    void set_interactable(bool interactable);

    bool pressed() const { return holders_ > 0; }
    // Active, enabled and interactable: the control takes pointer input.
    bool responsive() const { return interactable_ && active_and_enabled(); }

protected:
    // Pointer input, called by the router on a responsive control.
    virtual void pointer_down(const PointerInfo& /*pointer*/) {}
    virtual void pointer_drag(const PointerInfo& /*pointer*/) {}
    // The first pointer took hold (true) or the last one let go (false), for whatever reason.
    virtual void pressed_changed(bool /*pressed*/) {}
    // A pointer that went down on the control came up on it.
    virtual void clicked(const PointerInfo& /*pointer*/) {}
    // The control stopped being active (disabled, its object or a parent hidden, or destroyed).
    virtual void deactivated() {}

    void on_enabled() final;
    void on_disabled() final;
    void on_destroyed() final;

private:
    friend class PointerRouter;
    void take_hold();
    void let_go();
    void refresh_tint();

    bool interactable_ = true;
    int holders_ = 0;
};

}  // namespace ui
