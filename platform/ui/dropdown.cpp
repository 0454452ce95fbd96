/*
 * Keeps the chosen index inside the options and builds the open list from scene objects on demand.
 * A click runs show(), which adds one row per option through add_item(); a click on a row closes
 * the list and goes through set_value(), which clamps, updates the caption and then calls the
 * handlers. list_ is both the open state and the handle that hide() destroys.
 */
#include "ui/dropdown.h"

#include <algorithm>

#include "engine/runtime.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/rect.h"
#include "ui/text.h"

namespace ui {

using engine::Vec2;

void Dropdown::set_options(std::vector<std::string> options) {
    options_ = std::move(options);
    // Clamps the old index to the new options and calls the handlers if that moves it: index 4
    // becomes 2 when three options are left.
    set_value(value_);
    refresh_caption();
}

void Dropdown::set_value(int value, Notify notify) {
    value = options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    bool changed = value != value_;
    value_ = value;
    refresh_caption();
    if (changed && notify == Notify::Yes) on_value_changed.emit(value_);
}

std::string Dropdown::chosen_text() const {
    return options_.empty() ? std::string() : options_[static_cast<std::size_t>(value_)];
}

void Dropdown::show() {
    Canvas* canvas = object().get_in_parent<Canvas>();
    if (list_ || options_.empty() || !canvas || !active_and_enabled()) return;
    // The list is laid out in canvas units over the whole canvas, one dropdown-sized row per option.
    float scale = canvas->scale_factor();
    ScreenRect own = layout_of(object()).screen_rect();
    Vec2 row = own.size() / scale;
    float rows_height = row.y * static_cast<float>(options_.size());
    float top = own.min.y / scale;
    // Rows that would drop below the canvas go above instead. With 30-unit rows, five options and
    // a dropdown from 100 to 130, 100 - 150 is negative, so top becomes 280 and the rows fill 280
    // down to 130.
    if (top - rows_height < 0.0f) top = own.max.y / scale + rows_height;

    engine::SceneObject& list = runtime().create_object(kListName, &canvas->transform());
    list.add<Rect>().stretch();
    list.add<Image>().color = engine::Vec4(0.0f);  // invisible, catches the clicks beside the items
    list.add<Button>().on_click.add([this] { hide(); });
    for (int i = 0; i < static_cast<int>(options_.size()); ++i)
        add_item(list, i, Vec2(own.min.x / scale, top - row.y * static_cast<float>(i + 1)), row);
    list_ = &list;
}

void Dropdown::add_item(engine::SceneObject& list, int index, Vec2 lower_left, Vec2 size) {
    engine::SceneObject& item = runtime().create_object("Item_" + std::to_string(index), &list.transform());
    Rect& rect = item.add<Rect>();
    // With anchor and pivot both at the lower-left corner, the position is a plain offset from the
    // list's corner.
    rect.set_anchor(Vec2(0.0f));
    rect.pivot = Vec2(0.0f);
    rect.size_delta = size;
    rect.set_anchored_position(lower_left);
    item.add<Image>().color = item_color;
    item.add<Button>().on_click.add([this, index] {
        // Closed first, so the value handlers find is_open() false.
        hide();
        set_value(index);
    });

    engine::SceneObject& label = runtime().create_object("Text", &item.transform());
    label.add<Rect>().stretch();
    Text& text = label.add<Text>();
    text.text = options_[static_cast<std::size_t>(index)];
    text.alignment = TextAlign::MiddleLeft;
    text.color = item_text_color;
    if (caption) text.font_size = caption->font_size;
}

void Dropdown::hide() {
    if (!list_) return;
    runtime().destroy(*list_);
    list_ = nullptr;
}

void Dropdown::on_start() { refresh_caption(); }

void Dropdown::clicked(const PointerInfo& /*pointer*/) { show(); }

void Dropdown::deactivated() { hide(); }

void Dropdown::refresh_caption() {
    if (caption) caption->text = chosen_text();
}

}  // namespace ui
