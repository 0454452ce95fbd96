/*
 * Runs one traffic car through its pooled life: Respawn puts it on a lane, on_frame wakes it near
 * the player and later retires it through Race_Off, and Hit_Player takes it out of play after a
 * crash. on_frame also sets the speed limit that Step_Accel obeys in the physics step. A physics
 * step first brakes or accelerates, using the steering direction left by the step before, then
 * tests the gizmo boxes against other cars, and last steers, levels the body or works on a lane
 * change. The lane change is paced by m_fDelay_Side_Idle and m_bCHK_Side_Select.
 */
#include "race/car_npc.h"

#include <algorithm>
#include <cmath>

#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "physics/box_collider.h"
#include "physics/rigidbody.h"
#include "race/car_gizmo.h"
#include "race/load_mgr.h"
#include "race/npc_mgr.h"

namespace {

constexpr float Roll_Speed = 15.0f;         // degrees per second while changing lanes
constexpr float Roll_Return_Speed = 30.0f;  // degrees per second back to level
// Step_Brake multiplies the velocity by this and by the step time, so with a step of 0.02 s a
// speed of 20 falls to 0.04, already below Stopped_Speed.
constexpr float Brake_Factor = 0.1f;
constexpr float Stopped_Speed = 0.1f;
constexpr float Front_Idle_Time = 2.0f;  // after a full stop, seconds until the full limit again
constexpr float Behind_Player = 5.0f;    // a car this far behind the player leaves the road
constexpr float Fallen_Height = -0.1f;
constexpr float Indicator_Blink = 0.2f;
constexpr float Hazard_Blink = 0.35f;
constexpr float Hit_Blink_Delay = 0.25f;
constexpr float Hit_Blink = 0.35f;
// The physics write-back may leave a car a rounding step beside the x it was put at; closer than
// this it counts as on its target and does not steer.
constexpr float On_Lane_Tolerance = 1e-4f;
constexpr int Side_Right = 1;
constexpr int Side_Left = 0;

engine::Transform* First_Child(const engine::Transform& tf) { return tf.child_count() > 0 ? tf.child(0) : nullptr; }

}  // namespace

// --- life -------------------------------------------------------------------------------------

void Car_NPC::on_created() {
    if (engine::Transform* model = First_Child(transform())) {
        m_TF_Light_L = model->find("Eff_Car_Light_L");
        m_TF_Light_R = model->find("Eff_Car_Light_R");
    }
    if (!m_TF_Light_L)
        engine::log::error("===>> missing: Car_NPC {}: Eff_Car_Light_L under the first child", object().name());
    if (!m_TF_Light_R)
        engine::log::error("===>> missing: Car_NPC {}: Eff_Car_Light_R under the first child", object().name());
    if (!Game_MGR::Instance) {
        engine::log::error("===>> missing: Car_NPC {}: Game_MGR (built-in driving values kept)", object().name());
        return;
    }
    const NPC_Ability ability = Game_MGR::Instance->Get_NPC_Ability_List(m_Car_Index);
    m_Speed_Max = ability.m_fSpeed_Max;
    m_Speed_Accel = ability.m_fAccel_Max;
    m_Speed_Break = ability.m_fBrake;
    // This value lasts until Set_Line_Chage, which Respawn calls, replaces it with 5 or 15.
    m_Steer_Speed = ability.m_fHandling;
}

void Car_NPC::on_start() {
    if (engine::SceneObject* road = runtime().find("Road")) {
        m_NPC_MGR = road->get<NPC_MGR>();
        m_Load_MGR = road->get<Load_MGR>();
    }
    if (!m_NPC_MGR) engine::log::error("===>> missing: Car_NPC {}: Road with NPC_MGR", object().name());
    if (!m_Load_MGR) engine::log::error("===>> missing: Car_NPC {}: Road with Load_MGR", object().name());
    Find_Gizmo();
    m_Speed_Max_Current = m_Speed_Max;
}

