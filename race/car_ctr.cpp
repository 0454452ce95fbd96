// Car_Ctr: start-up, the controls, the race flow, the per-frame update and the queries.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "anim/particle_effect.h"
#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/render_data.h"
#include "engine/runtime.h"
#include "engine/tilt_calibration.h"
#include "physics/box_collider.h"
#include "physics/rigidbody.h"
#include "race/camera_ctr.h"
#include "race/car_ctr.h"
#include "race/car_ctr_sounds.h"
#include "race/effect_skidmark.h"
#include "race/load_mgr.h"
#include "race/npc_mgr.h"
#include "race/ui_main.h"
#include "ui/image.h"
#include "ui/text.h"

namespace {

// Turns world units per second into the number shown on the HUD: a forward speed of 20 reads 90.
constexpr float SPEED_DISPLAY_RATE = 4.5f;
constexpr float BOOSTER_ENGINE_PITCH = 1.5f;
constexpr int ITEM_BOOSTER = 1;    // pre-race item: booster capacity × its ability
constexpr int ITEM_MAX_SPEED = 2;  // pre-race item: top speed × (1 + its ability)

// Body box half sizes (width, ahead, behind) of the nine cars.
struct Body_Box {
    float Half_Width, Half_Top, Half_Bottom;
};
// Indexed by the selected car. The boxes need not be centred lengthwise: the third car reaches
// 1.48 ahead of its origin and 2.0 behind it.
constexpr std::array<Body_Box, Game_MGR::CAR_TOTAL> BODY_BOXES{{{0.8f, 1.74f, 1.63f},
                                                                {1.0f, 1.8f, 1.71f},
                                                                {0.8f, 1.48f, 2.0f},
                                                                {0.8f, 1.65f, 1.68f},
                                                                {0.8f, 1.61f, 1.56f},
                                                                {0.8f, 1.77f, 1.74f},
                                                                {0.8f, 1.6f, 1.59f},
                                                                {0.8f, 1.77f, 1.74f},
                                                                {0.8f, 1.71f, 1.7f}}};

// Steering by the sensitivity setting 1..6: button magnitude, tilt and wheel factor, lateral factor.
struct Sensitivity {
    float Steer_Max, Steer_Factor, Lateral_Factor;
};
constexpr std::array<Sensitivity, 6> SENSITIVITY{{{30.0f, 0.3f, 2.5f},
                                                  {40.0f, 0.6f, 3.0f},
                                                  {50.0f, 1.0f, 4.0f},
                                                  {60.0f, 2.0f, 5.0f},
                                                  {80.0f, 3.0f, 6.0f},
                                                  {100.5f, 4.0f, 7.0f}}};
constexpr Sensitivity SENSITIVITY_OTHER{7.0f, 1.0f, 3.0f};

// Settings start at 1 and the table at 0, so setting 3 gives {50, 1, 4}. Values outside 1..6, such
// as 0 or 7, get SENSITIVITY_OTHER, not the nearest row.
const Sensitivity& Sensitivity_Of(int Setting) {
    if (Setting >= 1 && Setting <= static_cast<int>(SENSITIVITY.size()))
        return SENSITIVITY[static_cast<std::size_t>(Setting - 1)];
    return SENSITIVITY_OTHER;
}

// Accepts a null parent and returns null for it, so look-ups can be chained without checks; each
// missing link is logged. Where serves the message alone.
engine::SceneObject* Child(engine::Transform* Parent, std::string_view Path, std::string_view Where) {
    engine::Transform* found = Parent ? Parent->find(Path) : nullptr;
    if (!found) engine::log::warn("===>> [CAR] missing: {} in {}", Path, Where);
    return found ? &found->object() : nullptr;
}

// Stays quiet about a null object, since the look-up that produced it has already logged the gap.
template <class T>
T* Part(engine::SceneObject* Object, std::string_view What) {
    T* part = Object ? Object->get<T>() : nullptr;
    if (Object && !part) engine::log::warn("===>> [CAR] missing: the {} of {}", What, Object->name());
    return part;
}

void Show(engine::SceneObject* Object, bool bShow) {
    if (Object) Object->set_active(bShow);
}

}  // namespace

// === start-up ===================================================================================

