/*
 * Places the race camera each frame by easing stored values towards targets. on_created() makes
 * the car, fills in one offset and one aim point per mode and puts the values at their starting
 * points. Later calls mostly change a target: Set_Camera() the mode, Set_Zoom() the field of view.
 * on_frame() then does the moving, field of view first, position and aim after it. If the car's
 * template is missing, Create_Car() leaves m_GO unset and the camera does not follow.
 */
#include "race/camera_ctr.h"

#include <algorithm>

#include "anim/particle_effect.h"
#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/render_data.h"
#include "engine/runtime.h"
#include "race/car_ctr.h"
#include "race/ui_main.h"

namespace {

constexpr float FOV_ZOOM_IN_SPEED = 100.0f;  // degrees per second
constexpr float FOV_ZOOM_OUT_SPEED = 50.0f;
constexpr float CAMERA_FOLLOW_RATE = 2.0f;  // share of the way per second
constexpr float AIM_FOLLOW_RATE = 5.0f;
constexpr float SPEED_PULL_BACK = 0.005f;  // units back per displayed speed unit
constexpr float SHAKE_TIME = 0.2f;
constexpr float SHAKE_RANGE = 0.8f;
constexpr const char* SPEED_LINES_TEMPLATE = "Effects/Effect_Concentration";
constexpr engine::Vec3 SPEED_LINES_SHIFT{0.0f, 35.0f, 100.0f};
constexpr float SPEED_LINES_TILT = 156.0f;

// A stored mode outside the known ones falls back to BACK, so the result can index the per-mode
// arrays.
int Mode_Index(int Mode) {
    return Mode >= 0 && Mode < Camera_Ctr::CAMERA_TOTAL ? Mode : static_cast<int>(CAMERA_MODE::BACK);
}

}  // namespace

void Camera_Ctr::on_created() {
    Game_MGR& gm = *Game_MGR::Instance;
    gm.m_State = RACE_PHASE::READY;
    m_Camera = get<engine::Camera>();
    Create_Car();

    if (!m_GO_UI_Main) m_GO_UI_Main = runtime().find("Canvas");
    m_UI_Main = m_GO_UI_Main ? m_GO_UI_Main->get<UI_Main>() : nullptr;
    if (!m_UI_Main) engine::log::warn("===>> [CAMERA] missing: UI_Main on the HUD canvas");

    // From here on this is used as an offset from the car, not as a world position: starting from
    // the camera's place in the scene, Follow_Car() glides gradually to the BACK offset.
    m_Curr_Camera_Pos = transform().position();
    const auto back = static_cast<std::size_t>(CAMERA_MODE::BACK);
    const auto top = static_cast<std::size_t>(CAMERA_MODE::TOP);
    const auto front = static_cast<std::size_t>(CAMERA_MODE::FRONT);
    m_Camera_Data[back].m_Vec3_Pos = gm.CI_Camera_Pos();
    m_Aim_Data[back] = gm.CI_Camera_Aim();
    m_Camera_Data[top].m_Vec3_Pos = TOP_CAMERA_POS;
    m_Aim_Data[top] = TOP_CAMERA_AIM;
    m_Camera_Data[front].m_Vec3_Pos = FRONT_CAMERA_POS;
    m_Aim_Data[front] = FRONT_CAMERA_AIM;

    Create_Speed_Lines();

    // Every race starts behind the car, whatever mode the last race ended in.
    gm.Game_UI_Camera(static_cast<int>(CAMERA_MODE::BACK));
    m_Curr_Aim_Pos = m_Aim_Data[back];
    if (m_TF) m_TF->set_local_position(m_Curr_Aim_Pos);
    Set_Camera();

    m_FOV_Aim = m_FOV_Curr = m_FOV_Min;
    if (m_Camera) m_Camera->field_of_view = m_FOV_Curr;
}

