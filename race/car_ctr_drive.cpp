// Car_Ctr: the physics step. The body's velocity is rebuilt every step from the input, the
// booster and the super rush; all integration uses the fixed step time.
#include <algorithm>

#include <glm/geometric.hpp>

#include "core/game_mgr.h"
#include "engine/input.h"
#include "engine/runtime.h"
#include "engine/tilt_calibration.h"
#include "physics/rigidbody.h"
#include "race/car_ctr.h"
#include "race/car_ctr_sounds.h"
#include "race/effect_skidmark.h"
#include "race/ui_main.h"

namespace {

// Rebuilds the car's motion once per physics step. The steering scheme first yields a sideways
// command; super rush, booster, brake or throttle then set the forward velocity, and the sideways
// step adds its share last. Drive_Flags carries the chosen mode to the later pieces, which use it
// for acceleration decay, pitch, sideways limits and skid strips. m_fSpeed_Curr is the speed the
// drive modes work with, and it is read back from the body when the car coasts or brakes. The two
// timers, steering side and super rush, hold negative values and count up to zero.
constexpr int SIDE_LEFT = 1;
constexpr int SIDE_RIGHT = 0;
constexpr float BUTTON_SIDE_DELAY = -0.01f;
constexpr float TILT_SIDE_DELAY = -0.06f;
// The tilt value moves in steps of 0.05, so a lean of 0.01 g (0.05) does not count as a side,
// while 0.02 g (0.10) does.
constexpr float TILT_SIDE_THRESHOLD = 0.06f;
constexpr float TILT_STEP = 0.05f;  // per hundredth of a g
constexpr float TILT_GAIN = 1000.0f;
constexpr float WHEEL_TURN_SPEED = 130.0f;  // degrees per second
constexpr float WHEEL_ANGLE_MAX = 45.0f;
constexpr float WHEEL_GAIN = -5.0f;
constexpr int SIDE_CHANGE_SOUND_SPEED = 80;  // shown speed above which side changes and brakes sound
constexpr float BOOST_PITCH_SPEED = 50.0f;   // degrees per second
constexpr float PITCH_SPEED = 30.0f;
constexpr float ROLL_SPEED = 30.0f;
constexpr float ROLL_BACK_SPEED = 50.0f;
constexpr float ACCEL_DECAY = 20.0f;  // units/s² per second
// Braking therefore weakens as the car slows: at speed 40 it is 80 units/s², which takes 1.6 off
// in a step of 0.02 s.
constexpr float BRAKE_FACTOR = 2.0f;  // deceleration per unit of forward speed
constexpr float ROLL_COMMAND = 0.5f;  // command size from which the body rolls
constexpr float LATERAL_LIMIT_BRAKING = 25.0f;
constexpr float LATERAL_LIMIT_NO_FUEL = 15.0f;

}  // namespace

// The order matters. Super rush, booster and throttle replace the whole velocity with a forward
// one, so a sideways change made before them would be lost. The pitch is written before the
// sideways step because that step may overwrite the body rotation with the roll.
void Car_Ctr::on_physics_step() {
    const float dt = runtime().time().delta();
    // Cleared ahead of the early return, so the flag does not stay set once the car stops running;
    // booster and throttle set it again each step.
    if (m_UI_Main) m_UI_Main->m_bAccel_On = false;
    if (!m_bRun || !m_Rigidbody) return;

    Drive_Flags flags;
    Steer_Command(dt);
    if (m_fSteer_Delay < 0.0f) {
        m_fSteer_Delay += dt;
        // Snapped to exactly zero because Hold_Side compares with zero to see that the timer is
        // idle.
        if (m_fSteer_Delay >= 0.0f) m_fSteer_Delay = 0.0f;
    }
    Super_Rush_Step(dt, flags);
    Drive_Mode(dt, flags);
    // The cap keeps the needle at its end stop when a booster or super rush exceeds the normal top
    // speed; a top speed of zero would otherwise divide by zero.
    Set_Accel_Needle(m_fSpeed_Max > 0.0f ? std::min(m_fSpeed_Curr / m_fSpeed_Max, 1.0f) : 0.0f);
    Accel_Decay(dt, flags);
    Pitch_Step(dt, flags);
    Lateral_Step(dt, flags);

    Skid_Step(flags);
    if (m_UI_Main && m_UI_Main->m_fFuel_Curr >= 0.1f) Overtake_Step(dt);
}

