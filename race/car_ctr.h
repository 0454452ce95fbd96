#pragma once
// Car_Ctr: the player's car in a single-player race. The race camera makes the car from its
// template (which carries the rigid body and the box collider) and adds this component.
//
// Every physics step it sets the body's velocity from the player's input: throttle, brake,
// booster, the timed super rush, and steering by one of four control schemes (two button
// layouts, device tilt, an on-screen wheel). Every frame it updates the speedometer, the
// distance and the engine sound. It also collects items (triggers), crashes into traffic and
// guard rails (body contacts) and scores overtakes against the traffic cars' pass strips.
//
// The code is split by concern: car_ctr.cpp (start-up, controls, race flow, queries),
// car_ctr_drive.cpp (the physics step), car_ctr_contacts.cpp (items and crashes),
// car_ctr_overtake.cpp (overtake detection and scoring).
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "race/ai_collision_box.h"

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine
namespace anim {
class ParticleEffect;
}
namespace physics {
class BoxCollider;
class Rigidbody;
}  // namespace physics
namespace ui {
class Image;
class Text;
}  // namespace ui

class Effect_SkidMark;
class Load_MGR;
class NPC_MGR;
class UI_Main;
struct Race_Rules;
enum class TEXT_ALARM_TYPE : int;

class Car_Ctr : public engine::Component {
public:
    static constexpr int SCHEME_TILT = 2;  // Game_UI_Tilt: steering by device tilt

    // --- driving (defaults as constructed; the marked ones are loaded when the car starts) ---
    float m_fSpeed_Curr = 0.0f;          // speed along the car's forward axis, units/s
    float m_fSpeed_Max = 0.0f;           // start: top speed without booster
    float m_fAccel = 1.0f;               // current acceleration, units/s²
    float m_fAccel_Power = 20.0f;        // start: growth of m_fAccel while throttling
    float m_fAccel_Max = 30.0f;          // start: ceiling of m_fAccel (m_fAccel_Limit while boosting)
    float m_fAccel_Limit = 100.0f;       // ceiling of m_fAccel while boosting
    float m_fBrake = 0.0f;               // last braking deceleration
    float m_fBooster = 1.75f;            // start: booster top speed
    float m_fBooster_Accel = 10.0f;      // start: growth of m_fAccel while boosting
    float m_fBooster_Max = 0.0f;         // start: booster gauge capacity, seconds
    float m_fBooster_Curr = 0.0f;        // start: booster gauge content, seconds
    float m_fBooster_Gage_Min = 0.097f;  // gauge fill when empty
    float m_fBooster_Gage_Max = 0.903f;  // gauge fill when full
    float m_fAccel_Gage_Min = 135.0f;    // needle angle at standstill, degrees about z
    float m_fAccel_Gage_Max = -135.0f;   // needle angle at top speed
    float m_fSteer_Speed = 35.0f;        // start: the game manager's handling

    engine::Vec3 m_Steer_Direction{0.0f};  // steering command of the step (x only)
    float m_fSteer_Angle_Z = 0.0f;         // body roll, degrees
    float m_fSteer_Angle_Z_Max = 2.5f;
    float m_fSteer_Angle_X = 0.0f;  // body pitch, degrees
    float m_fSteer_Angle_X_Max = 1.0f;
    int m_Steer_Left = 0;          // last steering side: 1 left, 0 right
    float m_fSteer_Delay = 0.0f;   // negative while the short timer after a steering start runs
    float m_fHandle_PosX = 0.0f;   // steering wheel: last pointer x
    float m_fHandle_Angle = 0.0f;  // steering wheel: angle, degrees

    bool m_bRun = false;
    // Held state of the on-screen controls, written by the HUD.
    bool m_bTouch_Left = false;
    bool m_bTouch_Right = false;
    bool m_bTouch_Accel = false;
    bool m_bTouch_Brake = false;
    bool m_bTouch_Booster = false;
    bool m_bTouch_Handle = false;
    bool m_bCHK_Booster = false;  // booster state last applied

    int m_Speed_Display = 0;  // forward velocity × 4.5, to the nearest integer
    int m_Distrance = 0;      // car z, truncated

    // --- overtakes, crashes, pick-ups ---
    AI_Collision_Box m_ACB_Body;  // recomputed every physics step
    float m_fHalf_Width_Body = 0.7f;
    float m_fHalf_Top_Body = 0.9f;     // ahead of the car's origin
    float m_fHalf_Bottom_Body = 0.9f;  // behind it
    int m_Pass_Car_Index = -1;         // pool index of the car being overtaken, -1 none
    int m_Pass_Car_Index_Old = -100;   // pool index of the car last counted
    float m_fPass_Delay = 0.5f;
    float m_fPass_Delay_Max = 0.5f;
    int m_OverTake = 0;
    int m_OverTake_Perfect = 0;
    int m_OverTake_Bonus = 0;
    int m_Hit_Count = 0;
    std::vector<engine::SceneObject*> m_PFT;  // floating score texts, used in turn
    int m_PFT_Total = 5;
    int m_PFT_Index = 0;
    anim::ParticleEffect* m_PS_Effect_OT_Left = nullptr;
    anim::ParticleEffect* m_PS_Effect_OT_Right = nullptr;

