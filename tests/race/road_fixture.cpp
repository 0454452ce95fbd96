/*
 * Builds the small world the road and traffic tests run in: managers with the test's own tuning,
 * simple templates for traffic, road blocks, items and the player's car, and a scene with camera,
 * truck warning, lane markers, NPC_MGR and Load_MGR. The order in the constructor matters, since
 * later steps use what earlier ones registered or made. It ends with a tick of no length, after
 * which tests move the car by hand, advance frames of the fixed step and look at the traffic.
 * Place_Car adds a car of a chosen kind to a lane through NPC_MGR and hands it back.
 */
#include "road_fixture.h"

#include <memory>
#include <stdexcept>

#include "anim/animation.h"
#include "anim/clip.h"
#include "core/manager_tuning.h"
#include "engine/render_data.h"
#include "engine/time.h"
#include "physics/box_collider.h"
#include "physics/rigidbody.h"
#include "race/camera_ctr.h"
#include "race/car_gizmo.h"

namespace road_test {

namespace {

using engine::Vec3;

void Add_Traffic_Template(engine::Resources& resources, int kind) {
    // The lambda runs later, when a car is made, so it holds kind by value; the loop variable it
    // came from is gone by then.
    resources.add_template("Test/NPC_" + std::to_string(kind), [kind](engine::Runtime& r) {
        engine::SceneObject& root = r.create_object("NPC_" + std::to_string(kind));
        root.set_tag("NPC");
        root.add<physics::Rigidbody>().set_freeze_rotation(true);
        root.add<physics::BoxCollider>(Vec3(2.4f, 1.0f, 6.0f));
        root.add<Car_Gizmo>();
        root.add<Car_NPC>(kind, kind == 6 ? 2 : 1);  // kind 6 is a van that keeps its lane
        engine::SceneObject& model = r.create_object("Model", &root.transform());
        r.create_object("Body", &model.transform());
        r.create_object("Eff_Car_Light_L", &model.transform()).set_active(false);
        r.create_object("Eff_Car_Light_R", &model.transform()).set_active(false);
        return &root;
    });
}

void Add_Plain_Template(engine::Resources& resources, const std::string& path, const std::string& name,
                        const std::string& tag) {
    resources.add_template(path, [name, tag](engine::Runtime& r) {
        engine::SceneObject& root = r.create_object(name);
        root.set_tag(tag);
        return &root;
    });
}

void Add_Player_Template(engine::Resources& resources, const std::string& path) {
    resources.add_template(path, [](engine::Runtime& r) {
        engine::SceneObject& root = r.create_object("Player");
        // Kinematic, so forces and gravity leave the car where Set_Car_Z puts it.
        root.add<physics::Rigidbody>().set_kinematic(true);
        root.add<physics::BoxCollider>(Vec3(1.6f, 1.0f, 3.4f));
        r.create_object("Aim", &root.transform());
        engine::SceneObject& car = r.create_object("Car", &root.transform());
        r.create_object("Body", &car.transform());
        return &root;
    });
}

}  // namespace

Road_Stage::Road_Stage(const Road_Options& options) : Race_Test_Base("road") {
    engine::Runtime& r = Start_Runtime(options.Seed);
    engine::Resources& resources = r.resources();

    Manager_Tuning tuning = Read_Manager_Tuning(resources);
    tuning.Edit.m_Item_Drop_Total = options.Drop_Total;
    tuning.Edit.m_Station_Stand_Distance = options.Station_Distance;
    tuning.Edit.m_Station_Increase_Distance = options.Station_Increase;
    tuning.Edit.m_Stage_Beach_Loop = options.Stage_Loop;
    Add_Managers(tuning);
    Game_MGR& game = *Game_MGR::Instance;

    // An empty option leaves the table as the resources already have it.
    if (!options.Unit_Table.empty())
        resources.add("NPC_Unit_Info", std::make_shared<engine::TextAsset>(engine::TextAsset{options.Unit_Table}));
    if (!options.Spawn_Table.empty())
        resources.add("NPC_Spawn_Info", std::make_shared<engine::TextAsset>(engine::TextAsset{options.Spawn_Table}));
    for (int kind = 0; kind < Game_MGR::NPC_TOTAL; ++kind) Add_Traffic_Template(resources, kind);
    Add_Plain_Template(resources, "Test/Road_A", "Road_A", "Untagged");
    Add_Plain_Template(resources, "Test/Road_B", "Road_B", "Untagged");
    Add_Plain_Template(resources, "Prefabs/UI/Item_Rush", "Item_Rush", "RUSH");
    Add_Plain_Template(resources, "Prefabs/UI/Item_Booster", "Item_Booster", "BOOSTER");
    Add_Plain_Template(resources, "Prefabs/UI/Item_Fuel", "Item_Fuel", "FUEL");
    const int car = game.Select_Car();
    // Must be registered before Camera_Ctr is added, because m_GO is read right after that and
    // should already be the car. The path is the one the game gives for the selected car and skin.
    Add_Player_Template(resources, game.Get_Car_File(car, game.Get_Select_Skin(car)));

    engine::SceneObject& camera = r.create_object("Main Camera");
    camera.set_tag("MainCamera");
    camera.add<engine::Camera>();
    m_Car = camera.add<Camera_Ctr>().m_GO;

    m_Canvas = &r.create_object("Canvas");
    engine::SceneObject& warning = r.create_object("UI_Truck_Alarm", &m_Canvas->transform());
    engine::SceneObject& blink = r.create_object("Blink", &warning.transform());
    auto& ani = blink.add<anim::Animation>();
    ani.wrap_mode = anim::WrapMode::Loop;
    ani.add_clip(std::make_shared<anim::Clip>("Blink", 0.5f));
    warning.set_active(false);

    m_Markers = &r.create_object("Truck_Alarm");
    // Made in lane order, since Marker(lane) finds them by child index.
    for (int lane = 0; lane < NPC_MGR::LINE_TOTAL; ++lane) {
        engine::SceneObject& marker = r.create_object("Lane_" + std::to_string(lane), &m_Markers->transform());
        marker.transform().set_position(Vec3(NPC_MGR::Line_Pos[static_cast<std::size_t>(lane)], 0.1f, 0.0f));
        marker.set_active(false);
    }

    engine::SceneObject& road = r.create_object("Road");
    m_NPC = &road.add<NPC_MGR>();
    // Pushed in order of kind, so that the position in the list is the kind.
    for (int kind = 0; kind < Game_MGR::NPC_TOTAL; ++kind)
        m_NPC->m_GO_Prefebs.push_back(resources.find_template("Test/NPC_" + std::to_string(kind)));
    m_Load = &road.add<Load_MGR>();
    // The order sets the block types: Road_A is type 0 and Road_B type 1.
    m_Load->m_GO_Road_Sample = {resources.find_template("Test/Road_A"), resources.find_template("Test/Road_B")};
    m_Load->m_Canvas = m_Canvas;

    if (m_Car) Set_Car_Z(0.0f);
    // Comes last, so that the components start with the fields above already filled.
    r.tick(0.0f);  // every component starts
}

void Road_Stage::Set_Car_Z(float z) { m_Car->transform().set_position(Vec3(Car_Parked_X, 0.0f, z)); }

void Road_Stage::Frames(int count) { Tick(count, engine::Time::kFixedStep); }

// Adding 0.5 rounds to the nearest frame, so a quotient of 49.999 gives 50 frames and not 49.
void Road_Stage::Seconds(float seconds) { Frames(static_cast<int>(seconds / engine::Time::kFixedStep + 0.5f)); }

void Road_Stage::Drive(float speed, float seconds) {
    // Moves the car one step before each frame instead of in one jump, so a speed of 20 for 2 s
    // covers about 40 units while road and traffic react on the way.
    for (int i = 0; i < static_cast<int>(seconds / engine::Time::kFixedStep + 0.5f); ++i) {
        Set_Car_Z(m_Car->transform().position().z + speed * engine::Time::kFixedStep);
        Frames(1);
    }
}

std::vector<Car_NPC*> Road_Stage::Active_Cars() const {
    std::vector<Car_NPC*> cars;
    for (Car_NPC* npc : m_NPC->m_Car_NPC_List)
        if (npc->object().active_self()) cars.push_back(npc);
    return cars;
}

int Road_Stage::Active_Of_Kind(int kind) const {
    int count = 0;
    for (Car_NPC* npc : Active_Cars()) count += npc->m_Car_Index == kind;
    return count;
}

engine::SceneObject& Road_Stage::Truck_Warning() { return m_Canvas->transform().find("UI_Truck_Alarm")->object(); }

engine::SceneObject& Road_Stage::Marker(int lane) { return m_Markers->transform().child(lane)->object(); }

Car_NPC& Place_Car(Road_Stage& stage, int kind, int line, float z, int rate, int delay) {
    stage.npc().Car_Create(NPC_MGR::Line_Pos[static_cast<std::size_t>(line)], z, line, kind, 0, rate, delay, delay);
    Car_NPC* placed = nullptr;
    // The new car is found by its exact z in the pool of its kind. If two live cars of one kind
    // share a z, the later one in the list is returned.
    for (Car_NPC* npc : stage.npc().m_NPC_Group[static_cast<std::size_t>(kind)].m_Car_NPC)
        if (npc->m_bLive && npc->transform().position().z == z) placed = npc;
    // Stops the test with a clear message, since the reference returned below needs a car.
    if (!placed) throw std::runtime_error("no free car of kind " + std::to_string(kind));
    return *placed;
}

}  // namespace road_test
