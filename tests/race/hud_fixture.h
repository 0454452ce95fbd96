#pragma once
// A small race stage for the HUD, result and tutorial tests: the managers of the first scene
// (with the tutorial manager), then a scene with the whole HUD tree under "Canvas" as listed at
// the top of race/ui_main.h, a "Road" with an empty traffic pool, and the main camera whose
// Camera_Ctr makes the player's car from a template registered here. Every button sits in a
// cell of its own, so tests press them through the pointer routing as a player would.
//
// The online services are stand-ins the test controls (or absent, as offline), and every
// effect clip that starts is recorded by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_mgr.h"
#include "engine/runtime.h"
#include "race/race_services.h"
#include "race_test_base.h"

class Camera_Ctr;
class Car_Ctr;
class UI_Main;
namespace engine {
class SceneObject;
}

namespace hud_test {

// The ranking client as the race sees it: records the uploads.
class Fake_Ranking : public Race_Ranking {
public:
    bool Rank_Update(int Score, int Play_Count) override {
        Uploads.push_back({Score, Play_Count});
        return Sends;
    }
    int Get_Rank_Limit() const override { return Limit; }
    bool Ranking_On() const override { return true; }  // registered: the configuration has come

    struct Upload {
        int Score, Play_Count;
    };
    std::vector<Upload> Uploads;
    int Limit = 0;
    bool Sends = true;  // the client sends what it is given
};

// The advertising manager as the race sees it. A shown advert's result is delivered later by
// the test through Race_Services::Report_Reward, as the manager would.
class Fake_Adverts : public Race_Adverts {
public:
    bool Is_Loaded() const override { return Reward_Loaded; }
    bool UserChoseToWatchAd(REWARD_AD_TYPE Type) override {
        Asked.push_back(Type);
        return Can_Show;
    }
    bool Is_Loaded_Interstitial() const override { return Interstitial_Loaded; }
    void Banner_Hide() override { ++Banner_Hides; }

    bool Reward_Loaded = false;
    bool Can_Show = true;  // false: loaded but the show fails (nothing will be reported)
    bool Interstitial_Loaded = false;
    std::vector<REWARD_AD_TYPE> Asked;
    int Banner_Hides = 0;
};

struct Stage_Options {
    bool Tutorial_Done = true;  // every tutorial flag set (not saved) before the stage starts
    bool Ranking = false;       // a ranking client is registered
    bool Adverts = false;       // an advertising manager is registered
};

class HUD_Test : public ::testing::Test, public race_test::Race_Test_Base {
protected:
    HUD_Test() : Race_Test_Base("hud") {}
    using Race_Test_Base::Run;  // not the test's own Run
    void SetUp() override;
    void TearDown() override;

    // A new runtime on the data folder with the first scene's managers (a restart).
    void Start_Managers();
    // Registers the templates, builds the stage scene and runs its first frame.
    void Build_Stage(const Stage_Options& Options = {});

    // Runs the countdown until "GO" has started the race, and the first racing frame.
    void Go();
    // Runs frames until the result popup has paid the reward (collect button pressable).
    void Finish_Race();
    // Presses and releases the control at this path ("Canvas/UI_Pause/Btn_Exit") in one frame.
    void Click(const std::string& Path);
    void Press(const std::string& Path);
    void Release(const std::string& Path);

    Game_MGR& GM() { return *Game_MGR::Instance; }
    UI_Main& HUD();
    Car_Ctr& Car();
    Camera_Ctr& Camera();
    Race_Services& Services();
    engine::SceneObject& Object(const std::string& Path);  // under "Canvas/"
    bool Shown(const std::string& Path);                   // active in the hierarchy
    bool Active(const std::string& Path);                  // active itself (its parent may be hidden)
    std::string Text(const std::string& Path);

    // Sets the player car's body velocity (the car keeps it while it does not drive).
    void Set_Car_Speed(float Forward);
    // Stops the player car and its driving, so it stays where the test puts it.
    void Hold_Car();
    // Puts the player car at this distance along the road.
    void Put_Car(float Z);

    // Effect clips started since the last call, by name.
    std::vector<std::string> Sounds();
    int Count(const std::vector<std::string>& Names, const std::string& Name) const;

    std::shared_ptr<std::vector<std::string>> m_Sounds = std::make_shared<std::vector<std::string>>();
    Fake_Ranking m_Ranking;
    Fake_Adverts m_Adverts;
    std::vector<std::string> m_Scene_Loads;  // scenes the race asked for (the loads are held back)
};

}  // namespace hud_test
