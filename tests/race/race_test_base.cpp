#include "race_test_base.h"

#include <cstdlib>
#include <stdexcept>

#include "anim/animation.h"
#include "anim/particle_effect.h"
#include "core/edit_mgr.h"
#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/render_data.h"
#include "physics/box_collider.h"
#include "physics/rigidbody.h"
#include "race/camera_ctr.h"
#include "race/effect_skidmark.h"
#include "ui/rect.h"
#include "ui/text.h"

namespace race_test {

namespace {

using engine::Runtime;
using engine::SceneObject;
using engine::Vec3;

const Vec3 CAR_SIZE{1.6f, 1.2f, 3.4f};

SceneObject& Child(Runtime& runtime, SceneObject& parent, const std::string& name) {
    return runtime.create_object(name, &parent.transform());
}

}  // namespace

Race_Test_Base::Race_Test_Base(const std::string& Kind) {
    // The name ends in six X characters because mkdtemp requires them. It overwrites them in place
    // with a unique ending, so afterwards the same string holds the folder's real path.
    std::string pattern = (std::filesystem::temp_directory_path() / ("dash-" + Kind + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for " + pattern);
    m_Data_Dir = pattern;
    engine::log::set_quiet(true);
    // The log keeps a pointer to m_Log, which is why the destructor has to clear the capture
    // before this object goes away.
    engine::log::set_capture(&m_Log);
    // These flags are shared by the whole process, so values left by an earlier test would
    // otherwise carry over into this one.
    Game_MGR::Reset_Shared_Flags();
}

Race_Test_Base::~Race_Test_Base() {
    // The runtime goes first, while the log capture and the data folder it may still use are in
    // place. Only then is the capture cleared and the folder deleted.
    m_Runtime.reset();
    engine::log::set_capture(nullptr);
    std::error_code ignored;
    // The overload with an error code reports a failure without throwing; an exception leaving a
    // destructor would end the whole test program.
    std::filesystem::remove_all(m_Data_Dir, ignored);
}

Runtime& Race_Test_Base::Start_Runtime(std::uint64_t Seed) {
    // An earlier runtime is destroyed before the new one is made, so the two never share the
    // folder at the same time. Files already saved there stay, which lets a test start again on
    // its own saves. References to objects of the old runtime are invalid from here on.
    m_Runtime.reset();
    engine::RuntimeOptions options;
    options.data_dir = m_Data_Dir;
    options.seed = Seed;
    options.asset_roots = {DASH_TEST_GENERATED_ASSETS_DIR, DASH_TEST_ASSETS_DIR};
    m_Runtime = std::make_unique<Runtime>(options);
    return *m_Runtime;
}

SceneObject& Race_Test_Base::Add_Managers(const Manager_Tuning& Tuning) {
    SceneObject& managers = runtime().create_object("Managers");
    managers.add<Edit_MGR>(Tuning.Edit);
    managers.add<Game_MGR>(Tuning.Music);
    return managers;
}

// Takes the tuning from the runtime's own resources, so Start_Runtime has to come first.
SceneObject& Race_Test_Base::Add_Managers() { return Add_Managers(Read_Manager_Tuning(runtime().resources())); }

void Race_Test_Base::Tick(int Frames, float Frame_Time) {
    for (int i = 0; i < Frames; ++i) m_Runtime->tick(Frame_Time);
}

// Adding 0.5 rounds to the nearest whole frame, so a quotient such as 5.9999 gives 6 frames and
// not 5. Anything shorter than half a frame runs none.
void Race_Test_Base::Run(float Seconds) { Tick(static_cast<int>(Seconds / FRAME + 0.5f)); }

// Matches any part of a line, among all lines captured since the fixture was constructed.
bool Race_Test_Base::Logged(const std::string& Text) const {
    for (const std::string& line : m_Log)
        if (line.find(Text) != std::string::npos) return true;
    return false;
}

void Register_Player_Car(Runtime& Runtime, const std::string& Path, const Player_Car_Options& Options) {
    // The options are captured by value because the template runs later, when the caller's own
    // object may be gone.
    Runtime.resources().add_template(Path, [Options](engine::Runtime& rt) {
        SceneObject& car = rt.create_object("Test_Car");
        auto& body = car.add<physics::Rigidbody>();
        body.set_linear_drag(Options.Drag);
        body.set_freeze_rotation(true);
        car.add<physics::BoxCollider>(CAR_SIZE);
        // The names and the nesting are what this template offers to code that looks parts up:
        // Car, then Body, then the meshes, lights and booster. The aim and effect points hang
        // directly on the car, beside the model.
        SceneObject& model = Child(rt, car, "Car");
        SceneObject& visual = Child(rt, model, "Body");
        Child(rt, visual, "Body_Mesh").add<engine::MeshRenderer>();
        Child(rt, visual, "Paint").add<engine::MeshRenderer>();
        Child(rt, visual, "BrakeLights");
        SceneObject& booster = Child(rt, visual, "Booster");
        Child(rt, booster, "Exhaust_L");
        Child(rt, booster, "Exhaust_R");
        for (const char* name : {"Aim", "Effect_Get", "Effect_Turbo", "Effect_Spark"}) Child(rt, car, name);
        if (Options.Skid_Marks) {
            for (float side : {-0.7f, 0.7f}) {
                // The sign of the offset picks the side: -0.7 becomes Skid_L and 0.7 becomes
                // Skid_R.
                SceneObject& tyre = Child(rt, car, side < 0 ? "Skid_L" : "Skid_R");
                tyre.transform().set_local_position(Vec3(side, 0.0f, -1.3f));
                tyre.add<Effect_SkidMark>().m_fHalf_Width = 0.15f;
            }
        }
        return &car;
    });
}

void Register_Car_Effects(Runtime& Runtime) {
    for (const std::string path : {"Effects/Effect_Booster", "Effects/Effect_Booster_Get", "Effects/Effect_Spark",
                                   "Effects/Effect_Concentration"})
        Runtime.resources().add_template(path, [path](engine::Runtime& rt) {
            // Names the object by the part after the slash, so Effects/Effect_Spark creates
            // Effect_Spark.
            SceneObject& effect = rt.create_object(path.substr(path.find('/') + 1));
            effect.add<anim::ParticleEffect>();
            return &effect;
        });

    // A screen-space text whose first child carries the animation and, second, the score text.
    Runtime.resources().add_template("Effects/Floating_Text", [](engine::Runtime& rt) {
        SceneObject& text = rt.create_object("Floating_Text");
        text.add<ui::Rect>();
        SceneObject& content = Child(rt, text, "Content");
        content.add<ui::Rect>();
        content.add<anim::Animation>();
        Child(rt, content, "Shadow").add<ui::Text>();
        Child(rt, content, "Score").add<ui::Text>();
        return &text;
    });
}

void Add_Race_Camera(Runtime& Runtime) {
    SceneObject& camera = Runtime.create_object("Main Camera");
    camera.transform().set_position(Vec3(0.0f, 10.0f, -20.0f));
    camera.add<engine::Camera>();
    // Canvas is looked up at this moment, so the HUD has to exist before the camera is added. The
    // Camera component also goes on ahead of the controller that shares its object.
    camera.add<Camera_Ctr>().m_GO_UI_Main = Runtime.find("Canvas");
}

}  // namespace race_test
