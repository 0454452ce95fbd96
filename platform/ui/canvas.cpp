#include "ui/canvas.h"

#include <utility>

#include "engine/runtime.h"
#include "ui/pointer_router.h"
#include "ui/rect.h"

namespace ui {

using engine::Vec2;

namespace {

void collect(const engine::SceneObject& object, const RectLayout& layout, std::vector<CanvasItem>& items) {
    for (const engine::Transform* child : object.transform().children()) {
        engine::SceneObject& c = child->object();
        if (!c.active_self() || c.marked_for_destruction() || c.get<Canvas>()) continue;
        RectLayout child_layout = place_child(layout, c.get<Rect>(), c.transform());
        items.push_back({&c, child_layout});
        collect(c, child_layout, items);
    }
}

}  // namespace

float Canvas::scale_factor() const {
    float height = static_cast<float>(runtime().application().screen_height);
    return height > 0.0f && reference_size.y > 0.0f ? height / reference_size.y : 1.0f;
}

Vec2 Canvas::size() const {
    const engine::Application& app = runtime().application();
    return Vec2(static_cast<float>(app.screen_width), static_cast<float>(app.screen_height)) / scale_factor();
}

RectLayout Canvas::root_layout() const {
    RectLayout layout;
    layout.scale = Vec2(scale_factor());
    layout.size = size();
    layout.pivot = Vec2(0.5f);
    layout.pivot_position = layout.size * layout.scale * 0.5f;
    return layout;
}

std::vector<CanvasItem> Canvas::draw_list() const {
    std::vector<CanvasItem> items;
    draw_list(items);
    return items;
}

void Canvas::draw_list(std::vector<CanvasItem>& items) const {
    items.clear();
    if (!active_and_enabled() || object().marked_for_destruction()) return;
    RectLayout root = root_layout();
    items.push_back({&object(), root});
    collect(object(), root, items);
}

void Canvas::on_created() {
    // Screen controls need their pointer routing from the first canvas on.
    runtime().service<PointerRouter>();
}

std::vector<Canvas*> canvases_in_draw_order(const engine::Runtime& runtime) {
    std::vector<Canvas*> canvases;
    canvases_in_draw_order(runtime, canvases);
    return canvases;
}

void canvases_in_draw_order(const engine::Runtime& runtime, std::vector<Canvas*>& canvases) {
    runtime.find_components(canvases);
    // Insertion sort: stable like std::stable_sort, without its buffer, over a handful of canvases.
    for (std::size_t i = 1; i < canvases.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases[j]->sort_order < canvases[j - 1]->sort_order; --j)
            std::swap(canvases[j], canvases[j - 1]);
}

}  // namespace ui
