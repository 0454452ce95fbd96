/*
 * Lists the stage's traffic cars at start and later passes the local car to each of them. Both
 * lists grow together, so one index means the same car in both and equals its m_NPC_Car_Index.
 */
#include "battle/net_npc_mgr.h"

#include "battle/net_car.h"
#include "battle/net_npc.h"
#include "engine/log.h"
#include "engine/runtime.h"

void Net_NPC_MGR::on_start() {
    m_GO_List.clear();
    m_Car_NPC_List.clear();
    engine::SceneObject* stage = runtime().find("Stage");
    engine::Transform* group = stage ? stage->transform().find("NPC_Group") : nullptr;
    if (!group) {
        engine::log::warn("===>> [NET] missing: Stage/NPC_Group");
        return;
    }
    for (engine::Transform* child : group->children()) {
        auto* npc = child->object().get<Net_NPC>();
        if (!npc) {
            engine::log::warn("===>> [NET] missing: Net_NPC on {}", child->object().name());
            continue;
        }
        // Counted by list size, so a skipped child leaves no gap: if the second of three has no
        // Net_NPC, the third gets 1.
        npc->m_NPC_Car_Index = static_cast<int>(m_Car_NPC_List.size());
        m_GO_List.push_back(&child->object());
        m_Car_NPC_List.push_back(npc);
    }
}

void Net_NPC_MGR::Net_Start(engine::SceneObject& GO) {
    Net_Car* car = GO.get<Net_Car>();
    // The cast holds because on_start puts only Net_NPC objects in the list.
    for (Car_NPC* npc : m_Car_NPC_List) static_cast<Net_NPC*>(npc)->Net_Start(GO, car);
}
