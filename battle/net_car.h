#pragma once
// Net_Car: a car of the battle, on both copies of every networked car. It is the race's
// Car_Ctr with the battle's differences:
//   - only the own copy (the one this client owns) drives, and only once the countdown ran;
//     the other copy is placed by the owner's synchronised transform (its body is kinematic)
//     and is neither solid nor opaque while that stream has stopped (Net_Stale_Car);
//   - steering buttons are weaker (their own sensitivity table), the sideways command is ±1
//     and the sideways acceleration is limited to ±200;
//   - the "TIME" trigger is the finish: the own copy reaching it reports to the room service,
//     which decides the winner;
//   - items are hidden for whichever copy touches them, scored only by the own copy, and never
//     dropped again; the rush item only sounds;
//   - a crash into traffic costs no fuel, and its screen effect shows only for the own copy.
#include "race/car_ctr.h"

class Network_MGR;
class Net_Player;
class Net_Load_MGR;
class Net_UI_Main;

class Net_Car : public Car_Ctr {
public:
    Network_MGR* m_Network_MGR = nullptr;
    Net_Player* m_Net_Player = nullptr;
    Net_Load_MGR* m_Net_Load_MGR = nullptr;
    Net_UI_Main* m_Net_UI_Main = nullptr;

    // The copy this client owns (and drives).
    bool Owned_Here() const;
    float Get_Steer_Max() const override;
    float Lateral_Command() const override { return 1.0f; }
    float Lateral_Limit() const override { return 200.0f; }

protected:
    void on_start() override;
    void on_frame() override;
    void on_physics_step() override;
    void on_trigger_entered(engine::SceneObject& other) override;
    void on_contact_entered(const engine::Contact& contact) override;

    bool Driven_Here() const override { return Owned_Here(); }

private:
    bool Runs_Here() const;
    void Pick_Up(engine::SceneObject& Item, int Item_Type);
};
