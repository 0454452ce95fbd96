#pragma once
// A one-line text entry. A pointer pressed on it gives it the focus; typed text reaches the
// focused field through the pointer router (type_text, erase_text, submit_text). Editing ends,
// with on_end_edit, on submit, when a pointer goes down anywhere else, when another field
// takes the focus, or when the field stops being active or interactable.
#include <string>
#include <string_view>

#include "ui/control.h"
#include "ui/handlers.h"

namespace ui {

class Text;

class InputField : public Control {
public:
    Text* text_display = nullptr;  // shows the text
    int character_limit = 0;       // characters, 0: no limit
    Handlers<const std::string&> on_end_edit;

    const std::string& text() const { return text_; }
    // Cut to the character limit; does not end editing.
    void set_text(std::string_view text);
    bool focused() const { return focused_; }
    // Takes the focus as a press would.
    void focus();

protected:
    void on_start() override;
    void pointer_down(const PointerInfo& pointer) override;

private:
    friend class PointerRouter;
    void insert(std::string_view typed);
    void erase_last();
    void refresh_display();

    std::string text_;
    bool focused_ = false;
};

}  // namespace ui
