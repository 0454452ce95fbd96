#pragma once
// Net_Load_MGR: the battle's road manager on "Road". The battle road is laid out in the stage,
// so it builds, spawns and drops nothing: it only knows the items the stage placed (children of
// "Stage/Item_Group_Booster" and "Stage/Item_Group_Fuel", numbered in child order) and hides
// one when a car takes it.
#include <vector>

#include "engine/component.h"

namespace engine {
class SceneObject;
}
class Net_Car;
class UI_Main;

// On every placed battle item: its number in its group.
class Item_Booster : public engine::Component {
public:
    int m_Item_Index = 0;
};

class Net_Load_MGR : public engine::Component {
public:
    static constexpr int ITEM_BOOSTER = 0;
    static constexpr int ITEM_FUEL = 1;

    engine::SceneObject* m_Canvas = nullptr;  // scene value: the HUD canvas
    engine::SceneObject* m_Car = nullptr;     // the local car
    Net_Car* m_Car_Ctr = nullptr;
    UI_Main* m_UI_Main = nullptr;
    std::vector<engine::SceneObject*> m_Item_Booster;
    std::vector<engine::SceneObject*> m_Item_Fuel;

    void Net_Start(engine::SceneObject& GO);
    // Hides booster item Item_Index (type 0) or fuel item Item_Index (type 1).
    void Net_Get_Item(int Item_Type, int Item_Index);

protected:
    void on_start() override;

private:
    void Collect(const char* Path, std::vector<engine::SceneObject*>& Items);
};
