#pragma once
// Car_NPC: one pooled traffic car. It waits until the player comes within m_Distance_Player,
// then drives its lane in physics steps by setting its body's velocity, brakes behind other
// traffic, changes lanes with its indicators, or (the oncoming truck) drives towards -z.
// Traffic sees only other traffic, never the player.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "race/ai_collision_box.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
namespace physics {
class BoxCollider;
class Rigidbody;
}  // namespace physics

class Car_Gizmo;
class Load_MGR;
class NPC_MGR;

enum class CAR_STATE : int { STOP = 0, ACCEL = 1, BREAK = 2 };
// Declared for completeness of the game's enumerations; no logic uses it.
enum class CAR_CHANGE_LINE : int { IDEL = 0, SELECT = 1, MOVE = 2 };

class Car_NPC : public engine::Component {
public:
    // Car_Index: row of the game manager's traffic ability list; Car_Size: size class
    // (only size 1 changes lanes by itself).
    explicit Car_NPC(int Car_Index = 0, int Car_Size = 1) : m_Car_Index(Car_Index), m_Car_Size(Car_Size) {}

    int m_NPC_Car_Index = 0;
    int m_Car_Index;
    int m_Car_Size;

    bool m_bRun = false;
    bool m_bLive = false;
    bool m_bForward = true;
    CAR_STATE m_State = CAR_STATE::STOP;

    int m_Line_Current = 0;
    int m_Line_Original = 0;
    float m_fTarget_Pos_X = 0.0f;
    engine::Vec3 m_Steer_Direction{0.0f};
    engine::Vec3 m_Steer_Velocity{0.0f};

    float m_Speed_Max = 3.0f;
    float m_Speed_Accel = 30.0f;
    float m_Speed_Break = 10.0f;
    float m_Speed_Max_Current = 0.0f;
    float m_Steer_Speed = 5.0f;
    float m_fSteer_Angle_Z = 0.0f;
    float m_fSteer_Angle_Z_Max = 3.0f;

    int m_Line_Change_Rate = 0;
    int m_Line_Change_Delay_Min = 0;
    int m_Line_Change_Delay_Max = 0;
    int m_Car_Line_Change = 0;
    float m_fDelay_Side_Idle = -1000.0f;
    int m_Side_Select_Pre = 0;
    int m_Side_Select = 0;
    bool m_bCHK_Side_Select = false;
    float m_fDelay_Front_Idle = 0.0f;

    float m_Distance_Player = 150.0f;
    float m_fBackWard_Speed = 30.0f;

    engine::Transform* m_BODY = nullptr;
    engine::Transform* m_TF_Light_L = nullptr;
    engine::Transform* m_TF_Light_R = nullptr;

    Car_Gizmo* m_Car_Gizmo = nullptr;
    NPC_MGR* m_NPC_MGR = nullptr;
    Load_MGR* m_Load_MGR = nullptr;
    physics::Rigidbody* m_Rigidbody = nullptr;
    physics::BoxCollider* m_Box_Collider = nullptr;
    engine::Transform* m_TF = nullptr;
    engine::SceneObject* m_GO_Player = nullptr;

    void Respawn(engine::Vec3 Vec3_Pos, int Line, int Rate, int Delay_Min, int Delay_Max);
    void Set_Line_Chage(int Rate, int Delay_Min, int Delay_Max);
    void Set_Road_Line(int Line);
    void Set_Backward();
    void Race_Off();
    void Hit_Player();
    void Light_Off();

    bool Run() const { return m_bRun; }
    bool Live() const { return m_bLive; }
    int NPC_Car_Index() const { return m_NPC_Car_Index; }
    Car_Gizmo* NPC_Car_Gizmo() const { return m_Car_Gizmo; }
    float PositionX() const;
    float NPC_Car_Width() const;  // size x of the box collider
    bool Get_Forward() const { return m_bForward; }

protected:
    void on_created() override;
    void on_start() override;
    void on_frame() override;
    void on_physics_step() override;

    // Start pieces a traffic car of another mode (the battle) shares: the gizmo, its boxes on
    // the left side as every traffic car starts; the body, its collider and the transform.
    // Each miss is logged.
    void Find_Gizmo();
    void Find_Body();

private:
    engine::Routine NPC_Light_L();
    engine::Routine NPC_Light_R();
    engine::Routine NPC_Light_Both();
    engine::Routine NPC_Hit();

    // Braking for the car ahead, then back to driving after a full stop.
    bool Step_Brake(float dt);
    // Accelerating up to the limit in force, steering towards the target lane.
    void Step_Accel(float dt);
    void Step_Roll_Back(float dt);
    void Step_Lane_Change(float dt);
    void Choose_Side();
    // True when one of this car's boxes overlaps the body of another active car of the pool.
    bool Meets_Other_Car(const AI_Collision_Box& Own_Box) const;
    void Set_Body_Roll();
    // The indicator on the side the car turns to blinks; the other stays dark.
    engine::Routine Blink_Indicator(engine::Transform* Blinking, engine::Transform* Dark);
    void Show_Light(engine::Transform* Light, bool bOn);
    bool Light_On(engine::Transform* Light) const;
    float Forward_Speed() const;
    float Player_Z() const;
};
