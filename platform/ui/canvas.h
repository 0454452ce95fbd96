#pragma once
// A canvas: the root of a tree of screen controls. It covers the screen's safe area (the whole
// screen less what a notch or rounded corners take, Application::safe_area) and lays out its
// tree in reference units at the largest scale at which the whole reference (1280 × 720) fits:
// a wider screen is more units wide (2340 × 1080 is 1560 × 720 units), a taller one more units
// high (2048 × 1536 is 1280 × 960), so nothing is cut or stretched in any landscape shape. Its tree is drawn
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
    // The part of the screen the canvas covers, in pixels.
    ScreenRect safe_rect() const;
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
