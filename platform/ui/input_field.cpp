/*
 * Holds the field's text within the character limit and copies it to the display after each
 * change. The pointer router owns the focus and calls insert() and erase_last() on the focused
 * field.
 */
#include "ui/input_field.h"

#include "engine/runtime.h"
#include "ui/pointer_router.h"
#include "ui/text.h"
#include "ui/utf8.h"

namespace ui {

void InputField::set_text(std::string_view text) {
    text_ = character_limit > 0 ? utf8::prefix(text, static_cast<std::size_t>(character_limit)) : text;
    refresh_display();
}

void InputField::focus() { runtime().service<PointerRouter>().focus(*this); }

void InputField::on_start() { refresh_display(); }

void InputField::pointer_down(const PointerInfo& /*pointer*/) { focus(); }

void InputField::insert(std::string_view typed) {
    std::string kept = utf8::printable(typed);
    if (character_limit > 0) {
        std::size_t used = utf8::length(text_);
        std::size_t limit = static_cast<std::size_t>(character_limit);
        // The unsigned subtraction would wrap for a text already over the limit, so that case adds
        // nothing. With a limit of 5 and 3 used, at most two characters go in.
        text_ += utf8::prefix(kept, used < limit ? limit - used : 0);
    } else {
        text_ += kept;
    }
    refresh_display();
}

void InputField::erase_last() {
    utf8::erase_last(text_);
    refresh_display();
}

void InputField::refresh_display() {
    if (text_display) text_display->text = text_;
}

}  // namespace ui