// === steering ======================================================================================

void Car_Ctr::Steer_Command(float dt) {
    // The command is not carried over: with no button held it stays zero, and Lateral_Step then
    // straightens the car.
    m_Steer_Direction = engine::Vec3(0.0f);
    const int scheme = Game_MGR::Instance->Game_UI_Tilt();
    if (scheme == 0 || scheme == 1)
        Steer_Buttons();
    else if (scheme == SCHEME_TILT)
        Steer_Tilt(dt);
    else
        Steer_Wheel(dt);
}

// A change is reported only while the timer runs. The first call with an idle timer stores the
// side, starts the timer and returns false. With the tilt delay of -0.06, a lean to the left
// followed one 0.02 s step later by a lean to the right returns true.
bool Car_Ctr::Hold_Side(int Side, float Delay) {
    if (m_fSteer_Delay == 0.0f) {
        m_fSteer_Delay = Delay;
        m_Steer_Left = Side;
        return false;
    }
    const bool changed = Side != m_Steer_Left;
    m_Steer_Left = Side;
    return changed;
}

void Car_Ctr::Steer_Buttons() {
    // Keys and gamepad reach m_bTouch_* through the on-screen buttons they press (UI_Main).
    const bool left = m_bTouch_Left;
    const bool right = m_bTouch_Right;
    bool changed = false;
    if (left) {
        m_Steer_Direction.x = -Get_Steer_Max();
        changed = Hold_Side(SIDE_LEFT, BUTTON_SIDE_DELAY) || changed;
    }
    // Handled after the left button, so with both held the right command wins.
    if (right) {
        m_Steer_Direction.x = Get_Steer_Max();
        changed = Hold_Side(SIDE_RIGHT, BUTTON_SIDE_DELAY) || changed;
    }
    if (changed && m_Speed_Display > SIDE_CHANGE_SOUND_SPEED)
        Game_MGR::Instance->Play_Sound(car_sound::EFFECTS, car_sound::SE_BRAKE_LOOP, false, false);
}

void Car_Ctr::Steer_Tilt(float dt) {
    // The lean from the pose the player calibrated (at the race start, or in the settings).
    const float a = runtime().service<engine::TiltCalibration>().lean(runtime().input().acceleration());
    // The cast cuts towards zero, which hides sensor noise and leaves a dead zone below 0.01 g. A
    // lean of 0.037 becomes 3, then 0.15; with a 0.02 s step the command is 3 times the steering
    // factor.
    const float q = static_cast<float>(static_cast<int>(a * 100.0f)) * TILT_STEP;
    m_Steer_Direction.x = q * TILT_GAIN * Get_Steer_Factor() * dt;
    bool changed = false;
    if (q < -TILT_SIDE_THRESHOLD)
        changed = Hold_Side(SIDE_LEFT, TILT_SIDE_DELAY);
    else if (q > TILT_SIDE_THRESHOLD)
        changed = Hold_Side(SIDE_RIGHT, TILT_SIDE_DELAY);
    if (changed && m_Speed_Display > SIDE_CHANGE_SOUND_SPEED)
        Game_MGR::Instance->Play_Sound(car_sound::EFFECTS, car_sound::SE_BRAKE_LOOP, false, false);
}

