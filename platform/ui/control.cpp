#include "ui/control.h"

#include "engine/runtime.h"
#include "ui/graphic.h"
#include "ui/pointer_router.h"

namespace ui {

void Control::set_interactable(bool interactable) {
    interactable_ = interactable;
    refresh_tint();
}

void Control::take_hold() {
    if (++holders_ == 1) {
        refresh_tint();
        pressed_changed(true);
    }
}

void Control::let_go() {
    if (holders_ == 0) return;
    if (--holders_ == 0) {
        refresh_tint();
        pressed_changed(false);
    }
}

void Control::refresh_tint() {
    Graphic* graphic = target_graphic ? target_graphic : get<Graphic>();
    if (!graphic) return;
    graphic->set_tint(!interactable_ ? tints.disabled : pressed() ? tints.pressed : tints.normal);
}

void Control::on_enabled() { refresh_tint(); }

void Control::on_disabled() { deactivated(); }

void Control::on_destroyed() {
    // The router forgets the control without calling it again: its handlers may point at
    // objects that are going away with it.
    if (PointerRouter* router = runtime().find_service<PointerRouter>()) router->forget(*this);
}

}  // namespace ui
