#pragma once
// Net_Camera: the battle's race camera. It is the race's Camera_Ctr except that the car is
// handed to it (Net_Start, by the local Net_Player) instead of made by it, it follows the car
// only while racing (before the start it stays where the stage put it, showing both cars on
// the grid), and the countdown is started by the room's shared start time, not by it.
#include "race/camera_ctr.h"

class Net_Camera : public Camera_Ctr {
public:
    void Net_Start(engine::SceneObject& GO);
    engine::SceneObject* Get_Car() const { return m_GO; }

protected:
    void Create_Car() override {}
    void on_frame() override;
};
