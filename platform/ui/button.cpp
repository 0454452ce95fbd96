/*
 * Passes the control's press and click notifications on to handlers.
 */
#include "ui/button.h"

namespace ui {

void Button::pressed_changed(bool pressed) { (pressed ? on_press : on_release).emit(); }

void Button::clicked(const PointerInfo& /*pointer*/) { on_click.emit(); }

}  // namespace ui
