/*
 * Turns a camera's transform and lens settings into left-handed view and projection matrices, and
 * sends a world point through both to get screen pixels.
 */
#include "engine/render_data.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/runtime.h"
#include "engine/scene_object.h"

namespace engine {

Mat4 Camera::view_matrix() const {
    const Transform& t = transform();
    Vec3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

float Camera::vertical_fov(float aspect) const {
    if (aspect <= 0.0f || aspect >= kDesignAspect) return field_of_view;
    const float half = glm::radians(field_of_view) * 0.5f;
    // Keeps the design's horizontal extent: 60 degrees at 4:3 gives tan 30° * 1.333 = 0.770, hence
    // about 75.2 degrees.
    return glm::degrees(2.0f * std::atan(std::tan(half) * kDesignAspect / aspect));
}

Mat4 Camera::projection_matrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(vertical_fov(aspect)), aspect, near_plane, far_plane);
}

Vec3 Camera::world_to_screen(Vec3 world) const {
    const Application& app = runtime().application();
    auto width = static_cast<float>(app.screen_width);
    auto height = static_cast<float>(app.screen_height);
    Vec4 view = view_matrix() * Vec4(world, 1.0f);
    Vec4 clip = projection_matrix(width / height) * view;
    // For this projection w is the view-space depth, so a point level with the camera would divide
    // by zero.
    if (clip.w == 0.0f) return {0.0f, 0.0f, 0.0f};
    Vec3 ndc = Vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * width, (ndc.y * 0.5f + 0.5f) * height, view.z};
}

}  // namespace engine
