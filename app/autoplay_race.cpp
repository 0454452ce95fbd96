#include "app/autoplay_race.h"

#include <algorithm>
#include <cmath>

#include "anim/animation.h"
#include "core/game_mgr.h"
#include "engine/runtime.h"
#include "physics/box_collider.h"
#include "physics/rigidbody.h"
#include "race/camera_ctr.h"
#include "race/car_ctr.h"
#include "race/car_npc.h"
#include "race/load_mgr.h"
#include "race/npc_mgr.h"
#include "race/ui_main.h"
#include "ui/button.h"

namespace app {

namespace {

// Fingers: the steering wheel follows the primary pointer, so steering has finger 0.
constexpr int kSteerFinger = 0;
constexpr int kThrottleFinger = 1;
constexpr int kBrakeFinger = 2;
constexpr int kBoosterFinger = 3;
constexpr int kTapFinger = 4;

constexpr const char* kPanelNames[] = {"Panel_M_1", "Panel_M_2", "Panel_M_3", "Panel_M_4",
                                       "Panel_A_1", "Panel_A_2", "Panel_A_3", "Panel_A_4"};
constexpr const char* kButtonNames[] = {"Btn_Left", "Btn_Right", "Btn_Accel", "Btn_Brake", "Btn_Handle"};
constexpr const char* kBoosterButton = "Canvas/Panel_Right_Booster/Btn_Booster";
constexpr const char* kContinueButton = "Canvas/UI_Pause/Btn_Continue";
constexpr const char* kRewardButton = "Canvas/UI_Result/Panel_Result/Btn_Reward";
constexpr const char* kRankButton = "Canvas/UI_Rank/Panel_Rank/Btn_Rank";

constexpr float kRailInside = 5.2f;    // the guard rails' inner faces
constexpr float kRailMargin = 0.2f;    // kept free between the car and a rail
constexpr float kTiltReading = 0.02f;  // a device tilt that steers (and reads as a side)
constexpr float kWheelTurn = 20.0f;    // degrees of wheel the autoplayer turns to steer
constexpr float kWheelDrag = 2.0f;     // screen pixels per frame the finger moves the wheel
constexpr double kTapPause = 0.5;      // real seconds between presses on the result screens
constexpr int kSteeringSchemeTilt = 2;

constexpr float kWeaverRoom = 0.8f;      // kept beside a weaving car on both sides
constexpr float kOvershootRoom = 0.15f;  // kept beside a car changing lanes ...
constexpr float kOvershootTime = 0.04f;  // ... plus its sideways speed over two physics steps

float Next_Lane(int Line, int Side) {
    const int next = std::clamp(Line + (Side == 1 ? 1 : -1), 0, NPC_MGR::LINE_TOTAL - 1);
    return NPC_MGR::Line_Pos[static_cast<std::size_t>(next)];
}

int Scheme() { return Game_MGR::Instance ? Game_MGR::Instance->Game_UI_Tilt() : 0; }

}  // namespace

void Race_Driver::scene_started(Autoplay_Frame& frame) {
    for (std::size_t panel = 0; panel < kPanels; ++panel)
        for (std::size_t button = 0; button < Button_Total; ++button)
            m_Panel_Buttons[panel][button] = std::string("Canvas/") + kPanelNames[panel] + "/" + kButtonNames[button];
    // This race's manner: how close it passes, how far it looks, how much clear road it wants
    // before boosting.
    m_Style.overtake_gap = frame.random.range(0.04f, 0.09f);
    m_Style.lookahead = frame.random.range(1.4f, 1.9f);
    m_Style.boost_clear = frame.random.range(2.0f, 2.8f);
    m_View.obstacles.reserve(64);
    m_View.pickups.reserve(8);
    Find_Race(frame.runtime);
}

void Race_Driver::Find_Race(engine::Runtime& runtime) {
    m_UI_Main = runtime.find_component<UI_Main>();
    m_Camera = runtime.find_component<Camera_Ctr>();
    m_Road = runtime.find_component<Load_MGR>();
    m_Traffic = runtime.find_component<NPC_MGR>();
    m_Car = m_Camera ? m_Camera->m_Car_Ctr : nullptr;
}

void Race_Driver::drive(Autoplay_Frame& frame) {
    if (!m_Car) Find_Race(frame.runtime);
    if (!m_UI_Main || !m_Car || !Game_MGR::Instance) return;
    switch (Game_MGR::Instance->m_State) {
        case RACE_PHASE::RACING:
            Race(frame);
            break;
        case RACE_PHASE::PAUSED:
            Paused(frame);
            break;
        case RACE_PHASE::RESULT:
            Result(frame);
            break;
        case RACE_PHASE::READY:
            Let_Go(frame);
            break;  // the countdown: hands off
    }
}

// --- reading the road ----------------------------------------------------------------------------

void Race_Driver::Read_Road() {
    autoplay::Road_View& v = m_View;
    const engine::Transform& car = m_Car->transform();
    v.x = car.position().x;
    v.z = car.position().z;
    v.half_width = m_Car->m_fHalf_Width_Body;
    v.front = m_Car->m_fHalf_Top_Body;
    v.back = m_Car->m_fHalf_Bottom_Body;
    v.speed = m_Car->Get_Speed_Curr();
    v.lateral_velocity = m_Car->m_Rigidbody ? m_Car->m_Rigidbody->velocity().x : 0.0f;
    // Throttle and booster set the car's velocity afresh every step; braking and a dry tank
    // keep what the last step left.
    v.lateral_carries = m_Car->m_bTouch_Brake || m_UI_Main->m_fFuel_Curr <= 0.0f;
    const float speed_share = m_Car->m_fSpeed_Max > 0.0f ? m_Car->m_fSpeed_Curr / m_Car->m_fSpeed_Max : 0.0f;
    v.lateral_accel = std::min(m_Car->Lateral_Limit(), m_Car->Lateral_Command() * m_Car->Get_Lateral_Factor() *
                                                           m_Car->m_fSteer_Speed * speed_share);
    v.step = engine::Time::kFixedStep;
    v.x_limit = kRailInside - v.half_width - kRailMargin;
    v.booster_fill = m_Car->m_fBooster_Max > 0.0f ? m_Car->m_fBooster_Curr / m_Car->m_fBooster_Max : 0.0f;
    v.booster_held = m_Car->m_bTouch_Booster;
    v.super_rush = Game_MGR::Instance->runtime().service<Race_Session>().SUPER_RUSH_DELAY < 0.0f;
    v.fuel = m_UI_Main->m_fFuel_Curr;
    v.fuel_max = m_UI_Main->m_fFuel_Max;

    v.obstacles.clear();
    if (m_Traffic)
        for (const Car_NPC* npc : m_Traffic->m_Car_NPC_List) {
            if (!npc->object().active_in_hierarchy() || !npc->m_bLive) continue;  // a crashed car is no longer solid
            const auto* box = npc->get<physics::BoxCollider>();
            const auto* body = npc->get<physics::Rigidbody>();
            autoplay::Road_Obstacle o;
            o.x = npc->PositionX();
            o.target_x = npc->m_fTarget_Pos_X;
            // A car signalling heads for the next lane on that side; a weaving one may turn
            // any moment.
            if (npc->m_bCHK_Side_Select) o.target_x = Next_Lane(npc->m_Line_Current, npc->m_Side_Select);
            if (npc->m_Car_Line_Change == 1) o.spread = kWeaverRoom;
            // A car sliding sideways overshoots its lane a little before it stops.
            const float sideways = body ? std::abs(body->velocity().x) : 0.0f;
            if (sideways > 0.1f) o.spread = std::max(o.spread, kOvershootRoom + sideways * kOvershootTime);
            o.half_width = npc->NPC_Car_Width() * 0.5f;
            o.z = npc->transform().position().z;
            o.half_length = box ? box->size().z * 0.5f : 2.0f;
            o.velocity_z = body ? body->velocity().z : 0.0f;
            v.obstacles.push_back(o);
        }

    v.pickups.clear();
    if (m_Road) {
        auto add = [&v](const engine::SceneObject* item, bool fuel) {
            if (!item || !item->active_in_hierarchy()) return;
            const engine::Vec3 at = item->transform().position();
            v.pickups.push_back({at.x, at.z, fuel});
        };
        for (const engine::SceneObject* item : m_Road->m_Item_Booster) add(item, false);
        for (const engine::SceneObject* item : m_Road->m_Item_Fuel) add(item, true);
        add(m_Road->m_Item_SuperRush, false);
    }
}

// --- driving ---------------------------------------------------------------------------------------

std::size_t Race_Driver::Shown_Panel() const {
    const engine::SceneObject* panels[] = {m_UI_Main->m_Panel_M_1, m_UI_Main->m_Panel_M_2, m_UI_Main->m_Panel_M_3,
                                           m_UI_Main->m_Panel_M_4, m_UI_Main->m_Panel_A_1, m_UI_Main->m_Panel_A_2,
                                           m_UI_Main->m_Panel_A_3, m_UI_Main->m_Panel_A_4};
    for (std::size_t i = 0; i < kPanels; ++i)
        if (panels[i] && panels[i]->active_in_hierarchy()) return i;
    return kPanels;
}

void Race_Driver::Race(Autoplay_Frame& frame) {
    Read_Road();
    const autoplay::Drive_Plan plan = autoplay::plan_drive(m_View, m_Style);
    const std::size_t panel = Shown_Panel();
    if (panel == kPanels) return;
    const auto& buttons = m_Panel_Buttons[panel];

    Steer(frame, panel, plan.steer);
    // The throttle button is on the panel only when the throttle is manual.
    if (Game_MGR::Instance->Game_UI_Auto() == 0 && m_View.fuel > 0.0f)
        frame.hands.hold(kThrottleFinger, buttons[Accel]);
    else
        frame.hands.lift(kThrottleFinger);
    if (plan.brake)
        frame.hands.hold(kBrakeFinger, buttons[Brake]);
    else
        frame.hands.lift(kBrakeFinger);
    if (plan.booster)
        frame.hands.hold(kBoosterFinger, kBoosterButton);
    else
        frame.hands.lift(kBoosterFinger);
}

void Race_Driver::Steer(Autoplay_Frame& frame, std::size_t panel, int steer) {
    const int scheme = Scheme();
    if (scheme == 0 || scheme == 1) {
        if (steer == 0)
            frame.hands.lift(kSteerFinger);
        else
            frame.hands.hold(kSteerFinger, m_Panel_Buttons[panel][steer < 0 ? Left : Right]);
    } else if (scheme == kSteeringSchemeTilt) {
        frame.runtime.input().set_acceleration(engine::Vec3(kTiltReading * static_cast<float>(steer), 0.0f, -1.0f));
    } else {
        Steer_Wheel(frame, panel, steer);
    }
}

// The wheel turns left while the finger moves left across it and stays where it was left;
// letting go centres it. So: hold it and drag until it is turned enough, let go to go straight.
void Race_Driver::Steer_Wheel(Autoplay_Frame& frame, std::size_t panel, int steer) {
    if (steer == 0) {
        frame.hands.lift(kSteerFinger);
        return;
    }
    frame.hands.hold(kSteerFinger, m_Panel_Buttons[panel][Handle]);
    const float angle = m_Car->m_fHandle_Angle;  // positive turns left
    const float wanted = -kWheelTurn * static_cast<float>(steer);
    if ((steer > 0 && angle > wanted) || (steer < 0 && angle < wanted))
        frame.hands.drag(kSteerFinger, kWheelDrag * static_cast<float>(steer));
}

void Race_Driver::Let_Go(Autoplay_Frame& frame) {
    for (int finger : {kSteerFinger, kThrottleFinger, kBrakeFinger, kBoosterFinger}) frame.hands.lift(finger);
    frame.runtime.input().set_acceleration(engine::Vec3(0.0f, 0.0f, -1.0f));
}

// --- popups ------------------------------------------------------------------------------------------

// A pause it did not ask for (the window lost the focus): carry on.
void Race_Driver::Paused(Autoplay_Frame& frame) {
    Let_Go(frame);
    engine::Runtime& rt = frame.runtime;
    if (rt.time().real_time < m_Next_Tap || !rt.find(kContinueButton)) return;
    if (frame.hands.tap(kTapFinger, kContinueButton)) m_Next_Tap = rt.time().real_time + kTapPause;
}

void Race_Driver::Result(Autoplay_Frame& frame) {
    Let_Go(frame);
    engine::Runtime& rt = frame.runtime;
    if (rt.time().real_time < m_Next_Tap) return;
    if (const engine::SceneObject* rank = rt.find(kRankButton)) {
        // Wait for the popup to settle, so the press lands where the button stays.
        const engine::Transform* panel = rank->transform().parent();
        const auto* slide = panel ? panel->object().get<anim::Animation>() : nullptr;
        if (slide && slide->is_playing()) return;
        if (frame.hands.tap(kTapFinger, kRankButton)) m_Next_Tap = rt.time().real_time + kTapPause;
        return;
    }
    const engine::SceneObject* reward = rt.find(kRewardButton);
    const auto* collect = reward ? reward->get<ui::Button>() : nullptr;
    if (collect && collect->responsive() && frame.hands.tap(kTapFinger, kRewardButton))
        m_Next_Tap = rt.time().real_time + kTapPause;
}

}  // namespace app
