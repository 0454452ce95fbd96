/*
 * Builds a small race scene in code and gives the tests handles to drive and inspect it. SetUp
 * starts the runtime and the managers; Build_Stage then registers the templates and the scene,
 * loads it and runs one frame. The lookups search the running scene on every call and store
 * nothing, so they work only after Build_Stage, and the player's car is reached through the
 * camera. Time advances by whole frames until the wanted physics time is reached, so tests count
 * in physics steps, not frames.
 */
#include "car_fixture.h"

#include "physics/box_collider.h"
#include "physics/rigidbody.h"
#include "race/camera_ctr.h"
#include "race/car_ctr.h"
#include "race/car_gizmo.h"
#include "race/car_npc.h"
#include "race/effect_skidmark.h"
#include "race/load_mgr.h"
#include "race/npc_mgr.h"
#include "race/ui_main.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/rect.h"
#include "ui/text.h"

namespace car_test {

namespace {

using engine::Runtime;
using engine::SceneObject;
using engine::Vec3;

constexpr const char* STAGE = "Car_Test_Stage";
// The crash test counts on the length of 4: it takes the near face to be 2 in front of the car's
// centre.
const Vec3 TRAFFIC_SIZE{2.0f, 1.5f, 4.0f};

SceneObject& Child(Runtime& runtime, SceneObject& parent, const std::string& name) {
    return runtime.create_object(name, &parent.transform());
}

template <class T>
T& Ui(Runtime& runtime, SceneObject& parent, const std::string& name) {
    SceneObject& object = Child(runtime, parent, name);
    object.add<ui::Rect>();
    return object.add<T>();
}

void Register_Templates(Runtime& runtime, const Stage_Options& options) {
    race_test::Register_Car_Effects(runtime);
    race_test::Register_Player_Car(runtime, Game_MGR::Instance->Get_Car_File(options.Select_Car, 0),
                                   {.Drag = options.Car_Drag, .Skid_Marks = options.Skid_Marks});

    runtime.resources().add_template(Car_Race_Test::TRAFFIC_TEMPLATE, [](Runtime& rt) {
        SceneObject& car = rt.create_object("Test_Traffic");
        car.set_tag("NPC");
        car.add<physics::Rigidbody>().set_freeze_rotation(true);
        car.add<physics::BoxCollider>(TRAFFIC_SIZE);
        car.add<Car_Gizmo>();
        car.add<Car_NPC>(0, 0);
        SceneObject& model = Child(rt, car, "Model");
        Child(rt, model, "Body");
        Child(rt, model, "Eff_Car_Light_L");
        Child(rt, model, "Eff_Car_Light_R");
        return &car;
    });
}

void Build_Canvas(Runtime& runtime) {
    SceneObject& canvas = runtime.create_object("Canvas");
    canvas.add<ui::Canvas>();
    canvas.add<ui::Rect>();
    Child(runtime, canvas, "Floating_Layer").add<ui::Rect>();
    SceneObject& panel = Child(runtime, canvas, "Panel_Right_Booster");
    panel.add<ui::Rect>();
    SceneObject& button = Child(runtime, panel, "Btn_Booster");
    button.add<ui::Rect>();
    Ui<ui::Image>(runtime, button, "IMG_Booster_Gage");
    Ui<ui::Image>(runtime, button, "IMG_Accel_Needle");
    Ui<ui::Text>(runtime, panel, "Text_Speed");
    canvas.add<UI_Main>();
}

// The canvas comes first because the road builder is handed it by name, and the traffic template
// must already be registered for the pool to find it.
void Build_Stage_Scene(Runtime& runtime, const Stage_Options& options) {
    Build_Canvas(runtime);

    SceneObject& road = runtime.create_object("Road");
    auto& pool = road.add<NPC_MGR>();
    pool.m_GO_Prefebs = {runtime.resources().find_template(Car_Race_Test::TRAFFIC_TEMPLATE)};
    if (options.Load_MGR) road.add<Load_MGR>().m_Canvas = runtime.find("Canvas");

    race_test::Add_Race_Camera(runtime);
}

}  // namespace

void Car_Race_Test::SetUp() {
    Start_Runtime();
    Add_Managers();
}

void Car_Race_Test::Build_Stage(const Stage_Options& Options) {
    GM().Select_Car(Options.Select_Car);
    Register_Templates(runtime(), Options);
    // Options is captured by copy, so the builder keeps its own values however long the scene
    // stays registered.
    runtime().register_scene(STAGE, [Options](Runtime& rt) { Build_Stage_Scene(rt, Options); });
    ASSERT_TRUE(runtime().load_scene_now(STAGE));
    Tick();
}

void Car_Race_Test::Physics_Steps(int Steps) {
    // The target is in physics time because a frame need not contain exactly one step. The 1e-6
    // slack keeps rounding in the summed time from costing an extra frame.
    const double target = runtime().time().physics_time + Steps * static_cast<double>(engine::Time::kFixedStep);
    while (runtime().time().physics_time + 1e-6 < target) runtime().tick(FRAME);
}

void Car_Race_Test::Physics_Seconds(float Seconds) {
    // Adding 0.5 before the cast rounds to the nearest step, so 0.5 / 0.02 gives 25 even if the
    // division comes out as 24.9999.
    Physics_Steps(static_cast<int>(Seconds / engine::Time::kFixedStep + 0.5f));
}

void Car_Race_Test::Go() { HUD().Race_Start(); }

Camera_Ctr& Car_Race_Test::Camera() { return *runtime().find_component<Camera_Ctr>(); }

Car_Ctr& Car_Race_Test::Car() { return *Camera().m_Car_Ctr; }

UI_Main& Car_Race_Test::HUD() { return *runtime().find("Canvas")->get<UI_Main>(); }

SceneObject& Car_Race_Test::Car_Object() { return *Camera().m_GO; }

std::vector<Effect_SkidMark*> Car_Race_Test::Skid_Marks() {
    return Car_Object().get_all_in_children<Effect_SkidMark>();
}

Car_NPC& Car_Race_Test::Place_Traffic(int Unit, float X, float Z) {
    NPC_MGR& pool = *runtime().find("Road")->get<NPC_MGR>();
    // at() throws for a Unit beyond the pool, instead of reading past its end.
    Car_NPC& car = *pool.m_Car_NPC_List.at(static_cast<std::size_t>(Unit));
    car.object().set_active(true);
    car.Respawn(Vec3(X, 0.0f, Z), 0, 0, 0, 0);
    car.m_Distance_Player = -1.0e6f;  // the player never comes near enough to start it
    // Written after Respawn, so nothing that call sets can override it.
    car.m_bRun = false;
    return car;
}

SceneObject& Car_Race_Test::Place_Box(const std::string& Name, const std::string& Tag, Vec3 Position, Vec3 Size,
                                      bool Solid) {
    SceneObject& box = runtime().create_object(Name);
    box.set_tag(Tag);
    box.transform().set_position(Position);
    // The last argument makes the collider a trigger, so Solid is passed inverted.
    box.add<physics::BoxCollider>(Size, Vec3(0.0f), !Solid);
    return box;
}

void Car_Race_Test::Put_Car(float X, float Z) { Car_Object().transform().set_position(Vec3(X, 0.0f, Z)); }

void Car_Race_Test::Set_Car_Velocity(Vec3 Velocity) { Car_Object().get<physics::Rigidbody>()->set_velocity(Velocity); }

Vec3 Car_Race_Test::Car_Velocity() { return Car_Object().get<physics::Rigidbody>()->velocity(); }

}  // namespace car_test
