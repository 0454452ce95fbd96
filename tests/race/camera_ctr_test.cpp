// The race camera: the car it makes, its modes and their offsets, the zoom, the pull-back with
// speed, the crash shake and the super-rush speed lines.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <glm/geometric.hpp>
#include <memory>
#include <sstream>

#include "anim/particle_effect.h"
#include "car_fixture.h"
#include "core/save_codec.h"
#include "engine/render_data.h"
#include "race/camera_ctr.h"
#include "race/car_ctr.h"
#include "race/ui_main.h"

namespace car_test {
namespace {

using engine::Vec3;

// Drives the race camera through the shared car stage and checks both its own fields and the
// transforms it produces. Build_Stage creates the camera, which in turn makes the player's car, so
// anything the car is made from has to be set up before that call. After it, the tests poke the
// controller, advance time with Tick and read the result. Tick counts stand for durations at 60
// frames per second, so 6 ticks are 0.1 s, and the pose is measured from the car with
// Camera_Offset.
class Camera_Test : public Car_Race_Test {
protected:
    // Reads the mode back from the save file on disk rather than from the game manager, so it
    // shows that a change was really written. A save without the key gives -1, and a text that
    // fails to decode fails the test with its reason.
    int Saved_Camera_Mode() {
        std::ifstream in(m_Data_Dir / Game_MGR::FILE_GAME_DATA, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        engine::Json json;
        std::string reason;
        EXPECT_TRUE(Decode_Save_Text(text.str(), json, reason)) << reason;
        return json.value("m_Game_UI_Camera", -1);
    }
    // The camera's offset from the car once it has settled: (x, height, distance behind).
    Vec3 Camera_Offset() {
        // The z difference is taken the other way round from x and y, so a camera behind a car
        // that drives towards +z gives a positive distance.
        const Vec3 car = Car_Object().transform().position();
        const Vec3 camera = Camera().transform().position();
        return Vec3(camera.x - car.x, camera.y - car.y, car.z - camera.z);
    }
    static void Expect_Near(Vec3 Actual, Vec3 Expected, float Tolerance, const char* What) {
        EXPECT_NEAR(Actual.x, Expected.x, Tolerance) << What;
        EXPECT_NEAR(Actual.y, Expected.y, Tolerance) << What;
        EXPECT_NEAR(Actual.z, Expected.z, Tolerance) << What;
    }
};

TEST_F(Camera_Test, TheCameraMakesTheSelectedCarInItsSkinWithTheCarControllerAndStartsTheCountdown) {
    // Both quality variants are registered before the stage is built, because the car is made and
    // dressed during Build_Stage. Separate material objects let the pointer comparison below tell
    // which one was used.
    auto paint = std::make_shared<engine::Material>();
    auto paint_low = std::make_shared<engine::Material>();
    runtime().resources().add<engine::Material>("Car/Materials/Car03Paint_A", paint);
    runtime().resources().add<engine::Material>("Car/Materials/Car03Paint_A_R", paint_low);
    Build_Stage();

    Camera_Ctr& camera = Camera();
    ASSERT_NE(camera.m_GO, nullptr);
    EXPECT_EQ(camera.m_GO->get<Car_Ctr>(), camera.m_Car_Ctr);
    ASSERT_NE(camera.m_Car_Ctr, nullptr);
    Expect_Near(camera.m_GO->transform().position(), Camera_Ctr::CAR_START_POS, 1e-5f, "made at the start line");
    ASSERT_NE(camera.m_TF, nullptr);
    EXPECT_EQ(camera.m_TF->object().name(), "Aim");
    EXPECT_EQ(camera.m_UI_Main, &HUD());
    EXPECT_EQ(HUD().m_Car_Ctr, camera.m_Car_Ctr) << "the HUD found the car through the camera";

    const auto& materials =
        camera.m_GO->transform().find("Car/Body/Paint")->object().get<engine::MeshRenderer>()->materials;
    ASSERT_FALSE(materials.empty());
    // The selected skin path decides which variant is expected: a path ending in "_R" means the
    // low one, so the test holds under either quality setting.
    const bool low = GM().Car_Skin_Path(0, 0).ends_with("_R");
    EXPECT_EQ(materials[0], low ? paint_low : paint) << "dressed in its selected skin";

    EXPECT_EQ(GM().m_State, RACE_PHASE::READY);
    EXPECT_EQ(camera.CHK_Ready, 1) << "the first frame asked the HUD for the countdown";
    EXPECT_FLOAT_EQ(camera.m_Camera->field_of_view, camera.m_FOV_Min);
}

TEST_F(Camera_Test, EveryRaceStartsBehindTheCarAndTheCameraButtonCyclesAndSavesTheModes) {
    // Starting from a saved FRONT mode makes the BACK expected below proof of a reset, not just of
    // a default.
    GM().Game_UI_Camera(static_cast<int>(CAMERA_MODE::FRONT));
    Build_Stage();
    Camera_Ctr& camera = Camera();
    EXPECT_EQ(GM().Game_UI_Camera(), static_cast<int>(CAMERA_MODE::BACK));
    EXPECT_EQ(camera.m_Camera_Select, static_cast<int>(CAMERA_MODE::BACK));

    struct Mode_Case {
        CAMERA_MODE Mode;
        Vec3 Offset;  // height and distance behind
        Vec3 Aim;
    };
    // The order matters: from BACK, three presses lead through TOP and FRONT and return to BACK.
    // The offsets for BACK come from the game manager, while the other two are constants of the
    // controller.
    const Mode_Case cycle[] = {
        {CAMERA_MODE::TOP, Camera_Ctr::TOP_CAMERA_POS, Camera_Ctr::TOP_CAMERA_AIM},
        {CAMERA_MODE::FRONT, Camera_Ctr::FRONT_CAMERA_POS, Camera_Ctr::FRONT_CAMERA_AIM},
        {CAMERA_MODE::BACK, GM().CI_Camera_Pos(), GM().CI_Camera_Aim()},
    };
    for (const Mode_Case& c : cycle) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        camera.Camera_Change();
        EXPECT_EQ(camera.m_Camera_Select, static_cast<int>(c.Mode));
        EXPECT_EQ(Saved_Camera_Mode(), static_cast<int>(c.Mode));
        Tick(600);  // the offset and the aim glide there
        Expect_Near(camera.m_Curr_Camera_Pos, c.Offset, 1e-3f, "offset");
        Expect_Near(Camera_Offset(), Vec3(0.0f, c.Offset.y, c.Offset.z), 1e-3f, "camera beside the car's x");
        Expect_Near(camera.m_Curr_Aim_Pos, c.Aim, 1e-3f, "aim");
        const Vec3 to_aim = glm::normalize(camera.m_TF->position() - camera.transform().position());
        Expect_Near(camera.transform().forward(), to_aim, 1e-4f, "looking at the aim");
    }
}

TEST_F(Camera_Test, ZoomingTo80Takes01SecondsAndBackTo70Takes02Seconds) {
    Build_Stage();
    Camera_Ctr& camera = Camera();
    camera.Set_Zoom(true);
    // Six frames make 0.1 s, so after five the zoom must still be short of 80 and the sixth must
    // land on it exactly. The way back brackets 0.2 s likewise with 11 and 12 frames.
    Tick(5);
    EXPECT_LT(camera.m_FOV_Curr, 80.0f);
    Tick(1);
    EXPECT_FLOAT_EQ(camera.m_FOV_Curr, 80.0f);
    EXPECT_FLOAT_EQ(camera.m_Camera->field_of_view, 80.0f);

    camera.Set_Zoom(false);
    Tick(11);
    EXPECT_GT(camera.m_FOV_Curr, 70.0f);
    Tick(1);
    EXPECT_FLOAT_EQ(camera.m_FOV_Curr, 70.0f);
    EXPECT_FLOAT_EQ(camera.m_Camera->field_of_view, 70.0f);
}

TEST_F(Camera_Test, At200DisplayedSpeedTheCameraIsOneUnitFurtherBack) {
    Build_Stage();
    Tick(600);
    // Taken after 600 frames, so the glide to the resting offset is over and the later difference
    // comes from the speed alone.
    const float standing = Camera_Offset().z;
    Car().m_Speed_Display = 200;  // the car is not running yet, so nothing overwrites it
    Tick();
    EXPECT_NEAR(Camera_Offset().z - standing, 1.0f, 1e-3f);
}

TEST_F(Camera_Test, ACrashShakesTheAimSidewaysAndOverlappingShakesRunSideBySide) {
    Build_Stage();
    Camera_Ctr& camera = Camera();
    camera.Crash_Shake();
    bool moved = false;
    for (int frame = 0; frame < 6; ++frame) {
        // Read before the frame runs, since the aim takes the value that stood at the start of the
        // frame and the shake may have changed by its end.
        const float shake = camera.Vec3_Shake.x;
        EXPECT_LE(std::abs(shake), 0.8f);
        moved = moved || shake != 0.0f;
        Tick();
        EXPECT_FLOAT_EQ(camera.m_Curr_Aim_Pos.x, shake) << "the aim takes the shake";
    }
    // Without this check a shake stuck at zero would pass the limit and the aim comparison above.
    EXPECT_TRUE(moved);
    camera.Crash_Shake();  // a second crash 0.1 s after the first
    Tick(8);               // 0.23 s: the first has ended
    EXPECT_TRUE(camera.routine_running("Shake_Camera"));
    // The second shake has now had 16 frames, about 0.27 s, and must have ended and left the
    // offset at zero. The aim follows one frame later, hence the extra Tick below.
    Tick(8);
    EXPECT_FALSE(camera.routine_running("Shake_Camera"));
    EXPECT_FLOAT_EQ(camera.Vec3_Shake.x, 0.0f);
    Tick();
    EXPECT_FLOAT_EQ(camera.m_Curr_Aim_Pos.x, 0.0f);
}

TEST_F(Camera_Test, TheSpeedLinesRunForTheSuperRushTime) {
    Build_Stage();
    Camera_Ctr& camera = Camera();
    ASSERT_NE(camera.m_PS_Super_Rush, nullptr);
    engine::Transform& lines = camera.m_PS_Super_Rush->transform();
    EXPECT_EQ(lines.parent(), &camera.transform());
    Expect_Near(lines.local_position(), Vec3(0.0f, 35.0f, 100.0f), 1e-4f, "ahead and above the view");
    const engine::Quat tilted = engine::quat_from_euler(Vec3(156.0f, 0.0f, 0.0f));
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(lines.local_rotation(), tilted)), 1.0f, 1e-5f) << "tilted past the view";

    camera.On_Super_Rush(1.0f);
    EXPECT_TRUE(camera.m_PS_Super_Rush->is_playing());
    // 55 frames are about 0.92 s, still inside the one-second rush; the 10 that follow bring it to
    // about 1.08 s, past its end.
    Tick(55);
    EXPECT_TRUE(camera.m_PS_Super_Rush->is_playing());
    Tick(10);
    EXPECT_FALSE(camera.m_PS_Super_Rush->is_playing());
}

}  // namespace
}  // namespace car_test
