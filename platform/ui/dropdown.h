#pragma once
// A dropdown: a list of options with one chosen. A click opens the list: an object named
// "Dropdown_List" at the top of the dropdown's canvas, with a button "Item_<i>" (its label a
// child "Text") per option, below the dropdown or above it when there is no room below. The
// list covers the whole canvas: a click on an item chooses it, a click anywhere else closes
// the list. Choosing sets the value, updates the caption and calls on_value_changed.
#include <string>
#include <vector>

#include "engine/math.h"
#include "ui/control.h"
#include "ui/handlers.h"

namespace engine {
class SceneObject;
}

namespace ui {

class Text;

class Dropdown : public Control {
public:
    static constexpr const char* kListName = "Dropdown_List";

    Text* caption = nullptr;  // shows the chosen option
    Handlers<int> on_value_changed;
    engine::Vec4 item_color{1.0f};
    engine::Vec4 item_text_color{0.0f, 0.0f, 0.0f, 1.0f};

    const std::vector<std::string>& options() const { return options_; }
    // Keeps the value inside the new list.
    void set_options(std::vector<std::string> options);
    int value() const { return value_; }
    // Clamped to the options; the handlers run when the value changes.
    void set_value(int value, Notify notify = Notify::Yes);
    // The chosen option's text, empty without options.
    std::string chosen_text() const;

    void show();
    void hide();
    bool is_open() const { return list_ != nullptr; }
    engine::SceneObject* list() const { return list_; }

protected:
    void on_start() override;
    void clicked(const PointerInfo& pointer) override;
    void deactivated() override;

private:
    void add_item(engine::SceneObject& list, int index, engine::Vec2 lower_left, engine::Vec2 size);
    void refresh_caption();

    std::vector<std::string> options_;
    int value_ = 0;
    engine::SceneObject* list_ = nullptr;
};

}  // namespace ui
