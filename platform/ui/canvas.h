#pragma once
// A canvas: the root of a tree of screen controls. It covers the whole screen and lays out its
// tree in reference units: the reference height (720) always spans the screen's height, so the
// screen is (screen width / scale) units wide at scale (screen height / 720). Its tree is drawn
// and hit-tested in child order, later siblings on top; canvases with a higher sort order lie
// above those with a lower one. A canvas inside another canvas's tree is a canvas of its own.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "ui/layout.h"

namespace engine {
class Runtime;
}

namespace ui {

// One object of a canvas tree, with where it lies on screen.
struct CanvasItem {
    engine::SceneObject* object = nullptr;
    RectLayout layout;
};

class Canvas : public engine::Component {
public:
    engine::Vec2 reference_size{1280.0f, 720.0f};
    int sort_order = 0;

    // Screen pixels per canvas unit.
    float scale_factor() const;
    // The screen's size in canvas units.
    engine::Vec2 size() const;
    RectLayout root_layout() const;

    // The active objects of the tree, back to front (the canvas object first, then depth
    // first in child order); objects going away at the end of the frame are left out.
    std::vector<CanvasItem> draw_list() const;
    // The same into `items` (cleared first), reusing its storage.
    void draw_list(std::vector<CanvasItem>& items) const;

protected:
    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;

private:
    friend class CanvasRegistry;
    std::uint64_t serial_ = 0;  // creation order among the runtime's canvases
};

// The active canvases back to front: lower sort orders first, equal ones in creation order.
std::vector<Canvas*> canvases_in_draw_order(const engine::Runtime& runtime);
// The same into `canvases` (cleared first), reusing its storage.
void canvases_in_draw_order(const engine::Runtime& runtime, std::vector<Canvas*>& canvases);

}  // namespace ui