void Car_NPC::Find_Gizmo() {
    m_Car_Gizmo = get<Car_Gizmo>();
    if (m_Car_Gizmo) {
        m_Car_Gizmo->Seledct_Side_CHK(Side_Left);
        m_Car_Gizmo->Update_Boxes();
    } else {
        engine::log::error("===>> missing: Car_NPC {}: Car_Gizmo", object().name());
    }
}

void Car_NPC::Find_Body() {
    m_Rigidbody = get<physics::Rigidbody>();
    m_TF = &transform();
    m_Box_Collider = get<physics::BoxCollider>();
    if (!m_Rigidbody) engine::log::error("===>> missing: Car_NPC {}: rigid body", object().name());
    if (!m_Box_Collider) engine::log::error("===>> missing: Car_NPC {}: box collider", object().name());
}

void Car_NPC::Respawn(engine::Vec3 Vec3_Pos, int Line, int Rate, int Delay_Min, int Delay_Max) {
    // Blinking from the last life must end first; a running NPC_Hit would go on hiding and showing
    // the model of the respawned car.
    stop_all_routines();
    // An unset m_TF marks the first respawn, so the body, collider and player are looked up once
    // and kept for later lives.
    const bool first = !m_TF;
    if (first) {
        Find_Body();
        m_GO_Player = Load_MGR::Player_Car(runtime());
        if (!m_GO_Player)
            engine::log::error("===>> missing: Car_NPC {}: the player car of Camera_Ctr", object().name());
    }
    Set_Line_Chage(Rate, Delay_Min, Delay_Max);

    engine::Transform* model = First_Child(*m_TF);
    // Undoes a crash: NPC_Hit may have ended with the model hidden, and Hit_Player left the body
    // kinematic and the collider off.
    if (model) model->object().set_active(true);
    if (m_Rigidbody) m_Rigidbody->set_kinematic(false);
    if (m_Box_Collider) m_Box_Collider->set_enabled(true);
    object().set_active(true);
    m_BODY = model ? model->find("Body") : nullptr;
    if (first && !m_BODY) engine::log::error("===>> missing: Car_NPC {}: Body under the first child", object().name());

    m_TF->set_position(Vec3_Pos);
    m_TF->set_rotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (m_Rigidbody) m_Rigidbody->set_velocity(engine::Vec3(0.0f));
    m_bLive = true;
    m_Line_Original = Line;
    Set_Road_Line(Line);
    // The boxes follow the car from the next frame on; until then they must not stay where the
    // car last drove.
    if (m_Car_Gizmo) m_Car_Gizmo->Update_Boxes();
}

// Delay_Min selects the behaviour. 1 makes a weaving car, 0 keeps Choose_Side from being called
// because m_Car_Line_Change stays 0, and a larger value is the idle time in seconds after a lane
// change. Rate matters here only as zero or above zero. The timer starts at 0, so the first lane
// change needs no wait.
void Car_NPC::Set_Line_Chage(int Rate, int Delay_Min, int Delay_Max) {
    m_Line_Change_Rate = Rate;
    m_Line_Change_Delay_Min = Delay_Min;
    m_Line_Change_Delay_Max = Delay_Max;
    m_fDelay_Side_Idle = 0.0f;
    m_Car_Line_Change = Delay_Min;
    if (Delay_Min == 1) {  // weaving car: no idle time, hazard lights from the start
        m_Line_Change_Delay_Min = 0;
        m_Line_Change_Delay_Max = 0;
        m_Steer_Speed = 5.0f;
        start_routine("NPC_Light_Both", NPC_Light_Both());
    } else {
        m_Steer_Speed = 15.0f;
    }
}

void Car_NPC::Set_Road_Line(int Line) {
    // The line is an index into Line_Pos, so it is clamped first: -1 becomes 0.
    Line = std::clamp(Line, 0, NPC_MGR::LINE_TOTAL - 1);
    m_Line_Current = Line;
    m_fTarget_Pos_X = NPC_MGR::Line_Pos[static_cast<std::size_t>(Line)];
}

// Call it after Respawn, which sets the rotation back to identity. The half turn about y makes
// forward() point to -z, and on_physics_step accelerates the truck along that.
void Car_NPC::Set_Backward() {
    m_bForward = false;
    transform().set_euler(engine::Vec3(0.0f, 180.0f, 0.0f));
}