    // --- scene parts found when the car starts ---
    UI_Main* m_UI_Main = nullptr;
    Load_MGR* m_Load_MGR = nullptr;
    NPC_MGR* m_NPC_MGR = nullptr;
    ui::Text* m_Text_Speed = nullptr;
    ui::Image* m_IMG_Booster_Gage = nullptr;
    engine::Transform* m_TF_Accel_Needle = nullptr;
    engine::Transform* m_Body = nullptr;  // "Car/Body": rolls and pitches
    engine::SceneObject* m_BrakeLights = nullptr;
    engine::SceneObject* m_Booster = nullptr;  // one child per exhaust
    std::vector<anim::ParticleEffect*> m_PS_Booster;
    engine::SceneObject* m_Effect_Get = nullptr;
    anim::ParticleEffect* m_PS_Effect_Get = nullptr;
    engine::SceneObject* m_Effect_Turbo = nullptr;
    engine::SceneObject* m_Effect_Spark = nullptr;
    physics::Rigidbody* m_Rigidbody = nullptr;
    physics::BoxCollider* m_Box_Collider = nullptr;
    std::vector<Effect_SkidMark*> m_Skid_Marks;  // on the car's tyres, if the template has them
    engine::Camera* m_Main_Camera = nullptr;     // the race camera, for the floating texts

    // --- controls and race flow ---
    void Car_Left(bool bCHK) { m_bTouch_Left = bCHK; }
    void Car_Right(bool bCHK) { m_bTouch_Right = bCHK; }
    void Car_Accel(bool bCHK) { m_bTouch_Accel = bCHK; }
    void Car_Handle(bool bCHK) { m_bTouch_Handle = bCHK; }
    void Car_Brake(bool bCHK);
    void Car_Booster(bool bCHK);
    void Car_SuperRush(bool bCHK);
    void Booster_Effect(bool bCHK);
    void Race_Start();
    void Race_Restart();
    void Pause(bool bPause);
    void Race_Finish();
    void CHK_Fuel();
    void Set_Accel_Needle(float fFill);
    // Steering magnitude of the buttons by the sensitivity setting.
    virtual float Get_Steer_Max() const;

    // --- pick-ups and overtakes ---
    // Refills the booster gauge by its item share; returns the amount before the limit.
    float Get_Booster();
    int Get_Fuel();
    void Text_Alram(TEXT_ALARM_TYPE Type, float fValue);
    // Scores one overtake with lateral gap fValue; the car overtaken was on the left if bLeft.
    void Floating_Text(bool bLeft, float fValue);

    // --- queries ---
    float Car_Pos_X() const;
    float Car_Pos_Z() const;
    // The body's velocity along the car's forward axis.
    float Get_Speed_Curr() const;
    float Speed_Max() const { return m_fSpeed_Max; }
    float Booster_Max() const { return m_fBooster_Max; }
    int Speed_Display() const { return m_Speed_Display; }
    int Distrance() const { return m_Distrance; }
    int OverTake() const { return m_OverTake; }
    int OverTake_Perfect() const { return m_OverTake_Perfect; }
    int Hit_Count() const { return m_Hit_Count; }
    int OverTake_Bonus() const { return m_OverTake_Bonus; }

    // Tilt and wheel factor, and lateral factor, of the sensitivity setting.
    float Get_Steer_Factor() const;
    float Get_Lateral_Factor() const;
    // The size of the sideways command once the speed has bounded it, and the limit of the
    // sideways acceleration (a car of another mode, the battle's, has its own).
    virtual float Lateral_Command() const { return 3.0f; }
    virtual float Lateral_Limit() const { return 450.0f; }

protected:
    void on_start() override;
    void on_frame() override;
    void on_physics_step() override;
    void on_trigger_entered(engine::SceneObject& other) override;
    void on_contact_entered(const engine::Contact& contact) override;

    // Steps a car of another mode (the battle) changes.
    // This client drives the car: screen effects of its crashes are shown.
    virtual bool Driven_Here() const { return true; }

    // Contact pieces a car of another mode reuses (car_ctr_contacts.cpp).
    // The scoring rules of the HUD's mode (a single race's without a HUD).
    const Race_Rules& Rules() const;
    void Show_Effect_Get();
    void Crash_Traffic(engine::SceneObject& Other);
    void Crash_Fance();
    bool Fuel_Left() const;

private:
    // Flags of the drive mode a physics step took.
    struct Drive_Flags {
        bool Driving = false;  // throttle, booster or super rush
        bool Braking = false;
        bool Posture = false;  // the pitch is held this step
    };

    // Start-up pieces (car_ctr.cpp).
    void Find_Scene_Parts();
    void Load_Tuning();
    void Build_Effects();
    void Set_Body_Box();
    void Build_Overtake_Parts();

    // Physics step pieces (car_ctr_drive.cpp).
    void Steer_Command(float dt);
    void Steer_Buttons();
    void Steer_Tilt(float dt);
    void Steer_Wheel(float dt);
    // A held steering side; returns true when the side changed from the stored one.
    bool Hold_Side(int Side, float Delay);
    void Super_Rush_Step(float dt, Drive_Flags& Flags);
    void Drive_Mode(float dt, Drive_Flags& Flags);
    void Boost_Step(float dt);
    void Brake_Step(float dt);
    void Throttle_Step(float dt);
    void Accel_Decay(float dt, const Drive_Flags& Flags);
    void Pitch_Step(float dt, const Drive_Flags& Flags);
    void Lateral_Step(float dt, const Drive_Flags& Flags);
    void Skid_Step(const Drive_Flags& Flags);
    void Set_Body_Rotation(engine::Vec3 Euler);
    void Set_Forward_Velocity(float fSpeed);
    void Refresh_Booster_Gage();
    void Show_Booster_Exhausts(bool bOn);

    // Contacts (car_ctr_contacts.cpp).
    void Item_Pick_Up(engine::SceneObject& Item);
    void Lay_Crash_Skid();

    // Overtakes (car_ctr_overtake.cpp).
    void Overtake_Step(float dt);
    void Score_Overtake(int Car_Index);

    bool Tilt_Scheme() const;

    int m_Speed_Shown = -1;  // the value the speedometer text holds
    bool m_bSkid = false;    // the tyres are laying skid strips
};