void Car_Ctr::Steer_Wheel(float dt) {
    if (m_bTouch_Handle) {
        const float pointer_x = runtime().input().pointer_position().x;
        // Whole numbers are compared, so jitter within one unit does not turn the wheel, and a
        // pointer held still keeps the angle reached. The wheel turns at a fixed rate, however far
        // the pointer moved.
        const int now = static_cast<int>(pointer_x);
        const int last = static_cast<int>(m_fHandle_PosX);
        if (now < last)
            m_fHandle_Angle = std::min(m_fHandle_Angle + WHEEL_TURN_SPEED * dt, WHEEL_ANGLE_MAX);
        else if (now > last)
            m_fHandle_Angle = std::max(m_fHandle_Angle - WHEEL_TURN_SPEED * dt, -WHEEL_ANGLE_MAX);
        m_fHandle_PosX = pointer_x;
    } else {
        m_fHandle_PosX = 0.0f;
        m_fHandle_Angle = 0.0f;
    }
    // The negative gain maps a positive angle, made by moving the pointer left, to a leftward
    // command: 45 degrees in a 0.02 s step gives -4.5 times the steering factor.
    m_Steer_Direction.x = dt * Get_Steer_Factor() * (m_fHandle_Angle * WHEEL_GAIN);
    if (m_UI_Main) m_UI_Main->Set_Handle(m_fHandle_Angle);
}

// === speed ===========================================================================================

void Car_Ctr::Set_Forward_Velocity(float fSpeed) { m_Rigidbody->set_velocity(transform().forward() * fSpeed); }

// The delay is a reference into the race session, so the countdown is kept there between steps: -3
// means three seconds left. The speed is set outright, with no build-up, and Driving is still
// flagged on the step in which the rush ends.
void Car_Ctr::Super_Rush_Step(float dt, Drive_Flags& Flags) {
    float& rush = runtime().service<Race_Session>().SUPER_RUSH_DELAY;
    if (rush >= 0.0f) return;
    m_fSpeed_Curr = m_fSpeed_Max * Game_MGR::Instance->m_fSuper_Rush_Power;
    Set_Forward_Velocity(m_fSpeed_Curr);
    rush += dt;
    if (rush >= 0.0f) {
        rush = 0.0f;
        if (m_UI_Main) m_UI_Main->Screen_Effect_Dash_Finish();
        Car_SuperRush(false);
    }
    Flags.Driving = true;
}

// Booster beats brake, and brake beats throttle. Only the throttle needs fuel; without it the
// stored speed just follows the body.
void Car_Ctr::Drive_Mode(float dt, Drive_Flags& Flags) {
    if (m_bTouch_Booster) {
        Boost_Step(dt);
        Flags.Driving = Flags.Posture = true;
        return;
    }
    if (m_bTouch_Brake) {
        Brake_Step(dt);
        Flags.Braking = Flags.Posture = true;
        return;
    }
    const float forward = Get_Speed_Curr();
    if (Fuel_Left()) {
        if (m_fSpeed_Curr > m_fSpeed_Max) {
            // Above top speed (after a booster or a super rush) the body's own drag slows it.
            m_fSpeed_Curr = glm::length(m_Rigidbody->velocity());
            // Turns the whole remaining speed, sideways part included, back onto the forward axis.
            // The throttle is not looked at until the speed is down to the top speed.
            Set_Forward_Velocity(m_fSpeed_Curr);
        } else if (m_bTouch_Accel) {
            Throttle_Step(dt);
            Flags.Driving = Flags.Posture = true;
            return;
        } else if (m_fSpeed_Curr > 0.0f) {
            // A stored speed of zero is left at zero, so after a crash a coasting car does not
            // take up the speed the collision left in the body.
            m_fSpeed_Curr = forward;
        }
    } else {
        m_fSpeed_Curr = forward;
    }
    // Driving can be set here only by the super rush, which thus holds the current pitch.
    Flags.Posture = Flags.Driving;
}

