#pragma once
// A small race stage for the road and traffic tests: the managers of the first scene, the real
// race camera (which makes the player car from a stand-in template and adds Car_Ctr to it), a
// "Road" object with Load_MGR and NPC_MGR, stand-in road blocks, items and traffic of the eight
// kinds, the truck lane markers and a canvas holding "UI_Truck_Alarm". The player car stays
// parked (its race never starts), so a test moves it along the road by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_mgr.h"
#include "engine/runtime.h"
#include "race/car_npc.h"
#include "race/load_mgr.h"
#include "race/npc_mgr.h"
#include "race_test_base.h"

namespace road_test {

struct Road_Options {
    // Texts of the two tables; empty: the tables the game ships.
    std::string Unit_Table;
    std::string Spawn_Table;
    int Drop_Total = 4;
    int Station_Distance = 1000;
    int Station_Increase = 100;
    int Stage_Loop = 30;
    std::uint64_t Seed = 7;
};

// A spawn table with one all-empty row very far away: no traffic unless a test makes it.
inline const std::string Quiet_Spawn_Table = "Name\tDistance\tL0\tL1\tL2\tL3\nQuiet\t100000\t-1\t-1\t-1\t-1\n";
// Units 0 (truck), 1 plain car of kind 1, 2 weaving car of kind 2, 3 lane changer of kind 3.
inline const std::string Small_Unit_Table =
    "Name\tModel\tSpeed\tLine_Change\nTruck\t7\t30\t0\nPlain\t1\t10\t0\nWeaver\t2\t10\t1\nChanger\t3\t10\t3\n";

class Road_Stage : public race_test::Race_Test_Base {
public:
    explicit Road_Stage(const Road_Options& options = {});

    Game_MGR& game() { return *Game_MGR::Instance; }
    Load_MGR& load() { return *m_Load; }
    NPC_MGR& npc() { return *m_NPC; }
    engine::SceneObject& car() { return *m_Car; }

    // Parks the player car at z, off the road so that no traffic touches it.
    void Set_Car_Z(float z);
    // Frames of one physics step each (0.02 s).
    void Frames(int count = 1);
    // Frames until the time has passed.
    void Seconds(float seconds);
    // The player car comes along the road at this speed, as it does in a race (traffic drives
    // faster the nearer the player is).
    void Drive(float speed, float seconds);

    // The active traffic cars, in pool order.
    std::vector<Car_NPC*> Active_Cars() const;
    int Active_Of_Kind(int kind) const;
    engine::SceneObject& Truck_Warning();  // "UI_Truck_Alarm"
    engine::SceneObject& Marker(int lane);

    static constexpr float Car_Parked_X = 20.0f;

private:
    Load_MGR* m_Load = nullptr;
    NPC_MGR* m_NPC = nullptr;
    engine::SceneObject* m_Car = nullptr;
    engine::SceneObject* m_Canvas = nullptr;
    engine::SceneObject* m_Markers = nullptr;
};

// Drives one traffic car by hand: made live at (x, 0, z) in lane `line`.
Car_NPC& Place_Car(Road_Stage& stage, int kind, int line, float z, int rate = 0, int delay = 0);

}  // namespace road_test
