// Load_MGR: the booster, fuel and super-rush items. Booster and fuel share one sequence of drop
// slots: each sector is cut into m_Itme_Drop_Total + 1 equal parts and the slots are the inner
// division points, used in turn whichever kind comes next.
#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "race/load_mgr.h"

namespace {

constexpr float Item_Parked_Z = -1000.0f;
constexpr float Missed_Behind = 10.0f;      // an item this far behind the car is dropped again ahead
constexpr float SuperRush_Spread = 250.0f;  // around the middle of the sector

}  // namespace

void Load_MGR::Create_Items() {
    auto make = [this](const char* path) -> engine::SceneObject* {
        const engine::Template* tmpl = runtime().resources().find_template(path);
        if (!tmpl) {
            engine::log::error("===>> missing: Load_MGR: template {}", path);
            return nullptr;
        }
        engine::SceneObject* item =
            runtime().instantiate(*tmpl, engine::Vec3(0.0f, 0.0f, Item_Parked_Z), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (item) item->set_active(false);
        return item;
    };
    m_Item_SuperRush = make("Prefabs/UI/Item_Rush");
    for (int i = 0; i < m_Item_Booster_Max; ++i)
        if (engine::SceneObject* item = make("Prefabs/UI/Item_Booster")) m_Item_Booster.push_back(item);
    for (int i = 0; i < m_Item_Fuel_Max; ++i)
        if (engine::SceneObject* item = make("Prefabs/UI/Item_Fuel")) m_Item_Fuel.push_back(item);
}

float Load_MGR::Next_Drop_Z() {
    const Game_MGR* game = Game_MGR::Instance;
    const int total = game ? game->m_Itme_Drop_Total : 0;
    if (m_Item_Drop_Index >= total) {
        const int sector = ++m_Item_Drop_Sector;
        m_Item_Drop_Index = 0;
        m_fItem_Drop_Delta = game ? game->Get_Sector_Distande(sector) / static_cast<float>(total + 1) : 0.0f;
        m_fItem_Drop_PosZ = (game ? game->Get_Sector_Start_Pos(sector) : 0.0f) + m_fItem_Drop_Delta;
    }
    // The slot is used up even when no item of the pool is free for it.
    return m_fItem_Drop_PosZ + m_fItem_Drop_Delta * static_cast<float>(m_Item_Drop_Index++);
}

void Load_MGR::Booster_Add() {
    const float x = runtime().random().range(-m_fItem_Booster_Half_Size, m_fItem_Booster_Half_Size);
    Item_Booster_Respawn(x, Next_Drop_Z());
}

void Load_MGR::Fuel_Add() {
    const float x = runtime().random().range(-m_fItem_Fuel_Half_Size, m_fItem_Fuel_Half_Size);
    Item_Fuel_Respawn(x, Next_Drop_Z());
}

namespace {

// The first inactive item of the pool goes to (fPosX, 0, fPosZ); none when all are out.
void Respawn_First_Free(const std::vector<engine::SceneObject*>& Items, float fPosX, float fPosZ) {
    for (engine::SceneObject* item : Items) {
        if (item->active_self()) continue;
        item->set_active(true);
        item->transform().set_position(engine::Vec3(fPosX, 0.0f, fPosZ));
        return;
    }
}

}  // namespace

void Load_MGR::Item_Booster_Respawn(float fPosX, float fPosZ) { Respawn_First_Free(m_Item_Booster, fPosX, fPosZ); }

void Load_MGR::Item_Fuel_Respawn(float fPosX, float fPosZ) { Respawn_First_Free(m_Item_Fuel, fPosX, fPosZ); }

void Load_MGR::Recycle_Missed(std::vector<engine::SceneObject*>& Items, void (Load_MGR::*Add)()) {
    const float limit = Car_Z() - Missed_Behind;
    for (engine::SceneObject* item : Items) {
        if (!item->active_self() || item->transform().position().z >= limit) continue;
        item->set_active(false);
        (this->*Add)();
    }
}

void Load_MGR::SuperRush_Add(float fPos) {
    if (runtime().random().range(0, 2) != 0 || !m_Item_SuperRush) return;
    const float x = runtime().random().range(-m_fItem_SuperRush_Half_Size, m_fItem_SuperRush_Half_Size);
    const float z = runtime().random().range(fPos - SuperRush_Spread, fPos + SuperRush_Spread);
    m_Item_SuperRush->set_active(true);
    m_Item_SuperRush->transform().set_position(engine::Vec3(x, 0.0f, z));
}
