#pragma once
// Walks the canvases as the canvas layer draws them, without allocating once warm: the active
// canvases back to front (lower sort order first, equal ones in creation order), and each one's
// tree depth first in child order, every active object with its layout and the rotation its
// own and its parents' transforms give it about their pivots (layouts leave rotation out).
#include <vector>

#include "engine/scene_object.h"
#include "render/affine2.h"
#include "ui/canvas.h"
#include "ui/layout.h"
#include "ui/rect.h"

namespace engine {
class Runtime;
}

namespace render {

// The angle about the screen's normal of a canvas object's local rotation, counter-clockwise.
float canvas_rotation(const engine::Transform& transform);

class CanvasWalker {
public:
    // The canvases to draw this frame, back to front.
    const std::vector<ui::Canvas*>& canvases(const engine::Runtime& runtime);

    // Calls visit(object, layout, to_screen) for the canvas object and every object of its tree.
    template <class Visit>
    void walk(const ui::Canvas& canvas, Visit&& visit) const {
        const ui::RectLayout root = canvas.root_layout();
        const Affine2 screen;
        visit(canvas.object(), root, screen);
        walk_children(canvas.object(), root, screen, visit);
    }

private:
    template <class Visit>
    static void walk_children(const engine::SceneObject& object, const ui::RectLayout& layout, const Affine2& to_screen,
                              Visit& visit) {
        for (const engine::Transform* child : object.transform().children()) {
            const engine::SceneObject& c = child->object();
            if (!c.active_self() || c.marked_for_destruction() || c.get<ui::Canvas>()) continue;
            const ui::RectLayout child_layout = ui::place_child(layout, c.get<ui::Rect>(), c.transform());
            const float angle = canvas_rotation(c.transform());
            const Affine2 child_screen =
                angle == 0.0f ? to_screen
                              : to_screen.after(Affine2::rotation_about(child_layout.pivot_position, angle));
            visit(c, child_layout, child_screen);
            walk_children(c, child_layout, child_screen, visit);
        }
    }

    std::vector<ui::Canvas*> canvases_;
};

}  // namespace render
