#pragma once
// Camera_Ctr: the main camera of a single-player race. When it is created it makes the
// player's car (the selected car in its selected skin) and adds Car_Ctr to it; the spawner, the
// traffic and the HUD find the car through m_GO. Every frame it follows the car from behind
// and above (a little further back the faster the car goes), looks at the car's "Aim" child,
// widens the field of view for booster and super rush, shakes after a crash and shows speed
// lines during a super rush.
#include <array>

#include "core/game_types.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine
namespace anim {
class ParticleEffect;
}

class Car_Ctr;
class UI_Main;

// The camera offset of one mode: y the height above the car, z the distance behind it.
struct Camera_Data {
    engine::Vec3 m_Vec3_Pos{0.0f};
};

class Camera_Ctr : public engine::Component {
public:
    static constexpr int CAMERA_TOTAL = static_cast<int>(CAMERA_MODE::TOTAL);
    // Offsets and aim points of the modes the car catalogue does not give (BACK comes from it).
    static constexpr engine::Vec3 TOP_CAMERA_POS{0.0f, 9.0f, 6.0f};
    static constexpr engine::Vec3 TOP_CAMERA_AIM{0.0f, 0.0f, 10.0f};
    static constexpr engine::Vec3 FRONT_CAMERA_POS{0.0f, 1.0f, -5.2f};
    static constexpr engine::Vec3 FRONT_CAMERA_AIM{0.0f, 0.5f, 17.0f};
    // Where the car is made.
    static constexpr engine::Vec3 CAR_START_POS{-1.23f, 0.0f, 0.0f};

    engine::SceneObject* m_GO = nullptr;  // the player's car
    Car_Ctr* m_Car_Ctr = nullptr;
    engine::Transform* m_TF = nullptr;            // the car's "Aim"
    engine::SceneObject* m_GO_UI_Main = nullptr;  // scene value: the HUD canvas
    UI_Main* m_UI_Main = nullptr;

    std::array<Camera_Data, CAMERA_TOTAL> m_Camera_Data{};
    std::array<engine::Vec3, CAMERA_TOTAL> m_Aim_Data{};
    int m_Camera_Select = 0;
    engine::Vec3 m_Curr_Camera_Pos{0.0f};
    engine::Vec3 m_Curr_Aim_Pos{0.0f};
    engine::Camera* m_Camera = nullptr;
    float m_FOV_Min = 70.0f;
    float m_FOV_Max = 80.0f;
    float m_FOV_Curr = 70.0f;
    float m_FOV_Aim = 70.0f;
    engine::Vec3 Vec3_Shake{0.0f};  // sideways shake, x only
    anim::ParticleEffect* m_PS_Super_Rush = nullptr;
    int CHK_Ready = 0;

    void Set_Zoom(bool bZoom);
    void On_Super_Rush(float fTime);
    void Super_Rush_Finish();
    void Crash_Shake();
    // BACK → TOP → FRONT → BACK, stored in the player data and saved.
    void Camera_Change();
    void Set_Camera();

protected:
    // The car is made here, before any other race component starts and looks for it.
    void on_created() override;
    void on_frame() override;
    // Makes the player's car; a camera of another mode may be handed its car instead.
    virtual void Create_Car();
    void Follow_Field_Of_View(float dt);
    void Follow_Car(float dt);

private:
    void Create_Speed_Lines();
    engine::Routine Shake_Camera();
};
