/*
 * Each frame this compares the z of the two cars and, while the own car is ahead, moves a marker
 * across the screen and writes the gap into its text. Net_Player fills in and clears the two car
 * pointers, so a frame does nothing until both are set. The opponent's position is sampled from
 * its pose buffer at network time, with its transform as the fallback.
 */
#include "battle/net_distance.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/render_data.h"
#include "engine/runtime.h"
#include "net/net_service.h"
#include "net/synced_transform.h"
#include "ui/rect.h"
#include "ui/text.h"

namespace {}

void Net_Distance::on_start() {
    engine::Transform* marker = transform().child(0);
    m_R = marker ? &marker->object() : nullptr;
    engine::Transform* text = marker ? marker->child(2) : nullptr;
    m_T = text ? text->object().get<ui::Text>() : nullptr;
    m_Marker_Rect = m_R ? m_R->get<ui::Rect>() : nullptr;
    if (!m_R || !m_T) engine::log::warn("===>> [NET] missing: the gap marker (child 0) or its text (its child 2)");
    if (m_R) m_R->set_active(false);
    if (engine::SceneObject* camera = runtime().find("Main Camera")) m_Camera = camera->get<engine::Camera>();
}

engine::Vec3 Net_Distance::Other_Position_Now() const {
    const auto* synced = m_GO_Other->get<net::SyncedTransform>();
    const auto* service = runtime().find_service<net::NetService>();
    if (synced && service) {
        // An empty buffer answers with Kind::Empty, whose position means nothing, so the transform
        // is used then.
        const net::Pose now = synced->buffer().sample(service->network_time());
        if (now.kind != net::Pose::Kind::Empty) return now.position;
    }
    return m_GO_Other->transform().position();
}

void Net_Distance::on_frame() {
    if (!m_GO_My || !m_GO_Other || !m_R) return;
    m_V = m_GO_My->transform().position();
    m_V2 = Other_Position_Now();
    // A tie counts as not leading, so the gap written further down is above zero before rounding.
    if (m_V.z <= m_V2.z) {
        if (m_R->active_self()) m_R->set_active(false);
        return;
    }
    if (!m_R->active_self()) m_R->set_active(true);
    const engine::Camera* camera = m_Camera;
    const engine::Application& app = runtime().application();
    if (camera && m_Marker_Rect) {
        const engine::Vec3 screen = camera->world_to_screen(engine::Vec3(m_V2.x, 0.0f, m_V.z));
        // An opponent outside the view pins the marker to the screen edge: x -40 becomes 0.
        const float x = std::clamp(screen.x, 0.0f, static_cast<float>(app.screen_width));
        // Across at the car's screen x, on its own row.
        m_Marker_Rect->set_screen_position(engine::Vec2(x, 0.0f));
        // Keeps the x just worked out and puts only the row back to 0.
        m_Marker_Rect->set_anchored_position(engine::Vec2(m_Marker_Rect->anchored_position().x, 0.0f));
    }
    if (m_T) {
        m_T->text.clear();
        // The minus is literal text: own z 112.3 and opponent z 100.0 give "-12.3M".
        fmt::format_to(std::back_inserter(m_T->text), "-{:.1f}M", m_V.z - m_V2.z);
    }
}
