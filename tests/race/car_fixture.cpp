#include "car_fixture.h"

#include <cstdlib>

#include "anim/animation.h"
#include "anim/particle_effect.h"
#include "core/edit_mgr.h"
#include "core/manager_tuning.h"
#include "engine/log.h"
#include "engine/render_data.h"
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
const Vec3 CAR_SIZE{1.6f, 1.2f, 3.4f};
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

void Register_Effect(Runtime& runtime, const std::string& path) {
    runtime.resources().add_template(path, [path](Runtime& rt) {
        SceneObject& effect = rt.create_object(path.substr(path.find('/') + 1));
        effect.add<anim::ParticleEffect>();
        return &effect;
    });
}

void Register_Templates(Runtime& runtime, const Stage_Options& options) {
    for (const char* path : {"Effects/Effect_Booster", "Effects/Effect_Booster_Get", "Effects/Effect_Spark",
                             "Effects/Effect_Concentration"})
        Register_Effect(runtime, path);

    // A screen-space text whose first child carries the animation and, second, the score text.
    runtime.resources().add_template("Effects/Floating_Text", [](Runtime& rt) {
        SceneObject& text = rt.create_object("Floating_Text");
        text.add<ui::Rect>();
        SceneObject& content = rt.create_object("Content", &text.transform());
        content.add<ui::Rect>();
        content.add<anim::Animation>();
        rt.create_object("Shadow", &content.transform()).add<ui::Text>();
        rt.create_object("Score", &content.transform()).add<ui::Text>();
        return &text;
    });

    // The player car, laid out as the skin code and Car_Ctr expect.
    const float drag = options.Car_Drag;
    const bool skids = options.Skid_Marks;
    const std::string car_path = Game_MGR::Instance->Get_Car_File(options.Select_Car, 0);
    runtime.resources().add_template(car_path, [drag, skids](Runtime& rt) {
        SceneObject& car = rt.create_object("Test_Car");
        auto& body = car.add<physics::Rigidbody>();
        body.set_linear_drag(drag);
        body.set_freeze_rotation(true);
        car.add<physics::BoxCollider>(CAR_SIZE);
        SceneObject& model = Child(rt, car, "Car");
        SceneObject& visual = Child(rt, model, "Body");
        Child(rt, visual, "Body_Mesh").add<engine::MeshRenderer>();
        Child(rt, visual, "Paint").add<engine::MeshRenderer>();
        Child(rt, visual, "BrakeLights");
        SceneObject& booster = Child(rt, visual, "Booster");
        Child(rt, booster, "Exhaust_L");
        Child(rt, booster, "Exhaust_R");
        Child(rt, car, "Aim");
        Child(rt, car, "Effect_Get");
        Child(rt, car, "Effect_Turbo");
        Child(rt, car, "Effect_Spark");
        if (skids) {
            for (float side : {-0.7f, 0.7f}) {
                SceneObject& tyre = Child(rt, car, side < 0 ? "Skid_L" : "Skid_R");
                tyre.transform().set_local_position(Vec3(side, 0.0f, -1.3f));
                tyre.add<Effect_SkidMark>().m_fHalf_Width = 0.15f;
            }
        }
        return &car;
    });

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

void Build_Stage_Scene(Runtime& runtime, const Stage_Options& options) {
    Build_Canvas(runtime);

    SceneObject& road = runtime.create_object("Road");
    auto& pool = road.add<NPC_MGR>();
    pool.m_GO_Prefebs = {runtime.resources().find_template(Car_Race_Test::TRAFFIC_TEMPLATE)};
    if (options.Load_MGR) road.add<Load_MGR>().m_Canvas = runtime.find("Canvas");

    SceneObject& camera = runtime.create_object("Main Camera");
    camera.transform().set_position(Vec3(0.0f, 10.0f, -20.0f));
    camera.add<engine::Camera>();
    camera.add<Camera_Ctr>().m_GO_UI_Main = runtime.find("Canvas");
}

}  // namespace

