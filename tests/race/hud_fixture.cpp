/*
 * Builds a HUD scene out of code and drives it for the tests. Start_Managers prepares the runtime,
 * the sound log and the scene log; Build_Stage then registers the templates and the scene, loads
 * it and runs one tick. Go carries the race through its countdown and Finish_Race on to a paid
 * reward, so a test calls them in that order. Objects are found by their path below the canvas,
 * which makes the names and nesting used by the builders a contract with the lookups.
 */
#include "hud_fixture.h"

#include <algorithm>
#include <stdexcept>

#include "anim/animation.h"
#include "audio/audio_system.h"
#include "localisation/language_mgr.h"
#include "localisation/tutorial_btn.h"
#include "localisation/tutorial_mgr.h"
#include "physics/box_collider.h"
#include "physics/rigidbody.h"
#include "race/camera_ctr.h"
#include "race/car_ctr.h"
#include "race/fuel_alarm.h"
#include "race/npc_mgr.h"
#include "race/text_count.h"
#include "race/time_count.h"
#include "race/ui_main.h"
#include "services/loading_scene_manager.h"
#include "tests/support/listening_backend.h"
#include "ui/automation.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/rect.h"
#include "ui/text.h"

namespace hud_test {

namespace {

using engine::Runtime;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// The one scene name the load hook in Start_Managers lets through. Build_Stage registers and loads
// the scene under this same constant.
constexpr const char* STAGE = "HUD_Test_Stage";

// Builds the HUD tree. Containers cover their parent, so every button is placed on the screen
// in a cell of its own, row by row from the bottom-left corner.
class HUD_Builder {
public:
    explicit HUD_Builder(Runtime& runtime) : m_Runtime(runtime) {}

