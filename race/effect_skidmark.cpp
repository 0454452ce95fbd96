/*
 * Tyre marks are written as quads into one mesh that is allocated at start and used as a ring.
 * Skid_Lay only switches the strip on or off; the per-frame step extends it once the tyre has
 * moved far enough, while SkidMesh writes its mark at once. Both build corners with Edge_Point,
 * store them through Write_Quad and leave an edge in lastPostion, from which a running strip
 * carries on.
 */
#include "race/effect_skidmark.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/log.h"
#include "engine/render_data.h"
#include "engine/runtime.h"

namespace {

constexpr int VERTICES_PER_QUAD = 4;
constexpr int INDICES_PER_QUAD = 6;
constexpr std::array<std::uint32_t, INDICES_PER_QUAD> QUAD_TRIANGLES{0, 1, 2, 2, 3, 0};
constexpr std::array<engine::Vec2, VERTICES_PER_QUAD> QUAD_UVS{engine::Vec2(0.0f, 1.0f), engine::Vec2(1.0f, 1.0f),
                                                               engine::Vec2(1.0f, 0.0f), engine::Vec2(0.0f, 0.0f)};

}  // namespace

void Effect_SkidMark::on_start() {
    m_Marks = &runtime().create_object("Marks");
    m_Renderer = &m_Marks->add<engine::MeshRenderer>();
    m_Renderer->casts_shadow = false;
    if (SkidMaterial) m_Renderer->materials.push_back(SkidMaterial);

    // Every quad of the pool exists from the start, collapsed to a point until it is laid.
    m_Mesh = std::make_shared<engine::Mesh>();
    m_Mesh->name = "Marks";
    // At least one quad is kept, because Write_Quad takes its index modulo the pool size. The
    // clamped value goes back into m_Quad_Total so that the wrap matches the vertex array.
    const auto quads = static_cast<std::size_t>(std::max(m_Quad_Total, 1));
    m_Quad_Total = static_cast<int>(quads);
    m_Mesh->vertices.resize(quads * VERTICES_PER_QUAD);
    m_Mesh->indices.reserve(quads * INDICES_PER_QUAD);
    for (std::size_t q = 0; q < quads; ++q) {
        for (std::size_t v = 0; v < VERTICES_PER_QUAD; ++v)
            m_Mesh->vertices[q * VERTICES_PER_QUAD + v].uv = QUAD_UVS[v];
        for (std::uint32_t index : QUAD_TRIANGLES)
            m_Mesh->indices.push_back(static_cast<std::uint32_t>(q * VERTICES_PER_QUAD) + index);
    }
    m_Mesh->submeshes.emplace_back(0u, static_cast<std::uint32_t>(m_Mesh->indices.size()));
    m_Renderer->mesh = m_Mesh;
}

void Effect_SkidMark::SkidMesh() {
    if (!m_Mesh) return;
    const std::array<engine::Vec3, 4> corners{Edge_Point(-1.0f, 1.0f), Edge_Point(1.0f, 1.0f), Edge_Point(1.0f, 0.0f),
                                              Edge_Point(-1.0f, 0.0f)};
    Write_Quad(corners);
    lastPostion = {corners[2], corners[3]};
    Hit_Point = engine::Vec3(1.0f, 0.0f, 1.0f);
    engine::log::info("===>> SkidMesh ({}, {}, {}) ({}, {}, {}) ({}, {}, {}) ({}, {}, {})", corners[0].x, corners[0].y,
                      corners[0].z, corners[1].x, corners[1].y, corners[1].z, corners[2].x, corners[2].y, corners[2].z,
                      corners[3].x, corners[3].y, corners[3].z);
}

void Effect_SkidMark::Skid_Lay(bool bOn) {
    // Only a change from off to on sets the starting edge, so repeated calls with true do not
    // break a running strip.
    if (bOn && !m_bLaying) lastPostion = {Edge_Point(1.0f, 0.0f), Edge_Point(-1.0f, 0.0f)};
    m_bLaying = bOn;
}

void Effect_SkidMark::on_frame() {
    if (!m_bLaying || !m_Mesh) return;
    const engine::Vec3 right = Edge_Point(1.0f, 0.0f);
    const engine::Vec3 left = Edge_Point(-1.0f, 0.0f);
    const engine::Vec3 last_middle = (lastPostion[0] + lastPostion[1]) * 0.5f;
    // lastPostion stays as it is on a short move, so small steps add up: at 0.2 a frame the third
    // frame reaches 0.6 and lays one quad.
    if (glm::length((right + left) * 0.5f - last_middle) < STRIP_SEGMENT_MIN) return;
    // The strip's newest segment reaches from the edge laid last to where the tyre is now.
    Write_Quad({left, right, lastPostion[0], lastPostion[1]});
    lastPostion = {right, left};
}

void Effect_SkidMark::Write_Quad(const std::array<engine::Vec3, 4>& Corners) {
    // The corners run front left, front right, rear right, rear left, which turns the normal up
    // for a tyre driving forward. A quad without area takes the straight-up normal instead of
    // dividing by zero.
    engine::Vec3 normal = glm::cross(Corners[1] - Corners[0], Corners[3] - Corners[0]);
    const float length = glm::length(normal);
    normal = length > 0.0f ? normal / length : engine::Vec3(0.0f, 1.0f, 0.0f);
    const auto first = static_cast<std::size_t>(m_Quad_Index) * VERTICES_PER_QUAD;
    for (std::size_t v = 0; v < VERTICES_PER_QUAD; ++v) {
        engine::Vertex& vertex = m_Mesh->vertices[first + v];
        vertex.position = Corners[v];
        vertex.normal = normal;
    }
    m_Quad_Index = (m_Quad_Index + 1) % m_Quad_Total;
    ++m_Quad_Count;
    ++m_Mesh->revision;
}

engine::Vec3 Effect_SkidMark::Edge_Point(float fSide, float fLocal_Z) const {
    const engine::Transform& tf = transform();
    // The offset turns with the tyre, so the mark height is measured along the tyre's own y axis.
    return tf.position() + tf.rotation() * engine::Vec3(fSide * m_fHalf_Width, MARK_HEIGHT, fLocal_Z);
}
