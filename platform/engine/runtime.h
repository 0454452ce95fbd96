#pragma once
// The runtime: owns the scene objects and runs the frame loop.
//
// One frame, tick(real_dt):
//   1. subsystems begin the frame (input routing);
//   2. fixed steps: while 0.02 s of scaled time are due, every component's physics step, then
//      the subsystems' physics step (bodies move, contacts are delivered);
//   3. frame callbacks, routines, scheduled calls, late-frame callbacks;
//   4. subsystems end the frame (animation, sound); destroyed objects go; a requested scene loads.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/application.h"
#include "engine/data_folder.h"
#include "engine/frame_profile.h"
#include "engine/input.h"
#include "engine/name_table.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/scene_object.h"
#include "engine/scratch_stack.h"
#include "engine/stored_settings.h"
#include "engine/subsystem.h"
#include "engine/time.h"

namespace engine {

struct RuntimeOptions {
    std::filesystem::path data_dir;  // empty: no persistent folder (settings kept in memory)
    std::uint64_t seed = 1;
    std::vector<std::filesystem::path> asset_roots;
};

// A scene being loaded in the background. It reaches 0.9 and waits there while activation
// is held back; once allowed, the scene replaces the current one at the end of a frame.
struct SceneLoad {
    std::string scene;
    float progress = 0.0f;
    bool allow_activation = true;
    bool done = false;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    // The runtime most recently made and still alive (one per process in the game, one per test).
    static Runtime* current();

    // --- the frame -----------------------------------------------------------------------
    void tick(float real_dt);
    const Time& time() const { return time_; }
    void set_time_scale(float scale) { time_.time_scale = std::max(0.0f, scale); }
    // The scaled time waiting for the next fixed step: which frames get a step depends on it,
    // so a recorded race keeps it and a replay puts it back.
    double fixed_step_phase() const { return fixed_accumulator_; }
    void set_fixed_step_phase(double seconds) { fixed_accumulator_ = seconds; }
    // While set, every frame adds the time of each of its phases to *profile (nullptr: off).
    void set_frame_profile(FrameProfile* profile) { profile_ = profile; }

    // --- objects -------------------------------------------------------------------------
    SceneObject& create_object(std::string name, Transform* parent = nullptr);
    // The object and its children go at the end of the frame; until then finds skip them.
    void destroy(SceneObject& object);
    void destroy(Component& component);
    // The object's whole tree survives scene loads.
    void keep_across_scenes(SceneObject& object);

    // An active object by name, or by path "A/B" (A any active object, B a child of it).
    // Finds walk every object: look up once (in on_created or on_start) and keep the result,
    // not every frame. The pointer (and those of the other finds) stays valid until the object
    // is destroyed: at the earliest at the end of the frame in which destroy() was asked for it
    // or a parent, when a scene load removes it (objects kept across scenes stay), or when the
    // runtime ends. A component that keeps one past that must learn of the end (for example
    // from the other object's on_destroyed) or look it up again.
    SceneObject* find(std::string_view name_or_path) const;
    SceneObject* find_with_tag(std::string_view tag) const;
    std::vector<SceneObject*> find_all_with_tag(std::string_view tag) const;
    template <class T>
    T* find_component() const;
    template <class T>
    std::vector<T*> find_components() const;
    // The same into `found` (cleared first), reusing its storage.
    template <class T>
    void find_components(std::vector<T*>& found) const;
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

    // Builds a template's tree; the root is named "<name>(Clone)". Callbacks of the new
    // components run once the whole tree exists, so they can find their children.
    SceneObject* instantiate(const Template& tmpl, std::optional<Vec3> position = std::nullopt,
                             std::optional<Quat> rotation = std::nullopt, Transform* parent = nullptr);
    SceneObject* instantiate(std::string_view template_path, std::optional<Vec3> position = std::nullopt,
                             std::optional<Quat> rotation = std::nullopt, Transform* parent = nullptr);

    // --- scenes --------------------------------------------------------------------------
    using SceneBuilder = std::function<void(Runtime&)>;
    void register_scene(std::string name, SceneBuilder builder);
    bool has_scene(std::string_view name) const;
    // Loads the scene at the end of this frame (false, with a log line, for an unknown name).
    bool load_scene(std::string_view name);
    std::shared_ptr<SceneLoad> load_scene_in_background(std::string_view name);
    // Builds the scene at once (start-up and tests); asked during a frame, it waits for the
    // frame's end like load_scene.
    bool load_scene_now(std::string_view name);
    const std::string& scene_name() const { return scene_name_; }
    // Called with a scene's name just before it loads; returning false cancels the load.
    void set_scene_load_hook(std::function<bool(const std::string&)> hook) { scene_load_hook_ = std::move(hook); }

    // --- services ------------------------------------------------------------------------
    Resources& resources() { return resources_; }
    StoredSettings& settings() { return settings_; }
    const DataFolder& data_folder() const { return data_folder_; }
    // While on, saves wait in memory and are written when a scene changes, when the program
    // loses focus or quits, and when the runtime ends: each file once however often it
    // changed in between.
    void hold_saves(bool hold);
    // Saves that could not be written are retried this often.
    static constexpr double kSaveRetrySeconds = 3.0;
    Random& random() { return random_; }
    Application& application() { return application_; }
    const Application& application() const { return application_; }
    Input& input() { return input_; }

    // A runtime-wide service of type T, made on first use (from Runtime& when T takes one).
    // A service that is a Subsystem joins the frame.
    template <class T>
    T& service();
    template <class T>
    T* find_service() const;

