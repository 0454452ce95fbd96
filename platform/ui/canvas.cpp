#include "ui/canvas.h"

#include <algorithm>
#include <utility>

#include "engine/runtime.h"
#include "ui/pointer_router.h"
#include "ui/rect.h"

namespace ui {

using engine::Vec2;

namespace {

// A parent is appended before its children, so that they lie on top of it. A skipped object takes
// its whole subtree with it; a nested canvas is skipped because its own draw_list covers it.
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

ScreenRect Canvas::safe_rect() const {
    const engine::Application& app = runtime().application();
    const engine::SafeArea& safe = app.safe_area;
    ScreenRect rect;
    rect.min = Vec2(static_cast<float>(safe.left), static_cast<float>(safe.bottom));
    rect.max =
        Vec2(static_cast<float>(app.screen_width - safe.right), static_cast<float>(app.screen_height - safe.top));
    // A safe area larger than the screen leaves the whole screen rather than nothing.
    if (rect.max.x <= rect.min.x || rect.max.y <= rect.min.y)
        rect = {Vec2(0.0f), Vec2(static_cast<float>(app.screen_width), static_cast<float>(app.screen_height))};
    return rect;
}

float Canvas::scale_factor() const {
    const Vec2 safe = safe_rect().size();
    if (safe.x <= 0.0f || safe.y <= 0.0f || reference_size.x <= 0.0f || reference_size.y <= 0.0f) return 1.0f;
    // The whole reference fits: wide screens get more width, tall ones (4:3, 16:10) more height.
    return std::min(safe.y / reference_size.y, safe.x / reference_size.x);
}

Vec2 Canvas::size() const { return safe_rect().size() / scale_factor(); }

RectLayout Canvas::root_layout() const {
    RectLayout layout;
    layout.scale = Vec2(scale_factor());
    layout.size = size();
    layout.pivot = Vec2(0.5f);
    layout.pivot_position = safe_rect().center();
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

// The runtime's enabled canvases in creation order, kept as they are enabled and disabled so
// that finding them (every pointer event and every drawn frame) looks at no other component.
class CanvasRegistry {
public:
    // Inserts by serial, so a canvas that is disabled and enabled again returns to its place in
    // creation order instead of the end. Serials are unique, so the search lands on the canvas
    // itself if it is already listed, and adding it twice changes nothing.
    void add(Canvas& canvas) {
        auto at = std::lower_bound(canvases_.begin(), canvases_.end(), canvas.serial_,
                                   [](const Canvas* c, std::uint64_t serial) { return c->serial_ < serial; });
        if (at == canvases_.end() || *at != &canvas) canvases_.insert(at, &canvas);
    }
    void remove(Canvas& canvas) { std::erase(canvases_, &canvas); }
    std::uint64_t next_serial() { return ++serial_; }
    const std::vector<Canvas*>& canvases() const { return canvases_; }

private:
    std::vector<Canvas*> canvases_;
    std::uint64_t serial_ = 0;
};

void Canvas::on_created() {
    // Screen controls need their pointer routing from the first canvas on.
    runtime().service<PointerRouter>();
    // Has to be set before the canvas is added to the registry, which sorts by it.
    serial_ = runtime().service<CanvasRegistry>().next_serial();
}

void Canvas::on_enabled() { runtime().service<CanvasRegistry>().add(*this); }

void Canvas::on_disabled() { runtime().service<CanvasRegistry>().remove(*this); }

std::vector<Canvas*> canvases_in_draw_order(const engine::Runtime& runtime) {
    std::vector<Canvas*> canvases;
    canvases_in_draw_order(runtime, canvases);
    return canvases;
}

void canvases_in_draw_order(const engine::Runtime& runtime, std::vector<Canvas*>& canvases) {
    canvases.clear();
    // Without a registry the list stays empty. The registry gives creation order, and the sort
    // below moves a canvas only past strictly higher sort orders: A, B, C with orders 1, 0, 1 come
    // out as B, A, C.
    if (const auto* registry = runtime.find_service<CanvasRegistry>())
        for (Canvas* canvas : registry->canvases())
            if (canvas->active_and_enabled()) canvases.push_back(canvas);
    // Insertion sort: stable like std::stable_sort, without its buffer, over a handful of canvases.
    for (std::size_t i = 1; i < canvases.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases[j]->sort_order < canvases[j - 1]->sort_order; --j)
            std::swap(canvases[j], canvases[j - 1]);
}

}  // namespace ui
