// Script_Main: the lobby camera's fixed poses and its glides between them. A glide moves the
// pose a share of the remaining way every frame (frame-time based, so it eases out) and snaps
// onto the target once the position is within 0.01 on every axis.
#include <algorithm>
#include <cmath>

#include "engine/render_data.h"
#include "engine/runtime.h"
#include "lobby/script_main.h"

namespace {

// Compares each axis on its own, so the accepted region is a cube around B and not a sphere. The
// bound itself is excluded.
bool Near(engine::Vec3 A, engine::Vec3 B, float Within) {
    return std::abs(A.x - B.x) < Within && std::abs(A.y - B.y) < Within && std::abs(A.z - B.z) < Within;
}

}  // namespace

void Script_Main::Place_Camera(engine::Vec3 Pos, engine::Vec3 Rol) {
    if (!m_Camera_Sub) return;
    engine::Transform& eye = m_Camera_Sub->transform();
    eye.set_position(Pos);
    eye.set_euler(Rol);
}

// Only sets up the move; Screen_Glides carries it out while the flag is 1. The start and target
// are shared fields, so a new glide replaces the ends of one still running.
void Script_Main::Glide(int& Flag, engine::Vec3 From_Pos, engine::Vec3 From_Rol, engine::Vec3 To_Pos,
                        engine::Vec3 To_Rol) {
    m_Camera_Sub_Pos_Curr = From_Pos;
    m_Camera_Sub_Rol_Curr = From_Rol;
    m_Camera_Sub_Pos_Ori = To_Pos;
    m_Camera_Sub_Rol_Ori = To_Rol;
    Flag = 1;
}

bool Script_Main::Glide_Step(engine::Vec3& Pos_Curr, engine::Vec3& Rol_Curr, engine::Vec3 Pos_Ori, engine::Vec3 Rol_Ori,
                             float Rate) {
    // The share is capped at 1 so that a long frame lands on the target and does not swing past
    // it. With a rate of 5, a frame of 0.02 s covers 0.1 of the remaining way, while one of 0.3 s
    // would give 1.5 and is cut to 1.
    const float t = std::min(1.0f, Rate * runtime().time().frame_delta);
    Pos_Curr = Pos_Curr + (Pos_Ori - Pos_Curr) * t;
    Rol_Curr = Rol_Curr + (Rol_Ori - Rol_Curr) * t;
    // Easing by shares would only creep ever closer, so the snap is what ends a glide. The
    // position alone decides, and the rotation is set to its target along with it.
    const bool arrived = Near(Pos_Curr, Pos_Ori, GLIDE_SNAP);
    if (arrived) {
        Pos_Curr = Pos_Ori;
        Rol_Curr = Rol_Ori;
    }
    Place_Camera(Pos_Curr, Rol_Curr);
    return arrived;
}

// Both flags drive the same pose fields at the same rate. They differ in the screen on which the
// show car turns home meanwhile: TITLE for the first, READY for the second. The car turns only in
// frames where the glide runs, the arrival frame included.
void Script_Main::Screen_Glides() {
    if (m_IsCamera_Sub_Change == 1) {
        if (Glide_Step(m_Camera_Sub_Pos_Curr, m_Camera_Sub_Rol_Curr, m_Camera_Sub_Pos_Ori, m_Camera_Sub_Rol_Ori,
                       GLIDE_RATE))
            m_IsCamera_Sub_Change = 0;
        if (m_PP_TYPE_Current == PP_TYPE::TITLE) Turn_Car_Home();
    }
    if (m_IsCamera_Sub_Change2 == 1) {
        if (Glide_Step(m_Camera_Sub_Pos_Curr, m_Camera_Sub_Rol_Curr, m_Camera_Sub_Pos_Ori, m_Camera_Sub_Rol_Ori,
                       GLIDE_RATE))
            m_IsCamera_Sub_Change2 = 0;
        if (m_PP_TYPE_Current == PP_TYPE::READY) Turn_Car_Home();
    }
}