void Car_NPC::Race_Off() {
    m_bRun = false;
    m_bLive = false;
    object().set_active(false);
}

// Clearing m_bLive stops on_frame, so the distance check there no longer retires the car. The
// object itself stays active, which means other traffic still brakes for it while its model
// blinks.
void Car_NPC::Hit_Player() {
    if (!m_bForward && m_Load_MGR) m_Load_MGR->Truck_Reset();
    m_bLive = false;
    if (m_Rigidbody) m_Rigidbody->set_kinematic(true);
    if (m_Box_Collider) m_Box_Collider->set_enabled(false);
    start_routine("NPC_Hit", NPC_Hit());
}

void Car_NPC::Light_Off() {
    // A weaving car has a minimum of 0 here and keeps its hazard lights; only its side choice is
    // dropped. For other cars the lights are switched off after the routines stop, since a blink
    // can end while lit.
    if (m_Line_Change_Delay_Min > 0) {
        stop_routine("NPC_Light_L");
        stop_routine("NPC_Light_R");
        Show_Light(m_TF_Light_L, false);
        Show_Light(m_TF_Light_R, false);
    }
    m_bCHK_Side_Select = false;
}

float Car_NPC::PositionX() const { return transform().position().x; }

float Car_NPC::NPC_Car_Width() const {
    // m_Box_Collider is empty until the first Respawn, so the width is looked up directly before
    // that.
    const auto* collider = m_Box_Collider ? m_Box_Collider : get<physics::BoxCollider>();
    return collider ? collider->size().x : 0.0f;
}

// --- every frame ------------------------------------------------------------------------------

void Car_NPC::on_frame() {
    if (!m_bLive) return;
    const engine::Vec3 pos = transform().position();
    const float player_z = Player_Z();
    if (!m_bRun) {
        if (pos.z >= player_z + m_Distance_Player) return;
        m_State = CAR_STATE::ACCEL;
        m_bRun = true;
    }
    // Far ahead of the player the car may hardly move; level with it, it drives at full speed.
    const float dz = pos.z - player_z;
    // With a top speed of 20 and a distance of 150, a car 75 ahead is limited to 10 and one 30
    // ahead to 16. Once the car is level or behind, this line leaves the limit as it was.
    if (m_State == CAR_STATE::ACCEL && dz > 0.0f)
        m_Speed_Max_Current = m_Speed_Max * (m_Distance_Player - std::min(m_Distance_Player, dz)) / m_Distance_Player;
    if (pos.z < player_z - Behind_Player || pos.y < Fallen_Height) Race_Off();
}

// --- every physics step -----------------------------------------------------------------------

void Car_NPC::on_physics_step() {
    if (!m_bRun || !m_Rigidbody) return;
    const float dt = runtime().time().delta();
    if (!m_bForward) {  // the oncoming truck only speeds up towards -z
        m_Rigidbody->set_velocity(m_Rigidbody->velocity() + transform().forward() * m_fBackWard_Speed * dt);
        return;
    }
    if (m_State == CAR_STATE::BREAK) {
        // Until the car has stopped, the step ends here: no box tests, no steering, no lane
        // change. In the step where it stops, the tests below still run and can set BREAK again.
        if (!Step_Brake(dt)) return;
    } else if (m_State == CAR_STATE::ACCEL) {
        Step_Accel(dt);
    } else {
        return;
    }
    if (!m_Car_Gizmo) return;

    if (Meets_Other_Car(m_Car_Gizmo->Get_Collision_Front())) m_State = CAR_STATE::BREAK;
    if (m_Line_Change_Rate > 0 && Meets_Other_Car(m_Car_Gizmo->Get_Collision_Move())) {
        Set_Road_Line(m_Line_Original);  // the lane beside is taken: back to the lane held before
        Light_Off();
    }
    // The direction set here is first used by Step_Accel in the next step, which also turns the
    // roll angle.
    if (std::abs(m_fTarget_Pos_X - PositionX()) > On_Lane_Tolerance) {
        m_Steer_Direction.x = m_fTarget_Pos_X < PositionX() ? -1.0f : 1.0f;
        Set_Body_Roll();
        return;
    }
    Step_Roll_Back(dt);
    if (m_Line_Change_Rate > 0 && m_Car_Size == 1) Step_Lane_Change(dt);
}