void Camera_Ctr::Create_Car() {
    Game_MGR& gm = *Game_MGR::Instance;
    const int car = gm.Select_Car();
    const int skin = gm.Get_Select_Skin(car);
    const engine::Template* tmpl = gm.Get_Car_GO(car, skin);
    if (!tmpl) {
        engine::log::error("===>> [CAMERA] missing: the car template {}", gm.Get_Car_File(car, skin));
        return;
    }
    m_GO = runtime().instantiate(*tmpl, CAR_START_POS, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    gm.Change_Car_Skin(*m_GO, car, skin);
    m_Car_Ctr = &m_GO->add<Car_Ctr>();
    m_TF = m_GO->transform().find("Aim");
    if (!m_TF) engine::log::warn("===>> [CAMERA] missing: Aim in the player's car");
}

void Camera_Ctr::Create_Speed_Lines() {
    engine::SceneObject* lines = runtime().instantiate(SPEED_LINES_TEMPLATE, std::nullopt, std::nullopt, &transform());
    if (!lines) {
        engine::log::warn("===>> [CAMERA] missing: the template {}", SPEED_LINES_TEMPLATE);
        return;
    }
    engine::Transform& tf = lines->transform();
    tf.set_local_position(tf.local_position() + SPEED_LINES_SHIFT);
    // The template's rotation components taken as angles, tilted to sweep past the view.
    const engine::Quat q = tf.local_rotation();
    // Components of a unit quaternion lie between -1 and 1, so the first angle ends up between 155
    // and 157.
    tf.set_local_euler(engine::Vec3(q.x + SPEED_LINES_TILT, q.y, q.z));
    m_PS_Super_Rush = lines->get_in_children<anim::ParticleEffect>(true);
}

void Camera_Ctr::on_frame() {
    const float dt = runtime().time().delta();
    Follow_Field_Of_View(dt);
    if (m_GO) Follow_Car(dt);
    if (CHK_Ready == 0) {
        CHK_Ready = 1;
        if (m_UI_Main) m_UI_Main->Race_Ready();
    }
}

void Camera_Ctr::Follow_Field_Of_View(float dt) {
    // Going from 70 to 80 takes 0.1 s and the way back 0.2 s; min and max stop the last step at
    // the target instead of letting the value swing around it.
    const float before = m_FOV_Curr;
    if (m_FOV_Curr < m_FOV_Aim)
        m_FOV_Curr = std::min(m_FOV_Curr + FOV_ZOOM_IN_SPEED * dt, m_FOV_Aim);
    else if (m_FOV_Curr > m_FOV_Aim)
        m_FOV_Curr = std::max(m_FOV_Curr - FOV_ZOOM_OUT_SPEED * dt, m_FOV_Aim);
    if (m_Camera && m_FOV_Curr != before) m_Camera->field_of_view = m_FOV_Curr;
}

void Camera_Ctr::Follow_Car(float dt) {
    const auto mode = static_cast<std::size_t>(m_Camera_Select);
    const engine::Vec3 target = m_Camera_Data[mode].m_Vec3_Pos;
    // The clamp matters for long frames: a 0.1 s frame covers 0.2 of the remaining way, and one of
    // 0.5 s or more lands on the target instead of passing it.
    m_Curr_Camera_Pos =
        m_Curr_Camera_Pos + (target - m_Curr_Camera_Pos) * std::clamp(CAMERA_FOLLOW_RATE * dt, 0.0f, 1.0f);

    const float speed = m_Car_Ctr ? static_cast<float>(m_Car_Ctr->m_Speed_Display) : 0.0f;
    const engine::Vec3 car = m_GO->transform().position();
    // Uses world axes, so the car's own turning does not swing the camera, and the car's x is
    // followed without delay. In TOP mode at a displayed speed of 100 the camera settles 9 above
    // and 6 + 0.5 = 6.5 behind the car; FRONT's negative z puts it ahead.
    transform().set_position(car - engine::Vec3(0.0f, 0.0f, 1.0f) * (m_Curr_Camera_Pos.z + speed * SPEED_PULL_BACK) +
                             engine::Vec3(0.0f, 1.0f, 0.0f) * m_Curr_Camera_Pos.y);

    const engine::Vec3 aim = m_Aim_Data[mode];
    m_Curr_Aim_Pos = m_Curr_Aim_Pos + (aim - m_Curr_Aim_Pos) * std::clamp(AIM_FOLLOW_RATE * dt, 0.0f, 1.0f);
    // Overwrites the eased x, so a shake shows at once; it swings the view rather than the
    // camera's position.
    m_Curr_Aim_Pos.x = Vec3_Shake.x;
    if (!m_TF) return;
    m_TF->set_local_position(m_Curr_Aim_Pos);
    transform().look_at(m_TF->position());
}

void Camera_Ctr::Set_Zoom(bool bZoom) { m_FOV_Aim = bZoom ? m_FOV_Max : m_FOV_Min; }

void Camera_Ctr::On_Super_Rush(float fTime) {
    if (m_PS_Super_Rush) m_PS_Super_Rush->play();
    invoke("Super_Rush_Finish", fTime, [this] { Super_Rush_Finish(); });
}

void Camera_Ctr::Super_Rush_Finish() {
    if (m_PS_Super_Rush) m_PS_Super_Rush->stop();
}

void Camera_Ctr::Crash_Shake() { start_routine("Shake_Camera", Shake_Camera()); }

engine::Routine Camera_Ctr::Shake_Camera() {
    float timer = 0.0f;
    // A new offset is drawn each frame: with frames of 0.06 s that gives four before the timer
    // passes 0.2. Afterwards x goes back to 0, or the aim would stay off-centre.
    while (timer <= SHAKE_TIME) {
        Vec3_Shake.x = runtime().random().range(-SHAKE_RANGE, SHAKE_RANGE);
        timer += runtime().time().delta();
        co_await engine::next_frame();
    }
    Vec3_Shake.x = 0.0f;
}

void Camera_Ctr::Camera_Change() {
    Game_MGR& gm = *Game_MGR::Instance;
    gm.Game_UI_Camera((Mode_Index(gm.Game_UI_Camera()) + 1) % CAMERA_TOTAL);
    Set_Camera();
    gm.Save();
}

void Camera_Ctr::Set_Camera() { m_Camera_Select = Mode_Index(Game_MGR::Instance->Game_UI_Camera()); }
