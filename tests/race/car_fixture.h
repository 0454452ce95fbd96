#pragma once
// A small race stage for the player-car and camera tests, built the way the real stage is: the
// managers of the first scene, then a scene with a HUD canvas ("Canvas" with UI_Main and the
// booster panel the car looks up), a "Road" with the traffic pool (one stationary-able traffic
// kind) and optionally the road builder, and the main camera whose Camera_Ctr makes the player's
// car from a catalogue template registered here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_mgr.h"
#include "engine/math.h"
#include "engine/runtime.h"
#include "race_test_base.h"

class Camera_Ctr;
class Car_Ctr;
class Car_NPC;
class Effect_SkidMark;
class UI_Main;
namespace engine {
class SceneObject;
}

namespace car_test {

struct Stage_Options {
    float Car_Drag = 0.0f;    // linear drag of the player car's body
    bool Skid_Marks = false;  // the player car's rear tyres carry Effect_SkidMark
    bool Load_MGR = false;    // the road builder on "Road" (items, blocks; no traffic rows here)
    int Select_Car = 0;
};

class Car_Race_Test : public ::testing::Test, public race_test::Race_Test_Base {
public:
    static constexpr const char* TRAFFIC_TEMPLATE = "Prefabs/Test_Traffic";

protected:
    Car_Race_Test() : Race_Test_Base("car") {}
    using Race_Test_Base::Run;  // not the test's own Run
    void SetUp() override;

    // Registers the templates, builds the stage scene and runs its first frame.
    void Build_Stage(const Stage_Options& Options = {});

    // Runs frames until this many more physics steps (0.02 s each) have run.
    void Physics_Steps(int Steps);
    // Runs frames until `Seconds` of physics time (a whole number of steps) have passed.
    void Physics_Seconds(float Seconds);

    // Starts the race as the countdown's "GO" does.
    void Go();

    Game_MGR& GM() { return *Game_MGR::Instance; }
    Camera_Ctr& Camera();
    Car_Ctr& Car();
    UI_Main& HUD();
    engine::SceneObject& Car_Object();
    std::vector<Effect_SkidMark*> Skid_Marks();

    // Puts pooled traffic car `Unit` of the test kind at (x, 0, z), live but never driving off.
    Car_NPC& Place_Traffic(int Unit, float X, float Z);
    // A static box tagged Tag at (x, 0, z); a trigger unless Solid.
    engine::SceneObject& Place_Box(const std::string& Name, const std::string& Tag, engine::Vec3 Position,
                                   engine::Vec3 Size, bool Solid = false);
    // Moves the player's car (the physics world puts its body there at the next step).
    void Put_Car(float X, float Z);
    // Sets the car's body velocity as a physics step would.
    void Set_Car_Velocity(engine::Vec3 Velocity);
    engine::Vec3 Car_Velocity();
};

}  // namespace car_test
