/*
 * Supplies the walker's canvas list, refilled in a reused vector on each call, and the rotation
 * angle of a transform.
 */
#include "render/canvas_walk.h"

#include <cmath>

namespace render {

float canvas_rotation(const engine::Transform& transform) {
    const engine::Quat q = transform.local_rotation();
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) return 0.0f;
    // The angle is read from where the rotation takes the x axis: (0, 1, 0) gives a quarter turn,
    // about 1.57.
    const engine::Vec3 x_axis = q * engine::Vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x_axis.y, x_axis.x);
}

const std::vector<ui::Canvas*>& CanvasWalker::canvases(const engine::Runtime& runtime) {
    ui::canvases_in_draw_order(runtime, canvases_);
    return canvases_;
}

}  // namespace render