bool Car_NPC::Step_Brake(float dt) {
    m_Rigidbody->set_velocity(m_Rigidbody->velocity() * Brake_Factor * dt);
    if (Forward_Speed() > Stopped_Speed) return false;
    m_Rigidbody->set_velocity(engine::Vec3(0.0f));
    // Step_Accel counts this up from -2 to 0 and then restores the full limit; on_frame still
    // lowers it again while the car is ahead of the player.
    m_fDelay_Front_Idle = -Front_Idle_Time;
    m_State = CAR_STATE::ACCEL;
    return true;
}

void Car_NPC::Step_Accel(float dt) {
    const engine::Vec3 forward = transform().forward();
    if (Forward_Speed() < m_Speed_Max_Current) {
        engine::Vec3 velocity = m_Rigidbody->velocity() + forward * m_Speed_Accel * dt;
        const float speed = glm::dot(velocity, forward);
        // Only the part along forward is trimmed, so sideways and vertical speed survive. With a
        // limit of 10, a speed of 9.8 and a gain of 0.6, the 10.4 is cut back by 0.4.
        if (speed >= m_Speed_Max_Current) velocity += forward * (m_Speed_Max_Current - speed);
        velocity += m_Steer_Direction * dt * m_Steer_Speed;
        m_Rigidbody->set_velocity(velocity);
    }
    if (m_fDelay_Front_Idle < 0.0f) {
        m_fDelay_Front_Idle += dt;
        if (m_fDelay_Front_Idle >= 0.0f) {
            m_fDelay_Front_Idle = 0.0f;
            m_Speed_Max_Current = m_Speed_Max;
        }
    }

    const float x = PositionX();
    bool arrived = false;
    if (m_Steer_Direction.x == -1.0f) {
        m_fSteer_Angle_Z = std::min(m_fSteer_Angle_Z + Roll_Speed * dt, m_fSteer_Angle_Z_Max);
        // Arrival means reaching or passing the target, because a step can carry the car beyond
        // it.
        arrived = m_fTarget_Pos_X >= x;
    } else if (m_Steer_Direction.x == 1.0f) {
        m_fSteer_Angle_Z = std::max(m_fSteer_Angle_Z - Roll_Speed * dt, -m_fSteer_Angle_Z_Max);
        arrived = m_fTarget_Pos_X <= x;
    }
    if (!arrived) return;
    // The place reached becomes the target; otherwise an overshoot above On_Lane_Tolerance would
    // make the car steer back.
    m_fTarget_Pos_X = x;
    m_Steer_Direction = engine::Vec3(0.0f);
    const engine::Vec3 velocity = m_Rigidbody->velocity();
    m_Rigidbody->set_velocity(engine::Vec3(0.0f, velocity.y, velocity.z));
    if (m_Line_Change_Rate > 0) m_fDelay_Side_Idle = -static_cast<float>(m_Line_Change_Delay_Min);
    Light_Off();
}

void Car_NPC::Step_Roll_Back(float dt) {
    if (m_fSteer_Angle_Z == 0.0f) return;
    m_fSteer_Angle_Z = engine::move_towards(m_fSteer_Angle_Z, 0.0f, Roll_Return_Speed * dt);
    Set_Body_Roll();
}

void Car_NPC::Step_Lane_Change(float dt) {
    // After a change with a minimum delay of 3 the timer starts at -3: at -1 a side is chosen and
    // its indicator starts, and at 0 the lane is tested and taken if free.
    m_fDelay_Side_Idle += dt;
    if (m_fDelay_Side_Idle >= -1.0f && m_Car_Line_Change > 0 && !m_bCHK_Side_Select) Choose_Side();
    if (m_fDelay_Side_Idle < 0.0f || !m_bCHK_Side_Select) return;
    m_Car_Gizmo->Seledct_Side_CHK(m_Side_Select);
    if (Meets_Other_Car(m_Car_Gizmo->Get_Collision_Side())) {
        Light_Off();  // taken: the side is chosen again in the next step
        return;
    }
    // Remembered so that on_physics_step can send the car back if the side-move box meets another
    // car.
    m_Line_Original = m_Line_Current;
    Set_Road_Line(m_Side_Select == Side_Right ? m_Line_Current + 1 : m_Line_Current - 1);
}

