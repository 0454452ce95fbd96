#pragma once
// Net_Player: on every networked car, on both clients. When the car starts in the battle stage
// it adds the car controller (Net_Car) and wires the car to the stage: the own car goes to the
// camera, the HUD, the road and the traffic and tells the room its skin and nickname (a
// buffered call, so a later joiner sees them too); either car is registered with the gap
// display. (The room service sets the start once both cars are there.)
// The skin call paints the car and puts the owner's name tag over it.
#include <cstdint>
#include <string>

#include "engine/component.h"

class Net_Car;
class Net_Distance;
class Net_Name_Tags;
class Net_NPC_MGR;
class Network_MGR;

class Net_Player : public engine::Component {
public:
    static constexpr const char* NAME_TAG_TEMPLATE = "Prefabs/UI/Net_Name";

    // The local player's car (null before it exists and once it is gone).
    static engine::SceneObject* Local_Player();

    Net_Distance* m_Net_Distance = nullptr;
    Net_Name_Tags* m_Name_Tags = nullptr;
    Net_NPC_MGR* m_Net_NPC_MGR = nullptr;
    Network_MGR* m_Network_MGR = nullptr;
    Net_Car* m_Net_Car = nullptr;
    std::string m_NickName;  // the owner's, once its skin call arrived

    void RPC_Set_Skin(int Car_Index, int Skin_Index, const std::string& NickName);

protected:
    void on_created() override;
    void on_start() override;
    void on_destroyed() override;

private:
    static engine::SceneObject* LocalPlayerInstance;
    engine::SceneObject* m_Name_Tag = nullptr;  // a child of the car: it goes with it
};
