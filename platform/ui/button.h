#pragma once
// A button. It is pressed while a pointer that went down on it stays down (on_press when the
// first pointer takes hold, on_release when the last lets go: on coming up anywhere, or when
// the button stops being active or interactable). A click is a pointer going down and coming
// up on the same button; on_click follows the release.
#include "ui/control.h"
#include "ui/handlers.h"

namespace ui {

class Button : public Control {
public:
    Handlers<> on_click;
    Handlers<> on_press;
    Handlers<> on_release;

protected:
    void pressed_changed(bool pressed) override;
    void clicked(const PointerInfo& pointer) override;
};

}  // namespace ui