    // --- platform events -----------------------------------------------------------------
    void set_focus(bool has_focus);
    // Tells every component that the program quits (the front end ends the loop after it).
    void notify_quit();

    // --- contacts (the physics layer reports them after each step) ------------------------
    enum class ContactPhase { Entered, Lasting, Left };
    // Calls every live component of `to` about a trigger that touched `other`.
    void send_trigger(SceneObject& to, SceneObject& other, ContactPhase phase);
    // Calls every live component of `to` about a body contact (contact.other is the other object).
    void send_contact(SceneObject& to, const Contact& contact, ContactPhase phase);

    // --- used by SceneObject, Component and the routine machinery -------------------------
    void component_added(Component& component);
    void refresh_component(Component& component);
    void refresh_activity(SceneObject& object);
    void start_routine(Component& owner, std::string_view name, Routine routine);
    void stop_routines(const Component& owner, std::optional<std::string_view> name);
    bool routine_running(const Component& owner, std::string_view name) const;
    void schedule_call(Component& owner, std::string_view name, float delay, std::function<void()> fn);
    void cancel_calls(const Component& owner, std::optional<std::string_view> name);
    bool call_scheduled(const Component& owner, std::string_view name) const;

private:
    // Names are views into names_.
    struct RunningRoutine {
        Component* owner;
        std::string_view name;
        Routine routine;
        bool stopped = false;
    };
    struct ScheduledCall {
        Component* owner;
        std::string_view name;
        double due;
        std::function<void()> fn;
        bool cancelled = false;
    };
    // While > 0, new components wait for the whole tree before their first callbacks.
    class BuildScope;

    template <class Callback>
    void for_each_live(Callback&& callback);
    // The live components of a per-frame callback's list, in creation order. A component that
    // becomes live during the pass joins it at its place (and is called when the pass gets
    // there); those no longer live, or whose callback is the do-nothing default, leave after it.
    template <class Callback>
    void for_each_live(std::vector<Component*>& list, unsigned callback_bit, Callback&& callback);
    // A component that just became live (started and enabled) joins the per-frame lists.
    void join_callback_lists(Component& c);
    void run_pending_starts();
    void run_routines();
    void run_scheduled_calls();
    void step_routine(RunningRoutine& entry);
    // Stopped routines go (their frames with them); their entries wait for the next routines.
    void drop_stopped_routines();
    void activate(Component& c);
    void deactivate(Component& c);
    void finish_build();
    void collect_destroyed();
    void mark_for_destruction(SceneObject& object);
    void finalize(SceneObject& object);
    void switch_scene(const std::string& name);
    void advance_background_load();
    void add_subsystem(Subsystem* subsystem);
    void sort_subsystems();

    Time time_;
    double fixed_accumulator_ = 0.0;
    FrameProfile* profile_ = nullptr;
    DataFolder data_folder_;
    double next_save_retry_ = 0.0;
    void retry_unsaved_saves();
    StoredSettings settings_;
    Resources resources_;
    Random random_;
    Application application_;
    Input input_;

    // In creation order, so that they are destroyed newest first.
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
    std::vector<Subsystem*> subsystems_;
    bool subsystems_sorted_ = true;
    bool in_tick_ = false;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;
    // Per-frame callbacks: the live components (in creation order) not found to leave it unset.
    std::vector<Component*> physics_step_list_;
    std::vector<Component*> frame_list_;
    std::vector<Component*> late_frame_list_;
    std::uint64_t lists_changed_ = 0;  // grows whenever a component joins a list
    std::uint64_t next_serial_ = 0;
    std::vector<Component*> start_queue_;
    std::vector<Component*> starting_;  // the part of the queue being started
    std::vector<Component*> build_pending_;
    int building_ = 0;
    std::vector<SceneObject*> destroy_queue_;
    std::vector<Component*> component_destroy_queue_;
    std::vector<SceneObject*> persistent_roots_;
    // What refresh_activity walks, one snapshot per nested call.
    ScratchStack<Component*> component_scratch_;
    ScratchStack<Transform*> child_scratch_;

    NameTable names_;
    // By pointer: a routine may start others while it runs, which moves the list.
    std::vector<std::unique_ptr<RunningRoutine>> routines_;
    std::vector<std::unique_ptr<RunningRoutine>> spare_routines_;
    std::vector<ScheduledCall> calls_;

    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string scene_name_;
    int scene_id_ = 0;
    std::optional<std::string> pending_scene_;
    std::shared_ptr<SceneLoad> background_load_;
    std::function<bool(const std::string&)> scene_load_hook_;
};

template <class T>
T* Runtime::find_component() const {
    for (Component* c : components_)
        if (auto* t = dynamic_cast<T*>(c); t && c->active_and_enabled()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Runtime::find_components() const {
    std::vector<T*> found;
    find_components(found);
    return found;
}

template <class T>
void Runtime::find_components(std::vector<T*>& found) const {
    found.clear();
    for (Component* c : components_)
        if (auto* t = dynamic_cast<T*>(c); t && c->active_and_enabled()) found.push_back(t);
}

template <class T>
T& Runtime::service() {
    if (T* existing = find_service<T>()) return *existing;
    std::shared_ptr<T> made;
    if constexpr (std::is_constructible_v<T, Runtime&>)
        made = std::make_shared<T>(*this);
    else
        made = std::make_shared<T>();
    services_.emplace_back(typeid(T), made);
    if constexpr (std::is_base_of_v<Subsystem, T>) add_subsystem(made.get());
    return *made;
}

template <class T>
T* Runtime::find_service() const {
    for (const auto& [type, service] : services_)
        if (type == typeid(T)) return static_cast<T*>(service.get());
    return nullptr;
}

}  // namespace engine
