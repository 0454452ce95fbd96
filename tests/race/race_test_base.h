#pragma once
// What every race test stage starts from: a temporary data folder of its own, a quiet log whose
// lines are kept for the checks, the game manager's shared flags at their initial values (they
// outlive runtimes, so each stage puts them back), and a runtime on that folder with the game's
// asset folders. The stand-ins several stages build the same way are here too.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/manager_tuning.h"
#include "engine/runtime.h"

namespace race_test {

class Race_Test_Base {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    // The folder is <temp>/dash-<Kind>-XXXXXX; it goes, with the runtime, when the base does.
    explicit Race_Test_Base(const std::string& Kind);
    ~Race_Test_Base();
    Race_Test_Base(const Race_Test_Base&) = delete;
    Race_Test_Base& operator=(const Race_Test_Base&) = delete;

    // A new runtime on the folder (a restart: the last one goes first).
    engine::Runtime& Start_Runtime(std::uint64_t Seed = 7);
    // The first scene's managers on "Managers", from these designer values: Edit_MGR, then
    // Game_MGR, which copies Edit_MGR's values when it is made. Returns the object, for more.
    engine::SceneObject& Add_Managers(const Manager_Tuning& Tuning);
    // The same from the values the game ships.
    engine::SceneObject& Add_Managers();

    engine::Runtime& runtime() { return *m_Runtime; }
    // Frames of Frame_Time each.
    void Tick(int Frames = 1, float Frame_Time = FRAME);
    // Frames of 1/60 s until `Seconds` have passed.
    void Run(float Seconds);
    bool Logged(const std::string& Text) const;

    std::filesystem::path m_Data_Dir;
    std::unique_ptr<engine::Runtime> m_Runtime;
    std::vector<std::string> m_Log;
};

// What the player car's templates stand in for, laid out as the skin code and Car_Ctr expect.
struct Player_Car_Options {
    float Drag = 0.0f;        // linear drag of the car's body
    bool Skid_Marks = false;  // the rear tyres carry Effect_SkidMark
};
void Register_Player_Car(engine::Runtime& Runtime, const std::string& Path, const Player_Car_Options& Options = {});

// The particle effects and the floating score text that the player car makes.
void Register_Car_Effects(engine::Runtime& Runtime);

// "Main Camera" with the race camera, whose Camera_Ctr makes the player's car and reports to
// the HUD on "Canvas".
void Add_Race_Camera(engine::Runtime& Runtime);

}  // namespace race_test
