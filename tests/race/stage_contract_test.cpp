// The beach stage against the race components: every name they look up is there.
//
// Convention (see race/CONTRACT.md): every race component logs one line starting
// "===>> missing:" (or "===>> [TAG] missing:") for each object, child, component or template
// it looked up and did not find. These tests load the real stage headless, run it, and fail on
// any such line; they also read the components' "found at start" fields, so a lookup that
// forgets to log is caught too.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "anim/animation.h"
#include "core/car_models.h"
#include "core/game_mgr.h"
#include "engine/render_data.h"
#include "physics/box_collider.h"
#include "physics/rigidbody.h"
#include "race/camera_ctr.h"
#include "race/car_ctr.h"
#include "race/car_gizmo.h"
#include "race/car_npc.h"
#include "race/load_mgr.h"
#include "race/npc_mgr.h"
#include "race/ui_main.h"
#include "scenes/race_templates.h"
#include "stage_fixture.h"
#include "tests/support/found_fields.h"
#include "ui/automation.h"
#include "ui/button.h"
#include "ui/pointer_router.h"

namespace stage_test {
namespace {

using test_support::Found;
using test_support::Not_Found;

// What the skin code says when a car model lacks a renderer, a material or a material slot.
std::string Skin_Complaints(const std::vector<std::string>& log) {
    // A line is tested against the three phrases in turn, so one holding two of them is added
    // twice. The result stays empty when nothing matched, which lets callers compare it with ""
    // and get the offending lines printed on failure.
    std::string found;
    for (const std::string& line : log)
        for (const char* complaint : {"[SKIN] no material", "is not a car model", "not put in slot"})
            if (line.find(complaint) != std::string::npos) found += "  " + line + "\n";
    return found;
}

TEST_F(Stage_Test, NoRaceComponentMissesANameWhileTheStageRuns) {
    Load_Stage();
    Run(8.0f);  // the countdown, the start and the first traffic rows
    // This has to hold before the log is read. A stage still stuck in the countdown would have run
    // few of its lookups, and an empty report would then prove little.
    ASSERT_EQ(Game_MGR::Instance->m_State, RACE_PHASE::RACING);
    EXPECT_EQ(Missing_Report(), "") << "names the race looked up and did not find";
    // These two messages lack the "missing:" wording of the convention, so they are searched for
    // by their own text.
    EXPECT_FALSE(Logged("no template at"));
    EXPECT_FALSE(Logged("there is no scene named"));
}

TEST_F(Stage_Test, TheComponentsHoldEveryPartTheyLookedFor) {
    engine::Runtime& rt = Load_Stage();
    // One second is still inside the countdown, so the fields are read before the race starts. A
    // part that is first looked up later than this would show here as not found.
    Run(1.0f);
    auto* ui_main = rt.find_component<UI_Main>();
    auto* camera = rt.find_component<Camera_Ctr>();
    auto* road = rt.find_component<Load_MGR>();
    auto* traffic = rt.find_component<NPC_MGR>();
    // The four pointers are dereferenced from here on, so a null must end the test now. The same
    // goes for the camera's car, which is taken from the camera's own field and not searched for
    // separately.
    ASSERT_TRUE(ui_main && camera && road && traffic);
    ASSERT_NE(camera->m_Car_Ctr, nullptr);
    const UI_Main& ui = *ui_main;
    const Car_Ctr& car = *camera->m_Car_Ctr;

    // Comparing with an empty string, not a bool, makes a failure print what Not_Found returned.
    // The list is kept by hand: a new looked-up field in UI_Main is covered once it is added here,
    // and arrays such as m_IMG_Star_Mark need one entry per element.
    EXPECT_EQ(Not_Found({FIELD(ui, m_NPC_MGR),
                         FIELD(ui, m_UI_Info),
                         FIELD(ui, m_UI_Distance),
                         FIELD(ui, m_UI_Item),
                         FIELD(ui, m_UI_Text_Alram),
                         FIELD(ui, m_UI_Booster),
                         FIELD(ui, m_TXT_Fuel),
                         FIELD(ui, m_UI_Fuel),
                         FIELD(ui, m_Panel_M_1),
                         FIELD(ui, m_Panel_M_2),
                         FIELD(ui, m_Panel_M_3),
                         FIELD(ui, m_Panel_M_4),
                         FIELD(ui, m_Panel_A_1),
                         FIELD(ui, m_Panel_A_2),
                         FIELD(ui, m_Panel_A_3),
                         FIELD(ui, m_Panel_A_4),
                         FIELD(ui, m_UI_Pause),
                         FIELD(ui, m_UI_Result),
                         FIELD(ui, m_UI_Rank),
                         FIELD(ui, m_UI_Resume),
                         FIELD(ui, m_UI_Sector),
                         FIELD(ui, m_Load_MGR),
                         FIELD(ui, m_Camera_Ctr),
                         FIELD(ui, m_Car_Ctr),
                         FIELD(ui, Text_Alarm),
                         FIELD(ui, Text_Start),
                         FIELD(ui, Ani),
                         FIELD(ui, m_Text_Setting_Accel),
                         FIELD(ui, m_Text_Setting_Tilt),
                         FIELD(ui, m_Text_Setting_Tilt_IMG_1),
                         FIELD(ui, m_Text_Setting_Tilt_IMG_2),
                         FIELD(ui, m_Btn_Handle),
                         FIELD(ui, m_Btn_Handle_Sub),
                         FIELD(ui, m_IMG_Screen_Effect_White),
                         FIELD(ui, m_IMG_Screen_Effect_Red),
                         FIELD(ui, m_Ctr_Fuel_Alarm),
                         FIELD(ui, m_Text_Sector_Info),
                         FIELD(ui, m_Text_Tuto_Item),
                         FIELD(ui, m_Txt_Star_Timer),
                         FIELD(ui, m_IMG_Star_Mark[0]),
                         FIELD(ui, m_IMG_Star_Mark[1]),
                         FIELD(ui, m_IMG_Star_Mark[2]),
                         FIELD(ui, m_Resume_Text),
                         FIELD(ui, m_TR_Combo),
                         FIELD(ui, m_IMG_Fuel),
                         FIELD(ui, m_IMG_Fuel_Red),
                         FIELD(ui, m_TXT_Score_Best),
                         FIELD(ui, m_TXT_Score),
                         FIELD(ui, m_TF_Mini_Car),
                         FIELD(ui, m_GO_Time_Goal)}),
              "")
        << "UI_Main";
    EXPECT_EQ(Not_Found({FIELD(car, m_UI_Main), FIELD(car, m_Load_MGR), FIELD(car, m_NPC_MGR), FIELD(car, m_Text_Speed),
                         FIELD(car, m_IMG_Booster_Gage), FIELD(car, m_TF_Accel_Needle), FIELD(car, m_Body),
                         FIELD(car, m_BrakeLights), FIELD(car, m_Booster), FIELD(car, m_Effect_Get),
                         FIELD(car, m_PS_Effect_Get), FIELD(car, m_Effect_Turbo), FIELD(car, m_Effect_Spark),
                         FIELD(car, m_Rigidbody), FIELD(car, m_Box_Collider), FIELD(car, m_PS_Effect_OT_Left),
                         FIELD(car, m_PS_Effect_OT_Right)}),
              "")
        << "Car_Ctr";
    // The exhausts and rear tyres have a fixed count of two, while m_PFT is measured against the
    // component's own total, so that total can be changed without touching this test.
    EXPECT_EQ(car.m_PS_Booster.size(), 2u) << "one flame per exhaust";
    EXPECT_EQ(car.m_Skid_Marks.size(), 2u) << "one skid mark per rear tyre";
    EXPECT_EQ(car.m_PFT.size(), static_cast<std::size_t>(car.m_PFT_Total));
    EXPECT_EQ(Not_Found({FIELD((*camera), m_GO), FIELD((*camera), m_TF), FIELD((*camera), m_UI_Main),
                         FIELD((*camera), m_Camera), FIELD((*camera), m_PS_Super_Rush)}),
              "")
        << "Camera_Ctr";

    EXPECT_EQ(
        Not_Found({FIELD((*road), m_NPC_MGR), FIELD((*road), m_Car), FIELD((*road), m_Car_Ctr),
                   FIELD((*road), m_UI_Main), FIELD((*road), m_TF_UI_Truck_Alarm), FIELD((*road), m_Item_SuperRush)}),
        "")
        << "Load_MGR";
    // One pool per road block template, no more and no fewer. Inside the loop below, a pool must
    // hold m_Road_Block_Total blocks: with a total of 5, say, a pool of 4 fails.
    ASSERT_EQ(road->m_Road_Block_Info.size(), scenes::kRoadBlockTemplates.size()) << "at least two block types";
    for (const Road_Block_Info& pool : road->m_Road_Block_Info)
        EXPECT_EQ(pool.m_Road_List.size(), static_cast<std::size_t>(road->m_Road_Block_Total));
    EXPECT_EQ(road->m_Item_Booster.size(), static_cast<std::size_t>(road->m_Item_Booster_Max));
    EXPECT_EQ(road->m_Item_Fuel.size(), static_cast<std::size_t>(road->m_Item_Fuel_Max));
    EXPECT_EQ(road->m_GO_Truck_Alarm_Load.size(), NPC_MGR::Line_Pos.size()) << "one truck marker per lane";

    // The traffic list is one flat pool: templates times units per template. With 6 templates and
    // 3 units each, for example, it must hold 18 cars.
    ASSERT_EQ(traffic->m_Car_NPC_List.size(),
              scenes::kTrafficTemplates.size() * static_cast<std::size_t>(traffic->NPC_Unit_Total));
    for (const Car_NPC* npc : traffic->m_Car_NPC_List) {
        EXPECT_NE(npc->m_TF_Light_L, nullptr) << npc->object().name();
        EXPECT_NE(npc->m_TF_Light_R, nullptr) << npc->object().name();
    }
}

TEST_F(Stage_Test, TheCountdownStartsTheRaceOnGo) {
    Load_Stage();
    // The two runs bracket the start: the state must still be READY at 2.9 simulated seconds and
    // RACING by 3.2. Changing the countdown's length means moving both figures.
    Run(2.9f);
    EXPECT_EQ(Game_MGR::Instance->m_State, RACE_PHASE::READY) << "still counting down";
    const UI_Main& ui = *runtime().find_component<UI_Main>();
    ASSERT_NE(ui.Text_Start, nullptr);
    EXPECT_TRUE(ui.Text_Start->active_self());
    Run(0.3f);
    EXPECT_EQ(Game_MGR::Instance->m_State, RACE_PHASE::RACING);
    // The text is checked at about 4.2 seconds and not right at the start, which leaves it up to a
    // second after the state changes to disappear.
    Run(1.0f);
    EXPECT_FALSE(ui.Text_Start->active_self()) << "the countdown text goes once the race runs";
}

// Every catalogue car, in every skin: its template dresses as the skin code expects, and its
// collider is the overtake body box the player car uses for that car.
TEST_F(Stage_Test, EveryCatalogueCarDrivesInEverySkin) {
    for (int index = 0; index < static_cast<int>(Car_Models.size()); ++index) {
        SCOPED_TRACE(std::string(Car_Models[static_cast<std::size_t>(index)].Template));
        // The loop loads the stage once per car, so the log is emptied first. Otherwise a
        // complaint about one car would also be reported under the next car's trace.
        m_Log.clear();
        // The lambda runs before the stage loads, so the car is already chosen when the race
        // components start. The modulo varies the starting skin and keeps it in range: if
        // SKIN_TOTAL were 4, car 5 would start in skin 1.
        engine::Runtime& rt = Load_Stage(7, [index](Game_MGR& game) {
            game.Select_Car(index);
            game.Set_Select_Skin(index, index % Game_MGR::SKIN_TOTAL);
        });
        Run(0.2f);
        EXPECT_EQ(Missing_Report(), "");
        EXPECT_EQ(Skin_Complaints(m_Log), "") << "the skin code found every material and slot";
        const Camera_Ctr& camera = *rt.find_component<Camera_Ctr>();
        ASSERT_NE(camera.m_Car_Ctr, nullptr);
        const Car_Ctr& car = *camera.m_Car_Ctr;
        const engine::Vec3 size = car.m_Box_Collider->size();
        // The body's reach ahead and behind may differ, so the collider's centre is shifted to
        // match. With 2.2 ahead and 1.8 behind, the length is 4.0 and the centre lies at z 0.2, so
        // the box spans -1.8 to 2.2.
        EXPECT_FLOAT_EQ(size.x, 2.0f * car.m_fHalf_Width_Body);
        EXPECT_FLOAT_EQ(size.z, car.m_fHalf_Top_Body + car.m_fHalf_Bottom_Body);
        EXPECT_FLOAT_EQ(car.m_Box_Collider->center().z, (car.m_fHalf_Top_Body - car.m_fHalf_Bottom_Body) * 0.5f);

        Game_MGR& game = *Game_MGR::Instance;
        // The renderer is fetched once, before the skins change. The loop below therefore relies
        // on Change_Car_Skin repainting this same renderer in place; replacing the object would
        // leave the pointer stale.
        engine::MeshRenderer* paint =
            camera.m_GO->transform().find("Car/Body/Paint")->object().get<engine::MeshRenderer>();
        for (int skin = 0; skin < Game_MGR::SKIN_TOTAL; ++skin) {
            game.Change_Car_Skin(*camera.m_GO, index, skin);
            // The material in slot 0 carries its resource path as its name, so comparing names
            // shows that the requested skin was really put on, not just that some material is
            // there.
            EXPECT_EQ(paint->materials.at(0)->name, game.Car_Skin_Path(index, skin)) << "skin " << skin;
        }
        EXPECT_EQ(Skin_Complaints(m_Log), "");
        const auto* body = camera.m_GO->transform().find("Car/Body/Body_Mesh")->object().get<engine::MeshRenderer>();
        // The body mesh is checked after the last skin change, and a material with "Missing" in
        // its name fails. npos means that the word was not found.
        for (const auto& material : body->materials) EXPECT_EQ(material->name.find("Missing"), std::string::npos);
    }
}

// The boxes traffic uses to see other cars are the cars' own colliders, and the overtake
// strips lie on their bumpers.
TEST_F(Stage_Test, TrafficBoxesMatchTheirColliders) {
    engine::Runtime& rt = Load_Stage();
    for (const char* path : scenes::kTrafficTemplates) {
        SCOPED_TRACE(path);
        // The car stands away from the origin in both x and z, so a box left in local coordinates,
        // without the car's position added, fails the comparisons below.
        engine::SceneObject* car = rt.instantiate(path, engine::Vec3(2.0f, 0.0f, 100.0f));
        ASSERT_NE(car, nullptr);
        auto* collider = car->get<physics::BoxCollider>();
        auto* gizmo = car->get<Car_Gizmo>();
        ASSERT_TRUE(collider && gizmo && car->get<physics::Rigidbody>() && car->get<Car_NPC>());
        EXPECT_EQ(car->tag(), scenes::kTagTraffic);
        // No frame runs between the spawn and the checks, so the boxes are brought up to date by
        // hand.
        gizmo->Update_Boxes();
        const engine::Vec3 half = collider->size() * 0.5f;
        // With a collider 4 long centred at z 0.5, half.z is 2, the front is at 102.5 and the back
        // at 98.5.
        const float front = 100.0f + collider->center().z + half.z;
        const float back = 100.0f + collider->center().z - half.z;
        // The corner order matters to code reading these boxes: m_A has the smaller x and the
        // larger z (front left), m_B the larger x and the smaller z (back right).
        EXPECT_FLOAT_EQ(gizmo->m_ACB_Body.m_A.x, 2.0f - half.x);
        EXPECT_FLOAT_EQ(gizmo->m_ACB_Body.m_B.x, 2.0f + half.x);
        EXPECT_FLOAT_EQ(gizmo->m_ACB_Body.m_A.z, front);
        EXPECT_FLOAT_EQ(gizmo->m_ACB_Body.m_B.z, back);
        EXPECT_FLOAT_EQ(gizmo->m_ACB_Pass_Front.m_A.z, front);
        EXPECT_FLOAT_EQ(gizmo->m_ACB_Pass_Back.m_B.z, back);
        // m_B.z is the box's rear edge in that corner order, so the whole box must begin strictly
        // ahead of the bumper. Starting level with it would fail.
        EXPECT_GT(gizmo->m_ACB_Front.m_B.z, front) << "the brake box looks ahead of the bumper";
        // The next template is spawned at the same spot, so this car has to go first.
        rt.destroy(*car);
    }
}

// Both edges of every road block are guard rails the player car recognises, and they leave
// room for the widest car on the outer lanes and at the outermost item drop.
TEST_F(Stage_Test, EveryRoadBlockHasGuardRailsOnBothEdges) {
    engine::Runtime& rt = Load_Stage();
    const Load_MGR& road = *rt.find_component<Load_MGR>();
    const float widest_half_car = 1.0f;
    // The reach is the farther of the last lane and the item drop, plus half a car. With a last
    // lane at 3.0 and drops out to 3.5 it is 4.5. Using back() needs Line_Pos to end with its
    // largest offset.
    const float outer_reach = std::max(NPC_MGR::Line_Pos.back(), road.m_fItem_Booster_Half_Size) + widest_half_car;
    for (const char* path : scenes::kRoadBlockTemplates) {
        SCOPED_TRACE(path);
        // At the origin, a rail's world x is its distance from the road's centre line, which the
        // clearance check below depends on.
        engine::SceneObject* block = rt.instantiate(path, engine::Vec3(0.0f));
        ASSERT_NE(block, nullptr);
        for (const char* side : {"Rail_L", "Rail_R"}) {
            engine::Transform* rail = block->transform().find(side);
            ASSERT_NE(rail, nullptr) << side;
            EXPECT_EQ(rail->object().tag(), scenes::kTagRail);
            auto* collider = rail->object().get<physics::BoxCollider>();
            ASSERT_NE(collider, nullptr);
            // A rail has to be a solid collider, because a trigger reports contact without
            // stopping the car.
            EXPECT_FALSE(collider->trigger());
            EXPECT_EQ(rail->object().get_in_parent<physics::Rigidbody>(), nullptr) << "a static collider";
            // The absolute value lets one formula serve both sides: distance to the rail's middle,
            // less half its width, gives its inner face. A rail at x -5 that is 0.6 wide has its
            // face 4.7 from the centre, which clears a reach of 4.5.
            EXPECT_GT(std::abs(rail->position().x) - collider->size().x * 0.5f, outer_reach);
            EXPECT_FLOAT_EQ(collider->size().z, road.m_fRoad_Length) << "rails join from block to block";
        }
        rt.destroy(*block);
    }
}

TEST_F(Stage_Test, ItemsAndTheGateAreTaggedTriggers) {
    engine::Runtime& rt = Load_Stage();
    const std::pair<const char*, const char*> cases[] = {
        {scenes::kItemBoosterTemplate, scenes::kTagBooster},
        {scenes::kItemFuelTemplate, scenes::kTagFuel},
        {scenes::kItemRushTemplate, scenes::kTagRush},
        {scenes::kTimeGoalTemplate, scenes::kTagGate},
    };
    for (const auto& [path, tag] : cases) {
        SCOPED_TRACE(path);
        engine::SceneObject* item = rt.instantiate(path, engine::Vec3(0.0f));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->tag(), tag);
        auto* trigger = item->get<physics::BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->trigger());
        // Deep enough along the road that a super rush cannot step over it.
        EXPECT_GE(trigger->size().z, 2.5f);
        rt.destroy(*item);
    }
}