void Car_Ctr::Boost_Step(float dt) {
    m_fBooster_Curr -= dt;
    if (m_fBooster_Curr <= 0.0f) {
        m_fBooster_Curr = 0.0f;
        Car_Booster(false);
    }
    Refresh_Booster_Gage();
    // The raised ceiling keeps Accel_Decay from cutting the boost. It stays raised until
    // Throttle_Step restores the normal one.
    m_fAccel_Max = m_fAccel_Limit;
    m_fAccel = std::min(m_fAccel + m_fBooster_Accel * dt, m_fAccel_Limit);
    // The booster speed is a hard cap: a car that is faster, for instance from a super rush, drops
    // to it at once.
    m_fSpeed_Curr = std::min(m_fSpeed_Curr + m_fAccel * dt, m_fBooster);
    Set_Forward_Velocity(m_fSpeed_Curr);
    m_fSteer_Angle_X = std::max(m_fSteer_Angle_X - BOOST_PITCH_SPEED * dt, -m_fSteer_Angle_X_Max);
    if (m_UI_Main) m_UI_Main->m_bAccel_On = true;
}

void Car_Ctr::Brake_Step(float dt) {
    const engine::Vec3 forward = transform().forward();
    m_fBrake = BRAKE_FACTOR * Get_Speed_Curr();
    engine::Vec3 velocity = m_Rigidbody->velocity() - forward * m_fBrake * dt;
    // Also stops a body that was already moving backwards when the brake was pressed.
    if (glm::dot(velocity, forward) < 0.0f) velocity = engine::Vec3(0.0f);  // never rolls backwards
    m_Rigidbody->set_velocity(velocity);
    m_fSpeed_Curr = glm::length(velocity);
    m_fSteer_Angle_X = std::min(m_fSteer_Angle_X + PITCH_SPEED * dt, m_fSteer_Angle_X_Max);
    if (m_Speed_Display > SIDE_CHANGE_SOUND_SPEED)
        Game_MGR::Instance->Play_Sound(car_sound::EFFECTS, car_sound::SE_BRAKE, false, true);
    if (m_Effect_Spark && m_Effect_Spark->active_self() && m_fSpeed_Curr < 10.0f) m_Effect_Spark->set_active(false);
}

void Car_Ctr::Throttle_Step(float dt) {
    m_fAccel_Max = Game_MGR::Instance->m_fAccel_Max;
    // Acceleration above the ceiling, left by a booster, is not cut here; Accel_Decay lowers it.
    // From 50 to a ceiling of 30 takes about a second.
    if (m_fAccel <= m_fAccel_Max) m_fAccel = std::min(m_fAccel + m_fAccel_Power * dt, m_fAccel_Max);
    m_fSpeed_Curr = std::min(m_fSpeed_Curr + m_fAccel * dt, m_fSpeed_Max);
    Set_Forward_Velocity(m_fSpeed_Curr);
    m_fSteer_Angle_X = std::max(m_fSteer_Angle_X - PITCH_SPEED * dt, -m_fSteer_Angle_X_Max);
    if (m_UI_Main) m_UI_Main->m_bAccel_On = true;
}

// Two cases fall: acceleration with no drive mode active, and acceleration over the ceiling even
// while driving. The floor is 1, but a value already below it, such as the 0 after a traffic
// crash, is not raised here.
void Car_Ctr::Accel_Decay(float dt, const Drive_Flags& Flags) {
    if ((m_fAccel > 1.0f && !Flags.Driving) || m_fAccel > m_fAccel_Max)
        m_fAccel = std::max(m_fAccel - ACCEL_DECAY * dt, 1.0f);
}

// === posture and sideways motion =======================================================================

void Car_Ctr::Set_Body_Rotation(engine::Vec3 Euler) {
    if (m_Body) m_Body->set_local_euler(Euler);
}