void Car_Ctr::on_start() {
    runtime().service<Race_Session>().SUPER_RUSH_DELAY = 0.0f;
    // Has to come first: the tuning sets the gauge and needle found here, and the effects attach
    // to objects found here.
    Find_Scene_Parts();
    Load_Tuning();
    Build_Effects();
    Set_Body_Box();
    Build_Overtake_Parts();
    // Follows the device from now on, so the race start calibrates to a settled average.
    runtime().service<engine::TiltCalibration>();
}

void Car_Ctr::Find_Scene_Parts() {
    engine::SceneObject* canvas = runtime().find("Canvas");
    if (!canvas) engine::log::warn("===>> [CAR] missing: Canvas");
    m_UI_Main = Part<UI_Main>(canvas, "UI_Main");
    engine::SceneObject* road = runtime().find("Road");
    if (!road) engine::log::warn("===>> [CAR] missing: Road");
    m_Load_MGR = Part<Load_MGR>(road, "Load_MGR");
    m_NPC_MGR = Part<NPC_MGR>(road, "NPC_MGR");

    engine::Transform* canvas_tf = canvas ? &canvas->transform() : nullptr;
    engine::SceneObject* panel = Child(canvas_tf, "Panel_Right_Booster", "Canvas");
    m_Text_Speed =
        Part<ui::Text>(Child(panel ? &panel->transform() : nullptr, "Text_Speed", "Panel_Right_Booster"), "text");
    // The gauges' parent is found by position, not by name, so reordering the children of
    // Panel_Right_Booster in the scene breaks this look-up.
    engine::Transform* gauges = panel && panel->transform().child_count() > 0 ? panel->transform().child(0) : nullptr;
    if (panel && !gauges) engine::log::warn("===>> [CAR] missing: the first child of Panel_Right_Booster");
    m_IMG_Booster_Gage = Part<ui::Image>(Child(gauges, "IMG_Booster_Gage", "the booster button"), "image");
    engine::SceneObject* needle = Child(gauges, "IMG_Accel_Needle", "the booster button");
    m_TF_Accel_Needle = needle ? &needle->transform() : nullptr;

    engine::SceneObject* body = Child(&transform(), "Car/Body", object().name());
    m_Body = body ? &body->transform() : nullptr;
    m_BrakeLights = Child(m_Body, "BrakeLights", "Car/Body");
    m_Booster = Child(m_Body, "Booster", "Car/Body");
    m_Effect_Get = Child(&transform(), "Effect_Get", object().name());
    m_Effect_Turbo = Child(&transform(), "Effect_Turbo", object().name());
    m_Effect_Spark = Child(&transform(), "Effect_Spark", object().name());

    m_Rigidbody = get<physics::Rigidbody>();
    m_Box_Collider = get<physics::BoxCollider>();
    if (!m_Rigidbody || !m_Box_Collider)
        engine::log::error("===>> [CAR] missing: the rigid body and box collider of {}", object().name());
    m_Skid_Marks = object().get_all_in_children<Effect_SkidMark>(true);

    if (auto* camera = runtime().find_component<Camera_Ctr>()) m_Main_Camera = camera->get<engine::Camera>();
    if (!m_Main_Camera) engine::log::warn("===>> [CAR] missing: the race camera");
}

void Car_Ctr::Load_Tuning() {
    const Game_MGR& gm = *Game_MGR::Instance;
    m_fSpeed_Max = gm.CA_Speed_Max();
    // The item's ability is an extra share here: a top speed of 50 with an ability of 0.1 becomes
    // 55.
    if (gm.Get_Item_Select(ITEM_MAX_SPEED) == 1) m_fSpeed_Max += m_fSpeed_Max * gm.Get_Item_Ability(ITEM_MAX_SPEED);
    m_fAccel_Power = gm.CA_Accel();
    m_fAccel_Max = gm.m_fAccel_Max;
    m_fBooster_Accel = gm.m_fBooster_Accel;
    m_fBooster_Max = gm.CA_Booster_Max();
    // Here the ability is the whole factor, unlike for the top speed item: a capacity of 100 with
    // an ability of 1.5 becomes 150, and an ability below 1 would shrink it.
    if (gm.Get_Item_Select(ITEM_BOOSTER) == 1) m_fBooster_Max *= gm.Get_Item_Ability(ITEM_BOOSTER);
    m_fSteer_Speed = gm.m_fHandling;

    // Uses m_fSpeed_Max with the item bonus already in it, so it must stay after that step; the
    // top speed item therefore strengthens the booster too.
    m_fBooster = gm.m_fBooster_Power * m_fSpeed_Max;
    m_fBooster_Curr = m_fBooster_Max;
    if (m_IMG_Booster_Gage) m_IMG_Booster_Gage->set_fill_amount(m_fBooster_Gage_Max);
    Set_Accel_Needle(0.0f);
}