// Each control panel offers the buttons of its scheme, and a press at each button's centre
// reaches that very button: nothing of the HUD lies over the controls.
TEST_F(Stage_Test, EveryControlPanelButtonTakesPressesAtItsPlace) {
    struct Panel_Case {
        const char* panel;
        std::vector<const char*> buttons;
    };
    // The lists must be complete, since the number of buttons is compared as well as their names.
    // The Panel_A rows have no Btn_Accel, and the third panel of both groups has no steering
    // button.
    const Panel_Case cases[] = {
        {"Panel_M_1", {"Btn_Left", "Btn_Right", "Btn_Accel", "Btn_Brake"}},
        {"Panel_M_2", {"Btn_Left", "Btn_Right", "Btn_Accel", "Btn_Brake"}},
        {"Panel_M_3", {"Btn_Accel", "Btn_Brake"}},
        {"Panel_M_4", {"Btn_Handle", "Btn_Accel", "Btn_Brake"}},
        {"Panel_A_1", {"Btn_Left", "Btn_Right", "Btn_Brake"}},
        {"Panel_A_2", {"Btn_Left", "Btn_Right", "Btn_Brake"}},
        {"Panel_A_3", {"Btn_Brake"}},
        {"Panel_A_4", {"Btn_Handle", "Btn_Brake"}},
    };
    engine::Runtime& rt = Load_Stage();
    Run(3.5f);  // racing: the HUD shows what a player sees
    engine::SceneObject& canvas = *rt.find("Canvas");
    const auto& router = rt.service<ui::PointerRouter>();
    for (const Panel_Case& c : cases) {
        SCOPED_TRACE(c.panel);
        engine::SceneObject& panel = canvas.transform().find(c.panel)->object();
        // One panel is shown at a time, so buttons of another scheme in the same place cannot take
        // the press. Wrapping the name in std::string compares the text; two char pointers would
        // compare addresses.
        for (const char* other :
             {"Panel_M_1", "Panel_M_2", "Panel_M_3", "Panel_M_4", "Panel_A_1", "Panel_A_2", "Panel_A_3", "Panel_A_4"})
            canvas.transform().find(other)->object().set_active(other == std::string(c.panel));
        std::size_t buttons = 0;
        // Only direct children are counted, and those without a Button, such as plain images, add
        // nothing.
        for (const engine::Transform* child : panel.transform().children())
            buttons += child->object().get<ui::Button>() ? 1 : 0;
        EXPECT_EQ(buttons, c.buttons.size()) << "no button without a handler";
        for (const char* name : c.buttons) {
            const std::string path = std::string("Canvas/") + c.panel + "/" + name;
            auto centre = ui::control_screen_center(rt, path);
            ASSERT_TRUE(centre) << name;
            // Pointers are compared, so a different control lying over the centre fails even if it
            // has the same name.
            EXPECT_EQ(router.control_at(*centre), panel.transform().find(name)->object().get<ui::Button>()) << name;
        }
    }
    // These three lie outside the scheme panels and are tested once, with Panel_A_4 still shown
    // from the last pass of the loop.
    for (const char* name : {"Canvas/Panel_Right_Booster/Btn_Booster", "Canvas/Btn_Pause", "Canvas/Btn_Camera"}) {
        auto centre = ui::control_screen_center(rt, name);
        ASSERT_TRUE(centre) << name;
        EXPECT_EQ(router.control_at(*centre), rt.find(name)->get<ui::Button>()) << name;
    }
}

}  // namespace
}  // namespace stage_test
