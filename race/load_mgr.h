#pragma once
// Load_MGR: the road builder on the scene object "Road". As the player's car moves along +z it
// recycles a small pool of road blocks ahead of it, spawns traffic rows from the tables
// "NPC_Unit_Info" and "NPC_Spawn_Info" through the traffic pool, drives the oncoming-truck
// warning, and drops booster, fuel and super-rush items. Every object is made when it starts.
#include <array>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/random.h"
#include "race/npc_mgr.h"

namespace engine {
class Runtime;
class SceneObject;
class Transform;
struct Template;
}  // namespace engine

namespace anim {
class Animation;
}

class Car_Ctr;
class UI_Main;

// One row of "NPC_Unit_Info".
struct NPC_UNIT_INFO {
    int Model = 0;        // traffic-car kind; 7 is the oncoming truck
    float fSpeed = 0.0f;  // stored only
    int Line_Change = 0;  // 0 never, 1 weaving with hazard lights, N >= 2 after N idle seconds
};

// One row of "NPC_Spawn_Info".
struct NPC_SPAWN_INFO {
    int Distance = 0;  // from the previous row's spawn distance
    // Per lane slot: negative no car, 0 an oncoming truck, k >= 1 a car of unit row k.
    std::array<int, NPC_MGR::LINE_TOTAL> Line{-1, -1, -1, -1};
};

struct Road_Block_Info {
    std::vector<engine::SceneObject*> m_Road_List;
    int Road_Index = 0;
};

class Load_MGR : public engine::Component {
public:
    static constexpr int LOOP_ROWS = 34;  // the last rows of the spawn table repeat forever

    // --- scene values ---
    std::vector<const engine::Template*> m_GO_Road_Sample;  // one block template per type, in switching order
    engine::SceneObject* m_Canvas = nullptr;

    // --- road blocks ---
    std::vector<Road_Block_Info> m_Road_Block_Info;
    int m_Road_Block_Total = 5;
    int m_Road_Block_Type = 0;
    int m_Road_Block_Loop_Index = 0;
    int m_Road_View_Total = 5;
    int m_Road_Count = 0;
    float m_fRoad_Pos_Z = 0.0f;
    float m_fRoad_Length = 50.0f;
    float m_fRoad_Target_Length = 50.0f;

    // --- traffic rows ---
    std::vector<NPC_UNIT_INFO> m_NPC_Unit_Info;
    std::vector<NPC_SPAWN_INFO> m_NPC_Spawn_Info;
    int m_Spawn_Distance_Index = 0;
    float m_fNPC_On_Distance = 0.0f;
    std::array<int, NPC_MGR::LINE_TOTAL> m_Line_Random{0, 1, 2, 3};

    // --- truck warning ---
    int m_CHK_Truck_Alarm = 0;
    float m_Truck_Alarm_Z = 0.0f;
    std::array<int, NPC_MGR::LINE_TOTAL> m_CHK_Trucl_Alarm_Line{};
    std::vector<engine::SceneObject*> m_GO_Truck_Alarm_Load;  // marker k belongs to lane k
    engine::Transform* m_TF_UI_Truck_Alarm = nullptr;

    // --- items ---
    std::vector<engine::SceneObject*> m_Item_Booster;
    std::vector<engine::SceneObject*> m_Item_Fuel;
    int m_Item_Booster_Max = 3;
    int m_Item_Fuel_Max = 3;
    float m_fItem_Booster_Half_Size = 4.0f;
    float m_fItem_Fuel_Half_Size = 4.0f;
    float m_fItem_SuperRush_Half_Size = 4.0f;
    engine::SceneObject* m_Item_SuperRush = nullptr;
    int m_Item_Drop_Index = 999;
    int m_Item_Drop_Sector = 0;
    float m_fItem_Drop_PosZ = 0.0f;
    float m_fItem_Drop_Delta = 0.0f;

    // --- found when it starts ---
    NPC_MGR* m_NPC_MGR = nullptr;
    engine::SceneObject* m_Car = nullptr;
    Car_Ctr* m_Car_Ctr = nullptr;
    UI_Main* m_UI_Main = nullptr;

    void Read_NPC_Unit_Info(std::string file);
    void Read_NPC_Spawn_Info(std::string file);
    void Road_Add(int Road_View_Total);
    void Booster_Add();
    void Fuel_Add();
    void Item_Booster_Respawn(float fPosX, float fPosZ);
    void Item_Fuel_Respawn(float fPosX, float fPosZ);
    void SuperRush_Add(float fPos);
    void Truck_Reset();

    // The player's car, as the race camera made it (nullptr before that).
    static engine::SceneObject* Player_Car(const engine::Runtime& Runtime);

protected:
    void on_start() override;
    void on_frame() override;

private:
    float Car_Z() const;
    void Create_Road_Blocks();
    void Find_Truck_Alarm();
    int Stage_Loop() const;
    void Shuffle_Lines();
    void Update_Truck_Alarm();
    // Shows the warning and creates the pending trucks, one per flagged lane slot.
    void Show_Truck_Alarm();
    anim::Animation* Truck_Alarm_Animation() const;
    void Clear_Truck_Lines();
    void Spawn_Row();
    // The draws of the row about to spawn. On the daily road each row draws from its own
    // generator, seeded by the day and the row's number (its lanes shuffled afresh from it), so
    // every player meets the same traffic however fast they get there; elsewhere the runtime's.
    engine::Random& Row_Random();
    void Create_Items();
    void Recycle_Missed(std::vector<engine::SceneObject*>& Items, void (Load_MGR::*Add)());
    // The z of the next drop slot; moves to the next sector when this one's slots are used up.
    float Next_Drop_Z();
    void Hide_Truck_Warning();
    void Hide_Truck_Markers();

    int m_Rows_Spawned = 0;
    engine::Random m_Daily_Row_Random;
};
