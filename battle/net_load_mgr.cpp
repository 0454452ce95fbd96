/*
 * Numbers the booster and fuel items of the stage once at start and later hides them by that
 * number. Collect keeps an item's place in its list equal to the number on its Item_Booster, so
 * Net_Get_Item can use the number directly as an index. Until on_start has run both lists are
 * empty and a request hides nothing.
 */
#include "battle/net_load_mgr.h"

#include "battle/net_car.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "race/ui_main.h"

void Net_Load_MGR::on_start() {
    m_UI_Main = m_Canvas ? m_Canvas->get<UI_Main>() : nullptr;
    if (!m_UI_Main) engine::log::warn("===>> [NET] missing: the battle HUD on m_Canvas");
    Collect("Item_Group_Booster", m_Item_Booster);
    Collect("Item_Group_Fuel", m_Item_Fuel);
}

void Net_Load_MGR::Collect(const char* Path, std::vector<engine::SceneObject*>& Items) {
    Items.clear();
    engine::SceneObject* stage = runtime().find("Stage");
    engine::Transform* group = stage ? stage->transform().find(Path) : nullptr;
    if (!group) {
        engine::log::warn("===>> [NET] missing: Stage/{}", Path);
        return;
    }
    for (engine::Transform* child : group->children()) {
        engine::SceneObject& item = child->object();
        Item_Booster* index = item.get<Item_Booster>();
        // Fuel items carry the same Item_Booster component; their numbers start again from 0.
        if (!index) index = &item.add<Item_Booster>();
        // The size before the push is the item's own index: 0 for the first child, 1 for the
        // second.
        index->m_Item_Index = static_cast<int>(Items.size());
        Items.push_back(&item);
    }
}

void Net_Load_MGR::Net_Start(engine::SceneObject& GO) {
    m_Car = &GO;
    m_Car_Ctr = GO.get<Net_Car>();
}

void Net_Load_MGR::Net_Get_Item(int Item_Type, int Item_Index) {
    std::vector<engine::SceneObject*>* items = Item_Type == ITEM_BOOSTER ? &m_Item_Booster
                                               : Item_Type == ITEM_FUEL  ? &m_Item_Fuel
                                                                         : nullptr;
    // With five items the numbers 0 to 4 pass; 5, -1 or an unknown type is ignored.
    if (!items || Item_Index < 0 || Item_Index >= static_cast<int>(items->size())) return;
    (*items)[static_cast<std::size_t>(Item_Index)]->set_active(false);
}
