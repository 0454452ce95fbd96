#pragma once
// Net_NPC_MGR: the battle's traffic on "Road": the traffic cars the stage placed under
// "Stage/NPC_Group", in child order. No pool, no spawning, no clearing for a super rush.
#include <array>

#include "race/npc_mgr.h"

class Net_Car;

class Net_NPC_MGR : public NPC_MGR {
public:
    // World x of the borders between lanes 0|1, 1|2 and 2|3.
    static constexpr std::array<float, 3> Line_Side{-2.45f, 0.0f, 2.45f};

    // Hands the local car to every traffic car.
    void Net_Start(engine::SceneObject& GO);
    void Super_Rush() override {}

protected:
    void on_start() override;
};
