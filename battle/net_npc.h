#pragma once
// Net_NPC: a traffic car placed on the battle road. It is the race's Car_NPC that never drives
// off (no top speed, no lane changes): it stands where the stage put it, in the lane its x
// falls in, until a car hits it. Only the master client runs it; a hit is applied on every
// client by the car that touched it there.
#include "race/car_npc.h"

class Net_Car;

class Net_NPC : public Car_NPC {
public:
    using Car_NPC::Car_NPC;

    Net_Car* m_Net_Car = nullptr;

    // The lane a traffic car at world x belongs to (borders NPC lane sides).
    static int Lane_Of(float fPosX);
    void Net_Start(engine::SceneObject& Player, Net_Car* Car);

protected:
    void on_created() override;
    void on_start() override;
    void on_frame() override;
    void on_physics_step() override;

private:
    bool Master_Here() const;
};
