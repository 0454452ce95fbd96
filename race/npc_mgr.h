#pragma once
// NPC_MGR: the traffic pool on the scene object "Road". When it starts it makes
// NPC_Unit_Total cars of every kind (one template per kind, kind 7 the oncoming truck);
// the spawner takes free cars from it, nothing is created during the race.
#include <array>
#include <vector>

#include "engine/component.h"

namespace engine {
class SceneObject;
struct Template;
}  // namespace engine

class Car_NPC;

struct NPC_Group {
    std::vector<engine::SceneObject*> m_GO;
    std::vector<Car_NPC*> m_Car_NPC;
};

class NPC_MGR : public engine::Component {
public:
    // World x of the lane centres, lane 0 leftmost; the lane count is its size.
    static constexpr std::array<float, 4> Line_Pos{-3.55f, -1.26f, 1.26f, 3.55f};
    static constexpr int LINE_TOTAL = static_cast<int>(Line_Pos.size());
    static constexpr int TRUCK_MODEL = 7;  // the kind that drives towards -z

    // Scene value: one car template per kind, index = the unit table's Model.
    std::vector<const engine::Template*> m_GO_Prefebs;
    int NPC_Unit_Total = 6;  // cars per kind

    std::vector<NPC_Group> m_NPC_Group;
    // Kind k, unit j at k × NPC_Unit_Total + j.
    std::vector<engine::SceneObject*> m_GO_List;
    std::vector<Car_NPC*> m_Car_NPC_List;

    const std::vector<engine::SceneObject*>& GO_Car_List() const { return m_GO_List; }
    const std::vector<Car_NPC*>& NPC_Car_List() const { return m_Car_NPC_List; }

    // Starts a free (not live) car of kind Car_Model at (fPosX, 0, fPosZ) in lane Line.
    // Car_Size is not used. Nothing happens during a super rush or when every car of the kind is live.
    void Car_Create(float fPosX, float fPosZ, int Line, int Car_Model, int Car_Size, int Rate, int Delay_Min,
                    int Delay_Max);
    // Clears the road when a super rush starts.
    virtual void Super_Rush();
    bool IsNPC() const;        // any pooled car active
    bool IsNPC_Truck() const;  // any active car driving backwards
    void Race_Start() {}

protected:
    void on_start() override;
};