// The show car turns back to its start heading while the camera leaves the garage.
void Script_Main::Turn_Car_Home() {
    if (!m_Car_Show_GO) return;
    engine::Transform& car = m_Car_Show_GO->transform();
    const float yaw = car.euler().y;
    const float home = m_Car_Rotation_Origin.y;
    const float step = CAR_TURN_HOME_SPEED * runtime().time().frame_delta;
    // The shortest way round, in degrees.
    const float gap = std::remainder(home - yaw, 360.0f);
    // When the gap is no larger than this frame's step the heading is set to home exactly, so the
    // car does not swing to and fro around it.
    const float turned = std::abs(gap) <= step ? home : yaw + std::copysign(step, gap);
    car.set_euler(engine::Vec3(0.0f, turned, 0.0f));
}

// Moves the box camera for whichever flag is set, the Up flag coming first. The box pose has its
// own current fields but takes its target from the shared m_Camera_Sub_Pos_Ori and
// m_Camera_Sub_Rol_Ori, which the two Play methods fill.
void Script_Main::Box_Glide() {
    int* flag = m_IsCamera_Box_Up == 1 ? &m_IsCamera_Box_Up : m_IsCamera_Box_New == 1 ? &m_IsCamera_Box_New : nullptr;
    if (!flag) return;
    if (Glide_Step(m_Camera_Box_Pos_Curr, m_Camera_Box_Rol_Curr, m_Camera_Sub_Pos_Ori, m_Camera_Sub_Rol_Ori,
                   GLIDE_RATE))
        *flag = 0;
}

// The box shots do not write m_Camera_Sub_Pos_Curr or m_Camera_Sub_Rol_Curr, so these still hold
// the lobby pose and can put the camera back in one step.
void Script_Main::Camera_Reset() { Place_Camera(m_Camera_Sub_Pos_Curr, m_Camera_Sub_Rol_Curr); }

void Script_Main::Camera_Random_Box_Stand() {
    Place_Camera(m_Camera_Random_Box_Stand_Pos, m_Camera_Random_Box_Stand_Rol);
}

// Jumps to the start of the shot and stays there. Call it before Camera_Random_Box_Skin_Up_Play,
// which sets only the target and the flag and glides from wherever the box pose stands.
void Script_Main::Camera_Random_Box_Skin_Up_Ready() {
    m_Camera_Box_Pos_Curr = m_Camera_Normal_Box_Start_Pos;
    m_Camera_Box_Rol_Curr = m_Camera_Normal_Box_Start_Rol;
    Place_Camera(m_Camera_Box_Pos_Curr, m_Camera_Box_Rol_Curr);
}

void Script_Main::Camera_Random_Box_Skin_Up_Play() {
    m_Camera_Sub_Pos_Ori = m_Camera_Normal_Box_Finish_Pos;
    m_Camera_Sub_Rol_Ori = m_Camera_Normal_Box_Finish_Rol;
    m_IsCamera_Box_Up = 1;
}

// The same pairing as the Up shot with the big box poses: this sets the start, and
// Camera_Random_Box_Skin_New_Play sets the target and lets Box_Glide run.
void Script_Main::Camera_Random_Box_Skin_New_Ready() {
    m_Camera_Box_Pos_Curr = m_Camera_Big_Box_Start_Pos;
    m_Camera_Box_Rol_Curr = m_Camera_Big_Box_Start_Rol;
    Place_Camera(m_Camera_Box_Pos_Curr, m_Camera_Box_Rol_Curr);
}

void Script_Main::Camera_Random_Box_Skin_New_Play() {
    m_IsCamera_Box_New = 1;
    m_Camera_Sub_Pos_Ori = m_Camera_Big_Box_Finish_Pos;
    m_Camera_Sub_Rol_Ori = m_Camera_Big_Box_Finish_Rol;
}