void Car_Race_Test::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dash-car-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_Data_Dir = pattern;
    engine::log::set_quiet(true);
    engine::log::set_capture(&m_Log);
    // Shared flags outlive runtimes; every test starts from their initial values.
    Game_MGR::SUPER_RUSH_DELAY = 0.0f;
    Game_MGR::TRUCK_ALARM = 0;
    Game_MGR::MODE = GAME_MODE::NORMAL;
    Game_MGR::CHK_INPUT = true;

    engine::RuntimeOptions options;
    options.data_dir = m_Data_Dir;
    options.seed = 7;
    options.asset_roots = {DASH_TEST_GENERATED_ASSETS_DIR, DASH_TEST_ASSETS_DIR};
    m_Runtime = std::make_unique<engine::Runtime>(options);
    Manager_Tuning tuning = Read_Manager_Tuning(m_Runtime->resources());
    SceneObject& managers = m_Runtime->create_object("Managers");
    managers.add<Edit_MGR>(tuning.Edit);
    managers.add<Game_MGR>(tuning.Music);
}

void Car_Race_Test::TearDown() {
    m_Runtime.reset();
    engine::log::set_capture(nullptr);
    std::filesystem::remove_all(m_Data_Dir);
}

void Car_Race_Test::Build_Stage(const Stage_Options& Options) {
    GM().Select_Car(Options.Select_Car);
    Register_Templates(runtime(), Options);
    runtime().register_scene(STAGE, [Options](Runtime& rt) { Build_Stage_Scene(rt, Options); });
    ASSERT_TRUE(runtime().load_scene_now(STAGE));
    Tick();
}

void Car_Race_Test::Tick(int Frames) {
    for (int i = 0; i < Frames; ++i) runtime().tick(FRAME);
}

void Car_Race_Test::Physics_Steps(int Steps) {
    const double target = runtime().time().physics_time + Steps * static_cast<double>(engine::Time::kFixedStep);
    while (runtime().time().physics_time + 1e-6 < target) runtime().tick(FRAME);
}

void Car_Race_Test::Physics_Seconds(float Seconds) {
    Physics_Steps(static_cast<int>(Seconds / engine::Time::kFixedStep + 0.5f));
}

void Car_Race_Test::Go() { HUD().Race_Start(); }

Camera_Ctr& Car_Race_Test::Camera() { return *runtime().find_component<Camera_Ctr>(); }

Car_Ctr& Car_Race_Test::Car() { return *Camera().m_Car_Ctr; }

UI_Main& Car_Race_Test::HUD() { return *runtime().find("Canvas")->get<UI_Main>(); }

SceneObject& Car_Race_Test::Car_Object() { return *Camera().m_GO; }

std::vector<Effect_SkidMark*> Car_Race_Test::Skid_Marks() { return Car_Object().get_all_in_children<Effect_SkidMark>(); }

Car_NPC& Car_Race_Test::Place_Traffic(int Unit, float X, float Z) {
    NPC_MGR& pool = *runtime().find("Road")->get<NPC_MGR>();
    Car_NPC& car = *pool.m_Car_NPC_List.at(static_cast<std::size_t>(Unit));
    car.object().set_active(true);
    car.Respawn(Vec3(X, 0.0f, Z), 0, 0, 0, 0);
    car.m_Distance_Player = -1.0e6f;  // the player never comes near enough to start it
    car.m_bRun = false;
    return car;
}

SceneObject& Car_Race_Test::Place_Box(const std::string& Name, const std::string& Tag, Vec3 Position, Vec3 Size,
                                      bool Solid) {
    SceneObject& box = runtime().create_object(Name);
    box.set_tag(Tag);
    box.transform().set_position(Position);
    box.add<physics::BoxCollider>(Size, Vec3(0.0f), !Solid);
    return box;
}

void Car_Race_Test::Put_Car(float X, float Z) { Car_Object().transform().set_position(Vec3(X, 0.0f, Z)); }

void Car_Race_Test::Set_Car_Velocity(Vec3 Velocity) { Car_Object().get<physics::Rigidbody>()->set_velocity(Velocity); }

Vec3 Car_Race_Test::Car_Velocity() { return Car_Object().get<physics::Rigidbody>()->velocity(); }

bool Car_Race_Test::Logged(const std::string& Text) const {
    for (const std::string& line : m_Log)
        if (line.find(Text) != std::string::npos) return true;
    return false;
}

}  // namespace car_test