void Car_Ctr::Build_Effects() {
    if (m_Booster) {
        // Each new effect becomes a child of its exhaust, not of m_Booster, so the list being
        // walked does not change.
        for (engine::Transform* exhaust : m_Booster->transform().children()) {
            engine::SceneObject* effect =
                runtime().instantiate("Effects/Effect_Booster", std::nullopt, std::nullopt, exhaust);
            if (auto* ps = effect ? effect->get_in_children<anim::ParticleEffect>(true) : nullptr)
                m_PS_Booster.push_back(ps);
            else
                engine::log::warn("===>> [CAR] missing: the particle effect of Effects/Effect_Booster");
        }
        m_Booster->set_active(false);
    }
    if (m_Effect_Get) {
        engine::SceneObject* effect =
            runtime().instantiate("Effects/Effect_Booster_Get", std::nullopt, std::nullopt, &m_Effect_Get->transform());
        m_PS_Effect_Get = effect ? effect->get_in_children<anim::ParticleEffect>(true) : nullptr;
        if (!m_PS_Effect_Get)
            engine::log::warn("===>> [CAR] missing: the particle effect of Effects/Effect_Booster_Get");
        m_Effect_Get->set_active(false);
    }
    // Brake lights, sparks and the turbo flame show only while their control is held.
    Show(m_BrakeLights, false);
    Show(m_Effect_Spark, false);
    Show(m_Effect_Turbo, false);
}

void Car_Ctr::Set_Body_Box() {
    const int car = Game_MGR::Instance->Select_Car();
    if (car < 0 || car >= Game_MGR::CAR_TOTAL) return;  // keeps what the car template gives
    const Body_Box& box = BODY_BOXES[static_cast<std::size_t>(car)];
    m_fHalf_Width_Body = box.Half_Width;
    m_fHalf_Top_Body = box.Half_Top;
    m_fHalf_Bottom_Body = box.Half_Bottom;
}

void Car_Ctr::Build_Overtake_Parts() {
    engine::SceneObject* canvas = runtime().find("Canvas");
    engine::Transform* layer = canvas && canvas->transform().child_count() > 0 ? canvas->transform().child(0) : nullptr;
    if (!layer) engine::log::warn("===>> [CAR] missing: the first child of Canvas");
    // The hidden texts are made ahead of use. Without a layer or a template the list ends up
    // shorter than m_PFT_Total, perhaps empty, so code that picks a text must go by the list's
    // size.
    m_PFT.clear();
    for (int i = 0; layer && i < m_PFT_Total; ++i) {
        engine::SceneObject* text = runtime().instantiate("Effects/Floating_Text", std::nullopt, std::nullopt, layer);
        if (!text) {
            engine::log::warn("===>> [CAR] missing: the template Effects/Floating_Text");
            // The remaining copies come from the same template, so trying them would just repeat
            // the warning.
            break;
        }
        text->set_active(false);
        m_PFT.push_back(text);
    }
    auto spark = [this]() -> anim::ParticleEffect* {
        engine::SceneObject* effect =
            runtime().instantiate("Effects/Effect_Spark", std::nullopt, std::nullopt, &transform());
        if (!effect) {
            engine::log::warn("===>> [CAR] missing: the template Effects/Effect_Spark");
            return nullptr;
        }
        effect->set_active(false);
        return effect->get_in_children<anim::ParticleEffect>(true);
    };
    m_PS_Effect_OT_Left = spark();
    m_PS_Effect_OT_Right = spark();
    m_fPass_Delay = m_fPass_Delay_Max;
}

// === controls ==================================================================================

void Car_Ctr::Car_Brake(bool bCHK) {
    m_bTouch_Brake = bCHK;
    Show(m_BrakeLights, bCHK);
    Show(m_Effect_Spark, bCHK);
}