void Car_Ctr::Pitch_Step(float dt, const Drive_Flags& Flags) {
    if (Tilt_Scheme()) return;
    if (!Flags.Posture) m_fSteer_Angle_X = engine::move_towards(m_fSteer_Angle_X, 0.0f, PITCH_SPEED * dt);
    Set_Body_Rotation(engine::Vec3(m_fSteer_Angle_X, 0.0f, 0.0f));
}

void Car_Ctr::Lateral_Step(float dt, const Drive_Flags& Flags) {
    engine::Vec3 velocity = m_Rigidbody->velocity();
    float command = m_Steer_Direction.x;
    if (command == 0.0f) {
        // These are world axes, so this relies on the road running along z.
        velocity.x = velocity.y = 0.0f;  // only forward motion remains
        m_Rigidbody->set_velocity(velocity);
        if (m_fSteer_Angle_Z != 0.0f) {
            m_fSteer_Angle_Z = engine::move_towards(m_fSteer_Angle_Z, 0.0f, ROLL_BACK_SPEED * dt);
            Set_Body_Rotation(engine::Vec3(0.0f, 0.0f, m_fSteer_Angle_Z));
        }
        return;
    }
    // The command is bounded by the forward speed; only its size decides the roll.
    const float forward = Get_Speed_Curr();
    // A car standing still gets a command of 0 and so cannot slide sideways; at speed 2 a command
    // of 3 becomes 2.
    if (command > 0.0f && command >= forward)
        command = forward;
    else if (command < 0.0f && command <= -forward)
        command = -forward;
    if (command >= ROLL_COMMAND)
        m_fSteer_Angle_Z = std::min(m_fSteer_Angle_Z + ROLL_SPEED * dt, m_fSteer_Angle_Z_Max);
    else if (command <= -ROLL_COMMAND)
        m_fSteer_Angle_Z = std::max(m_fSteer_Angle_Z - ROLL_SPEED * dt, -m_fSteer_Angle_Z_Max);

    // From here only its sign counts.
    const float sign = command > 0.0f ? Lateral_Command() : (command < 0.0f ? -Lateral_Command() : 0.0f);
    // Sideways acceleration grows with speed. With a command of 3, a lateral factor of 1 and a
    // handling of 35, half the top speed gives 52.5, or 1.05 units/s in a 0.02 s step.
    float lateral =
        m_fSpeed_Max > 0.0f ? sign * Get_Lateral_Factor() * m_fSteer_Speed * m_fSpeed_Curr / m_fSpeed_Max : 0.0f;
    if (Flags.Braking) lateral = std::clamp(lateral, -LATERAL_LIMIT_BRAKING, LATERAL_LIMIT_BRAKING);
    if (!Fuel_Left() && (runtime().service<Race_Session>().SUPER_RUSH_DELAY >= 0.0f || m_bTouch_Booster))
        lateral = std::clamp(lateral, -LATERAL_LIMIT_NO_FUEL, LATERAL_LIMIT_NO_FUEL);
    // An override of Lateral_Limit must not return a negative value, since std::clamp needs its
    // lower bound to be no greater than its upper one.
    lateral = std::clamp(lateral, -Lateral_Limit(), Lateral_Limit());

    // After throttle, booster or rush this starts from a purely forward velocity, so the drift
    // does not pile up from step to step. Braking and coasting keep the sideways part, so there it
    // accumulates.
    velocity.x += lateral * dt;
    m_Rigidbody->set_velocity(velocity);
    Set_Body_Rotation(engine::Vec3(0.0f, 0.0f, m_fSteer_Angle_Z));
}

void Car_Ctr::Skid_Step(const Drive_Flags& Flags) {
    const bool hard = Flags.Braking && m_Speed_Display > SIDE_CHANGE_SOUND_SPEED;
    // The tyres are told only when the state changes, once at the start of hard braking and once
    // at its end.
    if (hard == m_bSkid) return;
    m_bSkid = hard;
    for (Effect_SkidMark* mark : m_Skid_Marks) mark->Skid_Lay(hard);
}