void Car_NPC::Choose_Side() {
    m_Side_Select_Pre = m_Side_Select;
    // On the outer lanes only the inner side is possible, so the new line stays in range.
    if (m_Line_Current == 0)
        m_Side_Select = Side_Right;
    else if (m_Line_Current == NPC_MGR::LINE_TOTAL - 1)
        m_Side_Select = Side_Left;
    else
        m_Side_Select = runtime().random().range(0, 2);
    if (m_Line_Change_Delay_Min > 0) {
        if (m_Side_Select == Side_Right)
            start_routine("NPC_Light_R", NPC_Light_R());
        else
            start_routine("NPC_Light_L", NPC_Light_L());
    }
    // Holds the choice until Light_Off clears it, so the side is not drawn again and the indicator
    // not restarted in each step.
    m_bCHK_Side_Select = true;
}

// Without a manager the road counts as free. Cars retired by Race_Off are inactive and skipped, as
// are cars without a gizmo.
bool Car_NPC::Meets_Other_Car(const AI_Collision_Box& Own_Box) const {
    if (!m_NPC_MGR) return false;
    for (const Car_NPC* other : m_NPC_MGR->m_Car_NPC_List) {
        if (other == this || !other->object().active_self() || !other->m_Car_Gizmo) continue;
        if (Own_Box.Overlap(other->m_Car_Gizmo->Get_Collision_Body())) return true;
    }
    return false;
}

void Car_NPC::Set_Body_Roll() {
    if (m_BODY) m_BODY->set_local_euler(engine::Vec3(0.0f, 0.0f, m_fSteer_Angle_Z));
}

float Car_NPC::Forward_Speed() const { return glm::dot(m_Rigidbody->velocity(), transform().forward()); }

// With no player found, distances are measured from z = 0.
float Car_NPC::Player_Z() const { return m_GO_Player ? m_GO_Player->transform().position().z : 0.0f; }

// --- lights and blinking ----------------------------------------------------------------------

void Car_NPC::Show_Light(engine::Transform* Light, bool bOn) {
    if (Light) Light->object().set_active(bOn);
}

bool Car_NPC::Light_On(engine::Transform* Light) const { return Light && Light->object().active_self(); }

engine::Routine Car_NPC::NPC_Light_L() { return Blink_Indicator(m_TF_Light_L, m_TF_Light_R); }

engine::Routine Car_NPC::NPC_Light_R() { return Blink_Indicator(m_TF_Light_R, m_TF_Light_L); }

engine::Routine Car_NPC::Blink_Indicator(engine::Transform* Blinking, engine::Transform* Dark) {
    Show_Light(Blinking, true);
    Show_Light(Dark, false);
    for (;;) {
        co_await engine::wait_seconds(Indicator_Blink);
        Show_Light(Blinking, !Light_On(Blinking));
    }
}

engine::Routine Car_NPC::NPC_Light_Both() {
    // Both lights start dark so that the separate toggles below keep them in step.
    Show_Light(m_TF_Light_L, false);
    Show_Light(m_TF_Light_R, false);
    for (;;) {
        co_await engine::wait_seconds(Hazard_Blink);
        Show_Light(m_TF_Light_L, !Light_On(m_TF_Light_L));
        Show_Light(m_TF_Light_R, !Light_On(m_TF_Light_R));
    }
}

// The first toggle hides the model. The loop has no end of its own; Respawn stops it through
// stop_all_routines.
engine::Routine Car_NPC::NPC_Hit() {
    co_await engine::wait_seconds(Hit_Blink_Delay);
    engine::Transform* model = First_Child(transform());
    if (!model) co_return;
    for (;;) {
        model->object().set_active(!model->object().active_self());
        co_await engine::wait_seconds(Hit_Blink);
    }
}
