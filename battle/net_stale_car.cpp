/*
 * Watches the age of the newest pose in the car's stream and switches the copy between solid and
 * see-through when that age crosses a limit. on_start gathers the colliders and renderers once,
 * on_frame decides, and Set_Stale applies the change to those lists.
 */
#include "battle/net_stale_car.h"

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "net/net_service.h"
#include "net/synced_transform.h"
#include "physics/box_collider.h"

void Net_Stale_Car::on_start() {
    m_Synced = get<net::SyncedTransform>();
    m_Net = runtime().find_service<net::NetService>();
    m_Colliders = object().get_all_in_children<physics::BoxCollider>(true);
    for (engine::MeshRenderer* renderer : object().get_all_in_children<engine::MeshRenderer>(true))
        m_Looks.push_back({renderer, {}});
}

void Net_Stale_Car::on_frame() {
    if (!m_Synced || !m_Net) return;
    const auto& buffer = m_Synced->buffer();
    // Before the first pose the copy stands on the grid where it was made: that is not stale.
    if (buffer.empty()) return;
    // The show delay is added to the limit, so a pose stamped 10.0 makes the car stale only once
    // network time passes 10.5 plus that delay.
    const bool stale = m_Net->network_time() - buffer.newest().time > STALE_AFTER + net::SyncedTransform::kShowDelay;
    // Set_Stale must run only on a change: a second call with true would save the faded materials
    // as the fresh ones.
    if (stale != m_bStale) Set_Stale(stale);
}

void Net_Stale_Car::Set_Stale(bool Stale) {
    m_bStale = Stale;
    engine::log::info("===>> [NET] the opponent's car is {}", Stale ? "stale: no longer solid" : "streaming again");
    for (physics::BoxCollider* collider : m_Colliders) collider->set_enabled(!Stale);
    for (Look& look : m_Looks) {
        if (!Stale) {
            look.renderer->materials = std::move(look.fresh);
            continue;
        }
        look.fresh = look.renderer->materials;
        std::vector<std::shared_ptr<const engine::Material>> faded;
        for (const auto& material : look.fresh) {
            // The originals are const and may be shared with other renderers, so a copy is faded;
            // an empty material slot gets a default material to keep the slot count.
            auto copy = std::make_shared<engine::Material>(material ? *material : engine::Material{});
            // Scales the material's own alpha: 1.0 becomes 0.35 and 0.5 becomes 0.175.
            copy->color.a *= STALE_ALPHA;
            copy->transparent = true;
            faded.push_back(std::move(copy));
        }
        look.renderer->materials = std::move(faded);
    }
}
