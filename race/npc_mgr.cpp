/*
 * Builds the pool of traffic cars at scene start and then hands out units that are not live. The
 * same cars are held in two views: Car_Create searches the groups by kind, while clearing the road
 * and the queries walk the flat lists. In both views an object and its Car_NPC share one index, so
 * the paired vectors must grow together.
 */
#include "race/npc_mgr.h"

#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "race/car_npc.h"

void NPC_MGR::on_start() {
    const engine::Vec3 parked(0.0f, -1000.0f, -1000.0f);
    // Missing templates get a group too, so Car_Model indexes the groups directly; a kind skipped
    // below keeps an empty group and Car_Create finds no unit in it.
    m_NPC_Group.assign(m_GO_Prefebs.size(), {});
    for (std::size_t k = 0; k < m_GO_Prefebs.size(); ++k) {
        if (!m_GO_Prefebs[k]) {
            engine::log::error("===>> missing: NPC_MGR: m_GO_Prefebs[{}]", k);
            continue;
        }
        for (int j = 0; j < NPC_Unit_Total; ++j) {
            engine::SceneObject* car = runtime().instantiate(*m_GO_Prefebs[k], parked);
            Car_NPC* npc = car ? car->get<Car_NPC>() : nullptr;
            if (!npc) {
                engine::log::error("===>> missing: NPC_MGR: Car_NPC on the template of kind {}", k);
                // No list holds this car yet, so it is destroyed here. The kind's other units
                // would come from the same template, hence the break.
                if (car) runtime().destroy(*car);
                break;
            }
            car->set_active(false);
            npc->m_NPC_Car_Index = static_cast<int>(k) * NPC_Unit_Total + j;
            m_NPC_Group[k].m_GO.push_back(car);
            m_NPC_Group[k].m_Car_NPC.push_back(npc);
            m_GO_List.push_back(car);
            m_Car_NPC_List.push_back(npc);
        }
    }
}

void NPC_MGR::Car_Create(float fPosX, float fPosZ, int Line, int Car_Model, int /*Car_Size*/, int Rate, int Delay_Min,
                         int Delay_Max) {
    if (runtime().service<Race_Session>().SUPER_RUSH_DELAY < 0.0f || NPC_Unit_Total <= 0) return;
    if (Car_Model < 0 || Car_Model >= static_cast<int>(m_NPC_Group.size())) {
        engine::log::error("===>> NPC_MGR: there is no traffic kind {}", Car_Model);
        return;
    }
    NPC_Group& group = m_NPC_Group[static_cast<std::size_t>(Car_Model)];
    for (std::size_t j = 0; j < group.m_Car_NPC.size(); ++j) {
        Car_NPC& npc = *group.m_Car_NPC[j];
        // Being free is judged by m_bLive, not by whether the object is active.
        if (npc.m_bLive) continue;
        group.m_GO[j]->set_active(true);
        npc.Respawn(engine::Vec3(fPosX, 0.0f, fPosZ), Line, Rate, Delay_Min, Delay_Max);
        if (Car_Model == TRUCK_MODEL) npc.Set_Backward();
        return;
    }
}

void NPC_MGR::Super_Rush() {
    for (std::size_t i = 0; i < m_GO_List.size(); ++i)
        if (m_GO_List[i]->active_self()) m_Car_NPC_List[i]->Race_Off();
}

bool NPC_MGR::IsNPC() const {
    for (const engine::SceneObject* car : m_GO_List)
        if (car->active_self()) return true;
    return false;
}

bool NPC_MGR::IsNPC_Truck() const {
    for (std::size_t i = 0; i < m_GO_List.size(); ++i)
        if (m_GO_List[i]->active_self() && !m_Car_NPC_List[i]->m_bForward) return true;
    return false;
}