void Car_Ctr::Car_Booster(bool bCHK) {
    // A press with an empty tank and a repeat of the current state are ignored, so the sound and
    // the screen effect start once per press. A release gets through with an empty tank, otherwise
    // the booster could not be switched off when it runs out.
    if ((bCHK && m_fBooster_Curr <= 0.0f) || bCHK == m_bCHK_Booster) return;
    Game_MGR& gm = *Game_MGR::Instance;
    m_bTouch_Booster = bCHK;
    gm.Boost_On(bCHK);
    if (bCHK) {
        gm.Play_Sound(car_sound::EFFECTS, car_sound::SE_BOOSTER, false, false);
        if (m_UI_Main) m_UI_Main->Screen_Effect_Dash_Start();
    } else if (m_UI_Main) {
        m_UI_Main->Screen_Effect_Dash_Finish();
    }
    Show_Booster_Exhausts(bCHK);
    m_bCHK_Booster = bCHK;
}

void Car_Ctr::Car_SuperRush(bool bCHK) {
    // Must come first: releasing the booster calls Boost_On(false) and stops the exhausts, which
    // would undo the super rush if done after the lines below.
    if (m_bTouch_Booster) Car_Booster(false);
    Game_MGR& gm = *Game_MGR::Instance;
    gm.Boost_On(bCHK);
    if (bCHK) gm.Play_Sound(car_sound::EFFECTS, car_sound::SE_SUPER_RUSH, false, false);
    Show_Booster_Exhausts(bCHK);
}

void Car_Ctr::Show_Booster_Exhausts(bool bOn) {
    if (!m_Booster || m_Booster->transform().child_count() == 0) return;
    m_Booster->set_active(bOn);
    for (anim::ParticleEffect* effect : m_PS_Booster) {
        if (bOn)
            effect->play();
        else
            effect->stop();
    }
}

// The brake is released whichever way bCHK goes, and through Car_Brake() so that its lights and
// sparks go out with the flag.
void Car_Ctr::Booster_Effect(bool bCHK) {
    Show(m_Effect_Turbo, bCHK);
    if (m_bTouch_Brake) Car_Brake(false);
}

// === race flow ===================================================================================

void Car_Ctr::Race_Start() {
    Game_MGR& gm = *Game_MGR::Instance;
    m_bRun = true;
    // Straight ahead is however the player holds the device as the race starts.
    if (gm.Game_UI_Tilt() == SCHEME_TILT) runtime().service<engine::TiltCalibration>().calibrate();
    gm.Play_Sound(car_sound::ENGINE, car_sound::LOW_OFF, true, false);
    if (gm.Game_UI_Auto() == 1) m_bTouch_Accel = true;
    // The brake loop is started and paused at once, so lifting the pause is enough to make it
    // sound.
    gm.Play_Sound(car_sound::BRAKE_LOOP, car_sound::SE_BRAKE_LOOP, true, false);
    gm.Pause_Sound(car_sound::BRAKE_LOOP, true);
}

// Resumes rather than starts: no new tilt calibration and no new sounds, just the engine loop that
// Pause() or Race_Finish() paused.
void Car_Ctr::Race_Restart() {
    Game_MGR::Instance->Pause_Sound(car_sound::ENGINE, false);
    m_bRun = true;
}

void Car_Ctr::Pause(bool bPause) {
    Game_MGR& gm = *Game_MGR::Instance;
    gm.Pause_Sound(car_sound::ENGINE, bPause);
    // Lifting the pause brings back the engine but not the brake loop, which could otherwise sound
    // although the brake is no longer held.
    if (bPause) gm.Pause_Sound(car_sound::BRAKE_LOOP, true);
}

void Car_Ctr::Race_Finish() {
    Game_MGR& gm = *Game_MGR::Instance;
    gm.Play_Sound(car_sound::EFFECTS, car_sound::BTN_SOUND, false, false);
    gm.Pause_Sound(car_sound::ENGINE, true);
    gm.Pause_Sound(car_sound::BRAKE_LOOP, true);
    if (m_UI_Main) m_UI_Main->Popup_Result();
    m_bRun = false;
    // Goes through Car_Booster() so that a booster still burning at the end has its screen effect,
    // exhausts and boost state ended; with the booster off the call returns early.
    Car_Booster(false);
}