    SceneObject& Group(SceneObject& Parent, const std::string& Name) {
        SceneObject& object = m_Runtime.create_object(Name, &Parent.transform());
        object.add<ui::Rect>().stretch();
        return object;
    }
    ui::Text& Label(SceneObject& Parent, const std::string& Name) { return Group(Parent, Name).add<ui::Text>(); }
    ui::Image& Picture(SceneObject& Parent, const std::string& Name) {
        auto& image = Group(Parent, Name).add<ui::Image>();
        // The picture covers its parent, and some pictures come after the buttons in the tree; as
        // a raycast target it could take the clicks meant for them.
        image.raycast_target = false;
        return image;
    }
    // Unlike a Group, a button has a fixed size and its own cell, so a click aimed at it cannot
    // land on another button. This needs a parent that covers the canvas, as the groups do.
    ui::Button& Button(SceneObject& Parent, const std::string& Name) {
        SceneObject& object = m_Runtime.create_object(Name, &Parent.transform());
        auto& rect = object.add<ui::Rect>();
        // Anchor and pivot are both the bottom-left corner, so the anchored position below is
        // where the button's own corner lies.
        rect.set_anchor(Vec2(0.0f));
        rect.pivot = Vec2(0.0f);
        rect.size_delta = Vec2(100.0f, 60.0f);
        // Ten cells to a row, 125 apart across and 70 up; with a 100 by 60 button that leaves gaps
        // of 25 and 10. Cell 12 is column 2 of row 1, at x = 10 + 250 = 260 and y = 10 + 70 = 80.
        rect.set_anchored_position(
            Vec2(10.0f + 125.0f * static_cast<float>(m_Cell % 10), 10.0f + 70.0f * static_cast<float>(m_Cell / 10)));
        ++m_Cell;
        object.add<ui::Image>();
        return object.add<ui::Button>();
    }
    // An animation with one clip of this length (events added by the caller).
    anim::Animation& Animated(SceneObject& Object, std::shared_ptr<anim::Clip> Clip) {
        auto& animation = Object.add<anim::Animation>();
        animation.add_clip(std::move(Clip));
        return animation;
    }

private:
    Runtime& m_Runtime;
    // Runs on across the whole canvas, and buttons in different panels do not share a cell even if
    // the panels are not shown together. Adding a button shifts the cells of those built after it.
    int m_Cell = 0;
};

// Makes eight panels, Panel_M_1 to Panel_A_4. Modes 1 and 2 get the side buttons, mode 4 the
// handle and mode 3 neither; the accelerator exists in the M set alone. So Panel_M_3 holds
// Btn_Accel and Btn_Brake, while Panel_A_4 holds Btn_Brake and Btn_Handle.
void Build_Panels(HUD_Builder& b, SceneObject& canvas) {
    for (const char* set : {"M", "A"}) {
        for (int mode = 1; mode <= 4; ++mode) {
            SceneObject& panel = b.Group(canvas, std::string("Panel_") + set + "_" + std::to_string(mode));
            if (mode <= 2) {
                b.Button(panel, "Btn_Left").object().add<Tutorial_Btn>().m_Left = 1;
                b.Button(panel, "Btn_Right").object().add<Tutorial_Btn>().m_Right = 1;
            }
            // The std::string makes this a comparison of text; two plain char pointers would be
            // compared by address.
            if (std::string(set) == "M") b.Button(panel, "Btn_Accel");
            b.Button(panel, "Btn_Brake");
            if (mode == 4) b.Button(panel, "Btn_Handle");
        }
    }
}

void Build_Pause(HUD_Builder& b, SceneObject& canvas) {
    SceneObject& pause = b.Group(canvas, "UI_Pause");
    for (const char* name : {"Btn_Continue", "Btn_Restart", "Btn_Exit"}) b.Button(pause, name);
    b.Picture(b.Button(pause, "Btn_Music").object(), "Icon");
    b.Picture(b.Button(pause, "Btn_Sound").object(), "Icon");
    b.Label(b.Button(pause, "Btn_Accel").object(), "Text_Setting_Accel");
    SceneObject& tilt = b.Button(pause, "Btn_Tilt").object();
    b.Label(tilt, "Text_Setting_Tilt");
    b.Picture(tilt, "IMG_Setting_Tilt_1");
    b.Picture(tilt, "IMG_Setting_Tilt_2");
    SceneObject& sensitivity = b.Button(pause, "Btn_Sensitivity").object();
    b.Picture(sensitivity, "Gauge");
    b.Label(sensitivity, "Text");

    // A sibling of UI_Pause, not a child, so it can be shown while the pause menu is hidden.
    SceneObject& resume = b.Group(canvas, "UI_Resume");
    b.Picture(resume, "BG");
    b.Label(resume, "Title");
    b.Label(resume, "Text_Count");
}

// Row_0 to Row_4 have a title and a value, the first two also a bonus. Row_5 has a reward counter
// in place of the value.
void Build_Result(HUD_Builder& b, SceneObject& canvas) {
    SceneObject& result = b.Group(canvas, "UI_Result");
    SceneObject& popup = b.Group(result, "Popup");
    SceneObject& centre = b.Group(popup, "Panel_Center");
    for (int row = 0; row < 6; ++row) {
        SceneObject& line = b.Group(centre, "Row_" + std::to_string(row));
        b.Label(line, "Title");
        if (row < 5) {
            b.Label(line, "Value");
            if (row < 2) b.Label(line, "Bonus");
        } else {
            b.Label(b.Group(line, "Text_Reward_Count"), "Count").object().add<Text_Count>();
        }
    }
    // The second counter named Text_Reward_Count/Count: this one hangs directly under Popup, the
    // other under Row_5, so a lookup has to give the longer path to tell them apart.
    b.Label(b.Group(popup, "Text_Reward_Count"), "Count").object().add<Text_Count>().Sound(true);
    SceneObject& best = b.Label(popup, "Text_Best_Ani").object();
    b.Animated(best, std::make_shared<anim::Clip>("Best", 0.5f));
    b.Button(popup, "Btn_AD");
    b.Button(popup, "Btn_Reward");
    b.Label(popup, "Text_Get_Reward");

    SceneObject& rank = b.Group(canvas, "UI_Rank");
    SceneObject& panel = b.Group(rank, "Panel_Rank");
    b.Animated(panel, std::make_shared<anim::Clip>("Rank", 1.0f));
    b.Label(panel, "Text_Info");
    b.Button(panel, "Btn_Rank");
}

void Build_Canvas(Runtime& runtime) {
    HUD_Builder b(runtime);
    SceneObject& canvas = runtime.create_object("Canvas");
    canvas.add<ui::Canvas>();
    canvas.add<ui::Rect>();
    b.Group(canvas, "Floating_Layer");

    SceneObject& info = b.Group(canvas, "UI_Info");
    b.Label(info, "Text_Score");
    b.Label(info, "Text_Best_Score");
    b.Label(b.Group(info, "Text_Combo"), "Text");

    SceneObject& distance = b.Group(canvas, "UI_Distance");
    b.Picture(distance, "IMG_Mini_Car");
    b.Label(b.Group(distance, "IMG_Sector"), "Text_Number");
    b.Label(distance, "Text_Sector_Info");

    SceneObject& items = b.Group(canvas, "UI_Item");
    for (int i = 0; i < Game_MGR::ITEM_TOTAL; ++i) b.Picture(items, "Item_" + std::to_string(i));

    // The middle object, Panel_Alram, carries a text of its own besides being the parent of
    // Text_Value.
    b.Label(b.Label(b.Group(canvas, "UI_Text_Alram"), "Panel_Alram").object(), "Text_Value");

    SceneObject& booster = b.Group(canvas, "Panel_Right_Booster");
    SceneObject& booster_button = b.Button(booster, "Btn_Booster").object();
    b.Picture(booster_button, "IMG_Booster_Gage");
    b.Picture(booster_button, "IMG_Accel_Needle");
    b.Label(booster, "Text_Speed");
    b.Label(booster, "Text_Timer");
    for (const char* star : {"IMG_Star_1", "IMG_Star_2", "IMG_Star_3"}) b.Picture(booster, star);

    SceneObject& fuel = b.Group(canvas, "UI_Fuel");
    ui::Image& gauge = b.Picture(fuel, "IMG_Gage");
    b.Picture(fuel, "IMG_Gage_Red");
    b.Label(fuel, "Text_Fuel");
    // Looped, the half-second clip raises its event at 0.1 s, 0.6 s, 1.1 s and so on for as long
    // as it plays.
    auto blink = std::make_shared<anim::Clip>("Fuel_Blink", 0.5f);
    blink->event(0.1f, Fuel_Alarm::SOUND_EVENT);
    anim::Animation& blinking = b.Animated(fuel, blink);
    blinking.wrap_mode = anim::WrapMode::Loop;
    // Shares its object with the animation that raises the sound event. The two pointers are wired
    // by hand and own nothing; their targets belong to the same canvas tree.
    Fuel_Alarm& alarm = fuel.add<Fuel_Alarm>();
    alarm.Ani = &blinking;
    alarm.IMG = &gauge;

    Build_Panels(b, canvas);
    b.Button(canvas, "Btn_Pause");
    b.Button(canvas, "Btn_Camera");
    Build_Pause(b, canvas);

    SceneObject& slots = b.Group(b.Group(canvas, "UI_Sector"), "Stars");
    for (int i = 1; i <= 3; ++i) {
        SceneObject& slot = b.Group(slots, "Star_" + std::to_string(i));
        b.Animated(slot, std::make_shared<anim::Clip>("Star", 0.3f));
        b.Picture(slot, "Shine");
    }

    Build_Result(b, canvas);

    b.Label(canvas, "Text_Alarm");
    SceneObject& start = b.Label(canvas, "Text_Start").object();
    // The events are half a second apart, and the last falls exactly on the clip's end at 2.5 s.
    // Shortening the clip without moving them would leave the finish event beyond its end.
    auto countdown = std::make_shared<anim::Clip>("Count", 2.5f);
    countdown->event(0.5f, Time_Count::EVENT_2)
        .event(1.0f, Time_Count::EVENT_1)
        .event(1.5f, Time_Count::EVENT_0)
        .event(2.0f, Time_Count::EVENT_START)
        .event(2.5f, Time_Count::EVENT_FINISH);
    b.Animated(start, countdown);
    start.add<Time_Count>();
    b.Picture(canvas, "IMG_Screen_Effect_White");
    b.Picture(canvas, "IMG_Screen_Effect_Red");
    b.Label(canvas, "Text_Tuto_Item");
    // Added last, so whatever it looks up in the canvas on being added is already there.
    canvas.add<UI_Main>();
}

// Needs the managers, since it asks Game_MGR for the car. The car file is worked out once, here,
// so a test that wants another car selects it before Build_Stage.
void Register_Templates(Runtime& runtime) {
    race_test::Register_Car_Effects(runtime);
    runtime.resources().add_template("Prefabs/UI/Time_Goal", [](Runtime& rt) {
        SceneObject& gate = rt.create_object("Time_Goal");
        gate.set_tag("TIME");
        gate.add<physics::BoxCollider>(Vec3(8.0f, 4.0f, 1.0f), Vec3(0.0f), true);
        return &gate;
    });
    race_test::Register_Player_Car(runtime, Game_MGR::Instance->Get_Car_File(Game_MGR::Instance->Select_Car(), 0));
}

// Runs on each load of the stage, so it holds just what belongs to the scene; the managers are
// made beforehand in Start_Managers.
void Build_Stage_Scene(Runtime& runtime) {
    Build_Canvas(runtime);
    runtime.create_object("Road").add<NPC_MGR>();
    race_test::Add_Race_Camera(runtime);
}

}  // namespace

void HUD_Test::SetUp() { Start_Managers(); }

void HUD_Test::TearDown() { m_Runtime.reset(); }  // before the stand-in services it points at

void HUD_Test::Start_Managers() {
    Start_Runtime();
    // The callback captures a copy of the pointer m_Sounds, so the backend appends to the very
    // list that Sounds() empties. A null clip has no name to log and is skipped.
    runtime().service<audio::AudioSystem>().set_backend(
        std::make_unique<test_support::Listening_Backend>([names = m_Sounds](const audio::Clip* clip) {
            if (clip) names->push_back(clip->name);
        }));
    // The race scene loads; the scenes it leaves for are only written down: the scene behind
    // the loading screen, or a scene loaded past it marked as such.
    for (const char* scene : {"Scene_Main", "Scene_AD", LoadingSceneManager::SCENE_LOADING})
        runtime().register_scene(scene, [](Runtime&) {});
    // Returning false stops the load, so the race scene stays in place for the test's checks after
    // the game has tried to leave it.
    runtime().set_scene_load_hook([this](const std::string& scene) {
        if (scene == STAGE) return true;
        // Leaving for Scene_Main by way of the loading screen is logged as "Scene_Main"; loading
        // it directly gives "Scene_Main past the loading screen".
        m_Scene_Loads.push_back(scene == LoadingSceneManager::SCENE_LOADING ? LoadingSceneManager::nextScene
                                                                            : scene + " past the loading screen");
        return false;
    });
    SceneObject& managers = Add_Managers();
    managers.add<Language_MGR>();
    managers.add<Tutorial_MGR>();
}

// Options and templates are in place before the load, so the scene's components can meet them from
// their first frame. A failed ASSERT leaves just this function, not the test that called it.
void HUD_Test::Build_Stage(const Stage_Options& Options) {
    if (Options.Tutorial_Done) {
        Tutorial_Info& flags = Tutorial_MGR::Instance->m_TI;
        flags.m_Btn_Left = flags.m_Btn_Right = flags.m_Btn_Nitro = flags.m_Item_Get = flags.m_Race = 1;
    }
    // The services receive the address of a fixture member, not ownership. Without the option the
    // pointer is left as it was.
    if (Options.Ranking) Services().Ranking = &m_Ranking;
    if (Options.Adverts) Services().Adverts = &m_Adverts;
    Register_Templates(runtime());
    runtime().register_scene(STAGE, [](Runtime& rt) { Build_Stage_Scene(rt); });
    ASSERT_TRUE(runtime().load_scene_now(STAGE));
    Tick();
}

// Gives the countdown at most 600 ticks, then fails instead of hanging. The last tick runs one
// more frame after the phase has become RACING.
void HUD_Test::Go() {
    for (int i = 0; i < 600 && GM().m_State != RACE_PHASE::RACING; ++i) Tick();
    ASSERT_EQ(GM().m_State, RACE_PHASE::RACING) << "the countdown did not start the race";
    Tick();
}

// Ends the race by an empty tank and a car at rest, then waits until the reward button can be
// pressed. The two checks tell a race that did not reach its result from a result that did not
// pay.
void HUD_Test::Finish_Race() {
    HUD().m_fFuel_Curr = 0.0f;
    Hold_Car();
    for (int i = 0; i < 1200 && !Object("UI_Result/Popup/Btn_Reward").get<ui::Button>()->interactable(); ++i) Tick();
    ASSERT_EQ(GM().m_State, RACE_PHASE::RESULT);
    ASSERT_TRUE(Object("UI_Result/Popup/Btn_Reward").get<ui::Button>()->interactable()) << "no reward was paid";
}

// The path is relative to the canvas, and the tick afterwards lets the game respond before the
// caller checks anything. Press and Release do the same with the two halves of a click, so a
// button can be held over several ticks.
void HUD_Test::Click(const std::string& Path) {
    ASSERT_TRUE(ui::click(runtime(), "Canvas/" + Path)) << Path << " is not shown";
    Tick();
}

void HUD_Test::Press(const std::string& Path) {
    ASSERT_TRUE(ui::press(runtime(), "Canvas/" + Path)) << Path << " is not shown";
    Tick();
}

void HUD_Test::Release(const std::string& Path) {
    ASSERT_TRUE(ui::release(runtime(), "Canvas/" + Path)) << Path << " is not shown";
    Tick();
}

// These look the component up anew on each call and dereference it unchecked, so they need a built
// stage. A reference kept from before a reload of the scene would dangle.
UI_Main& HUD_Test::HUD() { return *runtime().find("Canvas")->get<UI_Main>(); }
Camera_Ctr& HUD_Test::Camera() { return *runtime().find_component<Camera_Ctr>(); }
Car_Ctr& HUD_Test::Car() { return *Camera().m_Car_Ctr; }
Race_Services& HUD_Test::Services() { return runtime().service<Race_Services>(); }

// Throws on an unknown path, so a misspelt name shows up with its path instead of as a null
// dereference.
engine::SceneObject& HUD_Test::Object(const std::string& Path) {
    engine::Transform* found = runtime().find("Canvas")->transform().find(Path);
    if (!found) throw std::runtime_error("no HUD object " + Path);
    return found->object();
}

// Shown also requires the parents to be active, while Active reads the object's own flag: a popup
// switched on inside a hidden panel is Active but not Shown.
bool HUD_Test::Shown(const std::string& Path) { return Object(Path).active_in_hierarchy(); }
bool HUD_Test::Active(const std::string& Path) { return Object(Path).active_self(); }

std::string HUD_Test::Text(const std::string& Path) { return Object(Path).get<ui::Text>()->text; }

// Sets the controller's figure and the body's velocity together so that they agree. The whole
// velocity is replaced, so sideways or vertical motion is lost as well.
void HUD_Test::Set_Car_Speed(float Forward) {
    Car().m_fSpeed_Curr = Forward;
    Car().get<physics::Rigidbody>()->set_velocity(Car().transform().forward() * Forward);
}

void HUD_Test::Hold_Car() {
    Car().m_bRun = false;
    Set_Car_Speed(0.0f);
}

// Moves the car along z and keeps x and y. The distance is set to match at once, cut to whole
// units: 999.9 gives 999.
void HUD_Test::Put_Car(float Z) {
    engine::Vec3 position = Car().transform().position();
    position.z = Z;
    Car().transform().set_position(position);
    Car().m_Distrance = static_cast<int>(Z);
}

// Returns the names logged since the previous call. Swapping the contents empties the list but
// keeps the object itself, which the audio callback still points at.
std::vector<std::string> HUD_Test::Sounds() {
    std::vector<std::string> started;
    started.swap(*m_Sounds);
    return started;
}

int HUD_Test::Count(const std::vector<std::string>& Names, const std::string& Name) const {
    return static_cast<int>(std::count(Names.begin(), Names.end(), Name));
}

}  // namespace hud_test