// Can switch the run on but does not stop it: with an empty tank m_bRun keeps its value.
void Car_Ctr::CHK_Fuel() {
    if (Fuel_Left()) m_bRun = true;
}

// === gauges, steering table, queries ================================================================

void Car_Ctr::Set_Accel_Needle(float fFill) {
    if (!m_TF_Accel_Needle) return;
    // Fill 0 gives m_fAccel_Gage_Min and fill 1 gives m_fAccel_Gage_Max. With angles of 120 and
    // -120 the range is 240, and a fill of 0.5 turns the needle to 120 - 120 = 0.
    const float range = m_fAccel_Gage_Min - m_fAccel_Gage_Max;
    m_TF_Accel_Needle->set_local_euler(engine::Vec3(0.0f, 0.0f, m_fAccel_Gage_Min - range * fFill));
}

void Car_Ctr::Refresh_Booster_Gage() {
    if (!m_IMG_Booster_Gage) return;
    const float range = m_fBooster_Gage_Max - m_fBooster_Gage_Min;
    // A zero capacity counts as empty instead of dividing by zero. With gauge ends of 0.1 and 0.9,
    // a quarter tank fills 0.1 + 0.8 × 0.25 = 0.3.
    const float share = m_fBooster_Max > 0.0f ? m_fBooster_Curr / m_fBooster_Max : 0.0f;
    m_IMG_Booster_Gage->set_fill_amount(m_fBooster_Gage_Min + range * share);
}

// The setting is read on each call, here and in the two methods below, so a change made during a
// race acts at the next call.
float Car_Ctr::Get_Steer_Max() const { return Sensitivity_Of(Game_MGR::Instance->Game_UI_Sensitivity()).Steer_Max; }

float Car_Ctr::Get_Steer_Factor() const {
    return Sensitivity_Of(Game_MGR::Instance->Game_UI_Sensitivity()).Steer_Factor;
}

float Car_Ctr::Get_Lateral_Factor() const {
    return Sensitivity_Of(Game_MGR::Instance->Game_UI_Sensitivity()).Lateral_Factor;
}

float Car_Ctr::Car_Pos_X() const { return transform().position().x; }

float Car_Ctr::Car_Pos_Z() const { return transform().position().z; }

// Projecting the velocity on the forward axis leaves out sideways sliding and turns negative when
// the car rolls backwards.
float Car_Ctr::Get_Speed_Curr() const {
    return m_Rigidbody ? glm::dot(m_Rigidbody->velocity(), transform().forward()) : 0.0f;
}

bool Car_Ctr::Tilt_Scheme() const { return Game_MGR::Instance->Game_UI_Tilt() == 2; }

// Without a HUD there is no fuel value to read and the tank counts as empty, so CHK_Fuel() does
// not start the run.
bool Car_Ctr::Fuel_Left() const { return m_UI_Main && m_UI_Main->m_fFuel_Curr > 0.0f; }

// === every frame ===================================================================================

void Car_Ctr::on_frame() {
    // While the run is stopped, the shown speed, the distance and the engine pitch keep their last
    // values.
    if (!m_bRun) return;
    // Halves go to the even neighbour, as the default rounding mode does.
    m_Speed_Display = static_cast<int>(std::nearbyint(Get_Speed_Curr() * SPEED_DISPLAY_RATE));
    // The text is rebuilt just when the number changes; clearing and appending lets the string
    // reuse its storage.
    if (m_Text_Speed && m_Speed_Display != m_Speed_Shown) {
        m_Text_Speed->text.clear();
        fmt::format_to(std::back_inserter(m_Text_Speed->text), "{}", m_Speed_Display);
        m_Speed_Shown = m_Speed_Display;
    }
    m_Distrance = static_cast<int>(Car_Pos_Z());
    // Without the booster the pitch is the share of the top speed: 25 of 50 gives 0.5. A top speed
    // of 0 gives 0 instead of a division by zero.
    const float pitch =
        m_bTouch_Booster ? BOOSTER_ENGINE_PITCH : (m_fSpeed_Max > 0.0f ? m_fSpeed_Curr / m_fSpeed_Max : 0.0f);
    Game_MGR::Instance->Pitch_Sound(car_sound::ENGINE, pitch);
}
