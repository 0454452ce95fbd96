/*
 * Drives objects and components frame by frame: tick() advances the clocks, then runs starts,
 * fixed physics steps, frame callbacks, routines, scheduled calls, late callbacks and cleanup in a
 * set order. A component is created, enabled and started before it joins the callback lists that
 * tick() walks. destroy() only queues; collect_destroyed() later runs the last callbacks and frees
 * the memory, so pointers stay valid while callbacks run. A scene change asked for during a tick
 * waits for its end, where switch_scene() clears out the old objects and builds the new ones. Many
 * loops go by index because callbacks may grow the list being walked.
 */
#include "engine/runtime.h"

#include <cmath>
#include <exception>

#include "engine/log.h"

namespace engine {

namespace {
// The runtime constructed last; the destructor clears it only if it still points to the one going
// away.
Runtime* g_current = nullptr;
}

// Counts nested builds. While the count is above zero, component_added() only queues components,
// and closing the outermost scope hands them to finish_build(). An instantiate() inside a scene
// builder therefore gets its callbacks only when the whole scene is built.
class Runtime::BuildScope {
public:
    explicit BuildScope(Runtime& runtime) : runtime_(runtime) { ++runtime_.building_; }
    ~BuildScope() {
        if (--runtime_.building_ == 0) runtime_.finish_build();
    }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    Runtime& runtime_;
};

// Without a data_dir the folder is default-constructed and settings_ gets no folder to work with.
Runtime::Runtime(RuntimeOptions options)
    : data_folder_(options.data_dir.empty() ? DataFolder() : DataFolder(options.data_dir)),
      settings_(options.data_dir.empty() ? nullptr : &data_folder_),
      random_(options.seed) {
    for (auto& root : options.asset_roots) resources_.add_root(std::move(root));
    g_current = this;
}

Runtime::~Runtime() {
    // Every object goes with its callbacks, so single instances let go of themselves.
    persistent_roots_.clear();
    for (auto& object : objects_)
        if (!object->transform().parent()) destroy(*object);
    // The loop above only queued the roots, which left objects_ unchanged while it was walked; the
    // callbacks and the freeing happen here.
    collect_destroyed();
    // Comes after the callbacks, so that what they saved in on_disabled() or on_destroyed() is
    // written too.
    data_folder_.flush();
    routines_.clear();
    calls_.clear();
    subsystems_.clear();
    while (!services_.empty()) services_.pop_back();
    if (g_current == this) g_current = nullptr;
}

Runtime* Runtime::current() { return g_current; }

// --- the frame ----------------------------------------------------------------------------

template <class Callback>
void Runtime::for_each_live(Callback&& callback) {
    // Components added during the pass wait for the next one.
    for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c->is_enabled_now_ && c->started_ && !c->destroyed_) callback(*c);
    }
}

// Walks one callback list and calls its live members. Those that no longer belong are only noted
// on the way and erased in one pass at the end, because erasing in mid-walk would shift the
// indices. A member also leaves once its bit in callbacks_unused_ is set.
template <class Callback>
void Runtime::for_each_live(std::vector<Component*>& list, unsigned callback_bit, Callback&& callback) {
    bool leaving = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c->is_enabled_now_ || !c->started_ || c->destroyed_) {
            leaving = true;
            continue;
        }
        const std::uint64_t changed = lists_changed_;
        callback(*c);
        leaving |= (c->callbacks_unused_ & callback_bit) != 0;
        // Example: the list holds serials 3, 5, 9 and the callback of 5 re-enables 4. The list
        // becomes 3, 4, 5, 9, so i moves from 1 to 2 and 9 is next; without this, 5 would be
        // called twice. A joiner with a higher serial is still reached in this pass.
        if (lists_changed_ != changed)  // joined by others: find this one's place again
            i = static_cast<std::size_t>(
                std::lower_bound(list.begin(), list.end(), c->serial_,
                                 [](const Component* a, std::uint64_t serial) { return a->serial_ < serial; }) -
                list.begin());
    }
    if (!leaving) return;
    std::erase_if(list, [callback_bit](Component* c) {
        // Tested afresh instead of remembered: a member skipped while disabled may have been
        // enabled again by a later callback. Its in_lists_ bit was still set then, so
        // join_callback_lists() did not add it, and it has to stay here.
        const bool stays =
            c->is_enabled_now_ && c->started_ && !c->destroyed_ && !(c->callbacks_unused_ & callback_bit);
        if (!stays) c->in_lists_ &= ~callback_bit;
        return !stays;
    });
}

// Needs a component that is both enabled and started, so activate() and run_pending_starts() both
// call it and whichever comes second does the joining. Inserting by serial keeps callbacks in the
// order in which components were added, even after one was disabled for a while.
void Runtime::join_callback_lists(Component& c) {
    if (!c.is_enabled_now_ || !c.started_ || c.destroyed_) return;
    const std::pair<std::vector<Component*>*, unsigned> lists[] = {
        {&physics_step_list_, Component::kPhysicsStepCallback},
        {&frame_list_, Component::kFrameCallback},
        {&late_frame_list_, Component::kLateFrameCallback}};
    for (const auto& [list, bit] : lists) {
        // The first bit prevents a double entry, which would mean two calls per pass; the second
        // keeps out components already known not to use this callback.
        if ((c.in_lists_ & bit) || (c.callbacks_unused_ & bit)) continue;
        c.in_lists_ |= bit;
        list->insert(std::lower_bound(list->begin(), list->end(), c.serial_,
                                      [](const Component* a, std::uint64_t serial) { return a->serial_ < serial; }),
                     &c);
        // Tells a for_each_live() that may be walking this list that its index could be out of
        // place.
        ++lists_changed_;
    }
}

void Runtime::tick(float real_dt) {
    // A negative frame time counts as zero and a very long one is cut, so no clock runs backwards
    // or leaps ahead.
    real_dt = std::clamp(real_dt, 0.0f, Time::kMaxFrameTime);
    // Done before any phase begins, since sorting while a phase loops by index could skip or
    // repeat a subsystem.
    sort_subsystems();
    // While this is set, load_scene_now() only queues the switch.
    in_tick_ = true;
    ++time_.frame_count;
    time_.real_delta = real_dt;
    // Only the scaled delta feeds the game clock and the physics accumulator. At a time scale of 0
    // both stand still while real_time goes on.
    time_.frame_delta = real_dt * time_.time_scale;
    time_.real_time += real_dt;
    time_.time += time_.frame_delta;
    if (profile_) ++profile_->frames;

    {
        PhaseTimer timer(profile_, FramePhase::Input);
        for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->begin_frame();
    }
    // Runs before physics so that components enabled since the last tick have had on_start()
    // before their first step or frame callback.
    run_pending_starts();

    fixed_accumulator_ += time_.frame_delta;
    int steps = 0;
    constexpr double kStep = Time::kFixedStep;
    // Whole steps are taken from the accumulator and the rest is carried over: with a step of
    // 0.02, a frame of 0.05 would run two steps and leave 0.01. The tiny tolerance keeps rounding
    // from putting off a step that is due.
    while (fixed_accumulator_ + 1e-9 >= kStep && steps < Time::kMaxFixedStepsPerFrame) {
        time_.in_physics_step = true;
        time_.physics_time += kStep;
        {
            PhaseTimer timer(profile_, FramePhase::PhysicsStep);
            for_each_live(physics_step_list_, Component::kPhysicsStepCallback,
                          [](Component& c) { c.on_physics_step(); });
        }
        {
            PhaseTimer timer(profile_, FramePhase::PhysicsWorld);
            for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->physics_step();
        }
        time_.in_physics_step = false;
        fixed_accumulator_ -= kStep;
        ++steps;
        // Components that appeared during this step are started before the next one, so they take
        // part in it.
        run_pending_starts();
    }
    // After a stall, drop the backlog instead of catching up over many frames.
    if (steps == Time::kMaxFixedStepsPerFrame) fixed_accumulator_ = std::min(fixed_accumulator_, kStep);

    run_pending_starts();
    {
        PhaseTimer timer(profile_, FramePhase::Frame);
        for_each_live(frame_list_, Component::kFrameCallback, [](Component& c) { c.on_frame(); });
    }
    {
        PhaseTimer timer(profile_, FramePhase::Routines);
        run_routines();
    }
    {
        PhaseTimer timer(profile_, FramePhase::ScheduledCalls);
        run_scheduled_calls();
    }
    {
        PhaseTimer timer(profile_, FramePhase::LateFrame);
        for_each_live(late_frame_list_, Component::kLateFrameCallback, [](Component& c) { c.on_late_frame(); });
    }
    {
        PhaseTimer timer(profile_, FramePhase::FrameEnd);
        for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->end_frame();
    }
    {
        PhaseTimer timer(profile_, FramePhase::Cleanup);
        // The point in the tick where queued objects and components are freed; the phases before
        // it may still hold pointers to them.
        collect_destroyed();
    }
    input_.end_frame();
    // Cleared before the scene handling below, so that the new scene's build no longer counts as
    // being inside the frame.
    in_tick_ = false;
    retry_unsaved_saves();

    // A direct request goes ahead of a background load, which does not advance in this tick.
    if (pending_scene_) {
        std::string name = std::move(*pending_scene_);
        // Emptied before the switch, so that a load_scene() called while the new scene builds is
        // kept for the end of the next tick.
        pending_scene_.reset();
        switch_scene(name);
    } else if (background_load_) {
        advance_background_load();
    }
}

void Runtime::run_pending_starts() {
    if (start_queue_.empty()) return;
    PhaseTimer timer(profile_, FramePhase::Starts);
    // on_start() may enable or create other components. They land in start_queue_ and are started
    // in another round of this same call.
    while (!start_queue_.empty()) {
        starting_.swap(start_queue_);  // starts queue up behind; both lists keep their storage
        for (Component* c : starting_) {
            c->start_queued_ = false;
            // The component may have been disabled since it was queued. Its start_queued_ flag is
            // already cleared, so enabling it later queues it again.
            if (c->destroyed_ || c->started_ || !c->is_enabled_now_) continue;
            c->started_ = true;
            c->on_start();
            // If on_start() disabled the component this does nothing, and activate() joins it when
            // it is next enabled.
            join_callback_lists(*c);
        }
        starting_.clear();
    }
}

// --- component life --------------------------------------------------------------------------

void Runtime::component_added(Component& c) {
    components_.push_back(&c);
    // Serials only grow, and the callback lists are sorted by them, so components added earlier
    // are called earlier.
    c.serial_ = ++next_serial_;
    if (building_ > 0) {
        build_pending_.push_back(&c);
        return;
    }
    activate(c);
}

void Runtime::finish_build() {
    std::vector<Component*> pending;
    // Taken out first because callbacks may instantiate further trees, which fill build_pending_
    // anew. Left in place, these components would also look to refresh_component() as if they were
    // still being built.
    pending.swap(build_pending_);
    // Created callbacks first for the whole tree, then enabled ones, as a loaded tree
    // should be complete before any of its components looks around.
    for (Component* c : pending)
        if (!c->destroyed_ && !c->created_ && c->object().active_in_hierarchy()) {
            // Set before the call: on_created() may show or hide objects, and a refresh coming
            // back to this component must not create it a second time.
            c->created_ = true;
            c->on_created();
        }
    for (Component* c : pending)
        if (!c->destroyed_) refresh_component(*c);
}

// Takes a component as far as its state allows. An active object is enough for on_created(), even
// if the component itself is disabled; on_enabled() and the queued start also need enabled_. The
// flags make repeated calls harmless.
void Runtime::activate(Component& c) {
    if (c.destroyed_ || !c.object().active_in_hierarchy()) return;
    if (!c.created_) {
        c.created_ = true;
        c.on_created();
        // on_created() may have hidden the object, in which case it must not be enabled now.
        if (c.destroyed_ || !c.object().active_in_hierarchy()) return;
    }
    if (c.enabled_ && !c.is_enabled_now_) {
        c.is_enabled_now_ = true;
        c.on_enabled();
        // Has an effect only for a component enabled again after its start; a new one joins after
        // on_start().
        join_callback_lists(c);
    }
    if (c.is_enabled_now_ && !c.started_ && !c.start_queued_) {
        c.start_queued_ = true;
        start_queue_.push_back(&c);
    }
}

// The counterpart of activate(). The callback lists are left alone here and drop the component on
// their next pass. Its routines stop, but its scheduled calls stay and can still run while it is
// disabled.
void Runtime::deactivate(Component& c) {
    if (!c.is_enabled_now_) return;
    c.is_enabled_now_ = false;
    stop_routines(c, std::nullopt);
    c.on_disabled();
}

void Runtime::refresh_component(Component& c) {
    if (building_ > 0 && !c.created_ &&
        std::find(build_pending_.begin(), build_pending_.end(), &c) != build_pending_.end())
        return;  // its tree is still being built
    if (c.enabled_ && !c.destroyed_ && c.object().active_in_hierarchy())
        activate(c);
    else {
        deactivate(c);
        // A disabled component on an active object still gets its on_created() here, once.
        if (!c.destroyed_ && !c.created_ && c.object().active_in_hierarchy()) activate(c);
    }
}

// Brings an object's own components up to date first, then its children's, depth first. Each
// refresh reads the activity afresh, so a change made by an earlier callback counts for those
// still to come.
void Runtime::refresh_activity(SceneObject& object) {
    // Snapshots: callbacks may add components or children, and show or hide other objects.
    {
        ScratchStack<Component*>::Snapshot own(component_scratch_, object.components_,
                                               [](const std::unique_ptr<Component>& c) { return c.get(); });
        for (std::size_t i = 0; i < own.size(); ++i) refresh_component(*own[i]);
    }
    ScratchStack<Transform*>::Snapshot children(child_scratch_, object.transform().children(),
                                                [](Transform* child) { return child; });
    for (std::size_t i = 0; i < children.size(); ++i) refresh_activity(children[i]->object());
}

// --- objects -------------------------------------------------------------------------------

SceneObject& Runtime::create_object(std::string name, Transform* parent) {
    // Objects are held by pointer, so references to them stay valid when this list grows.
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects_.back();
    object.scene_id_ = scene_id_;
    if (parent) object.transform().set_parent(parent, false);
    return object;
}

// Marks the whole subtree at once, so that searches, triggers and contacts ignore it from now on
// although it is freed only in collect_destroyed(). A subtree already marked is not walked again.
void Runtime::mark_for_destruction(SceneObject& object) {
    if (object.marked_for_destruction_) return;
    object.marked_for_destruction_ = true;
    for (Transform* child : object.transform().children()) mark_for_destruction(child->object());
}

void Runtime::destroy(SceneObject& object) {
    if (object.marked_for_destruction_) return;
    mark_for_destruction(object);
    destroy_queue_.push_back(&object);
}

// The component is not marked in any way here, so it keeps getting callbacks until the cleanup.
// The search keeps a second request from queuing it twice.
void Runtime::destroy(Component& component) {
    if (std::find(component_destroy_queue_.begin(), component_destroy_queue_.end(), &component) ==
        component_destroy_queue_.end())
        component_destroy_queue_.push_back(&component);
}

void Runtime::keep_across_scenes(SceneObject& object) {
    // Scenes are cleared root by root, so keeping a child means keeping its whole tree.
    SceneObject& root = object.transform().root().object();
    if (std::find(persistent_roots_.begin(), persistent_roots_.end(), &root) == persistent_roots_.end())
        persistent_roots_.push_back(&root);
}

// Ends the components of a subtree, children before parents. The child list is copied because
// callbacks may change it. Nothing is freed here; collect_destroyed() does that once no list
// refers to the components.
void Runtime::finalize(SceneObject& object) {
    std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) finalize(child->object());
    for (auto& c : object.components_) {
        if (c->destroyed_) continue;
        deactivate(*c);
        stop_routines(*c, std::nullopt);
        cancel_calls(*c, std::nullopt);
        // Components that never got on_created(), because their object was never active, get no
        // on_destroyed() either.
        if (c->created_) c->on_destroyed();
        c->destroyed_ = true;
    }
}

void Runtime::collect_destroyed() {
    if (destroy_queue_.empty() && component_destroy_queue_.empty()) return;
    for (Component* c : component_destroy_queue_) {
        if (c->destroyed_) continue;
        deactivate(*c);
        stop_routines(*c, std::nullopt);
        cancel_calls(*c, std::nullopt);
        if (c->created_) c->on_destroyed();
        c->destroyed_ = true;
    }
    component_destroy_queue_.clear();
    while (!destroy_queue_.empty()) {  // on_destroyed may destroy more
        std::vector<SceneObject*> queue;
        queue.swap(destroy_queue_);
        for (SceneObject* object : queue) {
            finalize(*object);
            // A parent that lives on must not keep a pointer to a transform about to be freed.
            if (Transform* parent = object->transform().parent()) parent->detach_child(&object->transform());
            object->transform().parent_ = nullptr;
        }
    }
    // Routine frames go before the objects they belong to.
    drop_stopped_routines();
    // The lists of plain pointers drop the dead entries first; the two statements at the end then
    // free the components and objects they pointed to.
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    for (auto* list : {&physics_step_list_, &frame_list_, &late_frame_list_})
        std::erase_if(*list, [](Component* c) { return c->destroyed_; });
    std::erase_if(start_queue_, [](Component* c) { return c->destroyed_; });
    std::erase_if(persistent_roots_, [](SceneObject* o) { return o->marked_for_destruction_; });
    for (auto& object : objects_) std::erase_if(object->components_, [](const auto& c) { return c->destroyed_; });
    std::erase_if(objects_, [](const auto& o) { return o->marked_for_destruction_; });
}

// The part before the first slash may name any active object, not just a root, and the rest is
// looked up below it. For "Car/Wheel", a Car without an active Wheel is passed over and the next
// Car is tried.
SceneObject* Runtime::find(std::string_view name_or_path) const {
    std::size_t slash = name_or_path.find('/');
    std::string_view first = name_or_path.substr(0, slash);
    for (const auto& object : objects_) {
        if (object->marked_for_destruction_ || object->name() != first || !object->active_in_hierarchy()) continue;
        if (slash == std::string_view::npos) return object.get();
        Transform* found = object->transform().find(name_or_path.substr(slash + 1));
        if (found && found->object().active_in_hierarchy()) return &found->object();
    }
    return nullptr;
}

// Objects are kept in creation order, so among several matches the oldest one is returned.
SceneObject* Runtime::find_with_tag(std::string_view tag) const {
    for (const auto& object : objects_)
        if (!object->marked_for_destruction_ && object->tag() == tag && object->active_in_hierarchy())
            return object.get();
    return nullptr;
}

std::vector<SceneObject*> Runtime::find_all_with_tag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& object : objects_)
        if (!object->marked_for_destruction_ && object->tag() == tag && object->active_in_hierarchy())
            found.push_back(object.get());
    return found;
}

SceneObject* Runtime::instantiate(const Template& tmpl, std::optional<Vec3> position, std::optional<Quat> rotation,
                                  Transform* parent) {
    // Holds callbacks back while the name, parent and pose are set below. They run when the scope
    // closes on return, so on_created() already finds the object in its place, unless an outer
    // build is still open and delays them further.
    BuildScope scope(*this);
    SceneObject* root = tmpl.build(*this);
    if (!root) return nullptr;
    root->set_name(root->name() + "(Clone)");
    if (parent) root->transform().set_parent(parent, false);
    if (position) root->transform().set_position(*position);
    if (rotation) root->transform().set_rotation(*rotation);
    return root;
}

SceneObject* Runtime::instantiate(std::string_view template_path, std::optional<Vec3> position,
                                  std::optional<Quat> rotation, Transform* parent) {
    const Template* tmpl = resources_.find_template(template_path);
    if (!tmpl) {
        log::error("no template at {}", template_path);
        return nullptr;
    }
    return instantiate(*tmpl, position, rotation, parent);
}

// --- scenes --------------------------------------------------------------------------------

void Runtime::register_scene(std::string name, SceneBuilder builder) {
    scenes_.insert_or_assign(std::move(name), std::move(builder));
}

bool Runtime::has_scene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

// Only records the name; the switch happens at the end of the current tick, or of the next one
// when called between ticks. A later request replaces an earlier one.
bool Runtime::load_scene(std::string_view name) {
    if (!has_scene(name)) {
        log::error("there is no scene named {}", name);
        return false;
    }
    pending_scene_ = std::string(name);
    return true;
}

std::shared_ptr<SceneLoad> Runtime::load_scene_in_background(std::string_view name) {
    if (!has_scene(name)) {
        log::error("there is no scene named {}", name);
        return nullptr;
    }
    // Replaces a load already under way, whose handle then stays unfinished.
    background_load_ = std::make_shared<SceneLoad>();
    background_load_->scene = std::string(name);
    return background_load_;
}

bool Runtime::load_scene_now(std::string_view name) {
    // In this case true means only that the switch is queued: the old scene is still there when
    // the call returns.
    if (in_tick_) return load_scene(name);  // objects that are being called must not go mid-frame
    if (!has_scene(name)) {
        log::error("there is no scene named {}", name);
        return false;
    }
    switch_scene(std::string(name));
    return true;
}

void Runtime::advance_background_load() {
    SceneLoad& load = *background_load_;
    // Progress is counted in ticks: from 0 it goes 0.3, 0.6, 0.9, then stays at 0.9 until
    // allow_activation is set.
    load.progress = std::min(0.9f, load.progress + 0.3f);
    if (load.progress < 0.9f || !load.allow_activation) return;
    // Taken out of the member first, because switch_scene() resets background_load_ and the new
    // scene may begin a load of its own. The local keeps this one alive for the two writes below.
    auto finished = std::move(background_load_);
    switch_scene(finished->scene);
    finished->progress = 1.0f;
    finished->done = true;
}

void Runtime::retry_unsaved_saves() {
    // A save that failed is tried again every few seconds of real time (a disk that was full may
    // have room again); nothing is done while every save is on disk.
    // A writer thread retries by itself.
    if (data_folder_.writes_in_background() || !data_folder_.has_unsaved() || time_.real_time < next_save_retry_)
        return;
    // Set before the attempt, so that another failure waits its turn instead of being retried
    // every frame.
    next_save_retry_ = time_.real_time + kSaveRetrySeconds;
    data_folder_.retry_unsaved();
}

void Runtime::hold_saves(bool hold) {
    data_folder_.hold_writes(hold);
    if (!hold) data_folder_.flush();
}

void Runtime::switch_scene(const std::string& name) {
    data_folder_.flush();  // what the last scene saved is on disk before the next one builds
    // The hook can refuse the switch by returning false; the current scene then stays as it is.
    if (scene_load_hook_ && !scene_load_hook_(name)) return;
    auto builder = scenes_.find(name);
    if (builder == scenes_.end()) return;
    for (auto& object : objects_) {
        SceneObject& o = *object;
        bool persistent = std::find(persistent_roots_.begin(), persistent_roots_.end(),
                                    &o.transform().root().object()) != persistent_roots_.end();
        // Only roots are destroyed here, since marking and finalizing reach their children.
        if (!persistent && !o.transform().parent()) destroy(o);
    }
    // The old scene's objects get their last callbacks and are freed before the builder creates
    // anything.
    collect_destroyed();
    background_load_.reset();
    scene_name_ = name;
    // Objects created from here on carry the new id, while those kept across scenes retain the id
    // they were made with.
    ++scene_id_;
    // Queues every component the builder adds, so their callbacks run together when this function
    // ends.
    BuildScope scope(*this);
    builder->second(*this);
}

// --- routines and scheduled calls -------------------------------------------------------------

void Runtime::start_routine(Component& owner, std::string_view name, Routine routine) {
    if (!routine) return;
    if (!owner.active_and_enabled()) {
        log::warn("routine {} not started: {} is inactive", name, owner.object().name());
        return;
    }
    std::unique_ptr<RunningRoutine> entry;
    // Finished entries are reused, so starting a routine need not allocate a new one.
    if (spare_routines_.empty()) {
        entry = std::make_unique<RunningRoutine>();
    } else {
        entry = std::move(spare_routines_.back());
        spare_routines_.pop_back();
    }
    *entry = RunningRoutine{&owner, names_.intern(name), std::move(routine)};
    routines_.push_back(std::move(entry));
    // The first step may start more routines and grow routines_; the reference stays good because
    // the list holds pointers to the entries.
    step_routine(*routines_.back());
}

// Runs one routine up to its next wait. One that ends or throws a std::exception is only marked,
// as its entry may be in the middle of a walk; the others go on.
void Runtime::step_routine(RunningRoutine& entry) {
    try {
        if (entry.routine.step(*this)) entry.stopped = true;
    } catch (const std::exception& e) {
        log::error("routine {} of {} stopped: {}", entry.name, entry.owner->object().name(), e.what());
        entry.stopped = true;
    }
}

void Runtime::run_routines() {
    // The size is read each time, so routines started during the pass are visited as well. Their
    // waits cannot end in the frame in which they began, so they do not get ahead.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RunningRoutine* entry = routines_[i].get();
        if (!entry->stopped) step_routine(*entry);
    }
    drop_stopped_routines();
}

// Compacts the list while keeping the running routines in order. With A, stopped B and C, B moves
// to the spares and leaves an empty slot, C swaps into it, and resize(2) cuts off the empty end.
void Runtime::drop_stopped_routines() {
    const std::size_t first_spare = spare_routines_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i]->stopped)
            spare_routines_.push_back(std::move(routines_[i]));
        else
            std::swap(routines_[kept++], routines_[i]);
    }
    routines_.resize(kept);
    // Frames go once the list is whole again: the locals of a frame may reach the runtime as they go.
    for (std::size_t i = first_spare; i < spare_routines_.size(); ++i) spare_routines_[i]->routine = Routine();
}

void Runtime::stop_routines(const Component& owner, std::optional<std::string_view> name) {
    // Only marked here: the routine asking may be the one running.
    for (auto& r : routines_)
        if (r->owner == &owner && (!name || r->name == *name)) r->stopped = true;
}

bool Runtime::routine_running(const Component& owner, std::string_view name) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const auto& r) { return r->owner == &owner && r->name == name && !r->stopped; });
}

void Runtime::schedule_call(Component& owner, std::string_view name, float delay, std::function<void()> fn) {
    // Due times are on the scaled clock, so calls wait while the time scale is 0. A negative delay
    // counts as none.
    calls_.push_back(ScheduledCall{&owner, names_.intern(name), time_.time + std::max(0.0f, delay), std::move(fn)});
}

void Runtime::run_scheduled_calls() {
    // Due calls run in the order they were scheduled, not by due time. One scheduled without delay
    // by a running call is reached in this same pass.
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (calls_[i].cancelled || calls_[i].due > time_.time) continue;
        // Marked before it runs, so call_scheduled() no longer counts it and the function can
        // schedule itself again under the same name as a new entry.
        calls_[i].cancelled = true;
        std::function<void()> fn = std::move(calls_[i].fn);  // the list may grow while it runs
        fn();
    }
    std::erase_if(calls_, [](const ScheduledCall& c) { return c.cancelled; });
}

// Only marks the entries, because the caller may itself be a scheduled call and erasing would
// disturb the loop that is running it.
void Runtime::cancel_calls(const Component& owner, std::optional<std::string_view> name) {
    for (ScheduledCall& c : calls_)
        if (c.owner == &owner && (!name || c.name == *name)) c.cancelled = true;
}

bool Runtime::call_scheduled(const Component& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const ScheduledCall& c) { return c.owner == &owner && c.name == name && !c.cancelled; });
}

// --- platform events and services -------------------------------------------------------------

void Runtime::set_focus(bool has_focus) {
    for_each_live([has_focus](Component& c) { c.on_focus(has_focus); });
    // A program that loses focus may be ended without another word (a phone's background).
    if (!has_focus) data_folder_.flush();
}

void Runtime::notify_quit() {
    for_each_live([](Component& c) { c.on_quit(); });
    // Flushed after the callbacks, so that what components save in on_quit() reaches the disk.
    data_folder_.flush();
}

// Components need to be enabled but not started, so a trigger may arrive before on_start(). The
// marks are tested only on entry: if a handler destroys either object, the remaining components
// still hear of this event.
void Runtime::send_trigger(SceneObject& to, SceneObject& other, ContactPhase phase) {
    if (to.marked_for_destruction_ || other.marked_for_destruction_) return;
    for (std::size_t i = 0; i < to.components_.size(); ++i) {
        Component& c = *to.components_[i];
        if (!c.is_enabled_now_ || c.destroyed_) continue;
        switch (phase) {
            case ContactPhase::Entered:
                c.on_trigger_entered(other);
                break;
            case ContactPhase::Lasting:
                c.on_trigger_lasting(other);
                break;
            case ContactPhase::Left:
                c.on_trigger_left(other);
                break;
        }
    }
}

void Runtime::send_contact(SceneObject& to, const Contact& contact, ContactPhase phase) {
    // Besides objects on their way out, a contact without a second object is dropped, so handlers
    // can rely on contact.other being set.
    if (to.marked_for_destruction_ || !contact.other || contact.other->marked_for_destruction_) return;
    for (std::size_t i = 0; i < to.components_.size(); ++i) {
        Component& c = *to.components_[i];
        if (!c.is_enabled_now_ || c.destroyed_) continue;
        switch (phase) {
            case ContactPhase::Entered:
                c.on_contact_entered(contact);
                break;
            case ContactPhase::Lasting:
                c.on_contact_lasting(contact);
                break;
            case ContactPhase::Left:
                c.on_contact_left(contact);
                break;
        }
    }
}

void Runtime::add_subsystem(Subsystem* subsystem) {
    // A subsystem made during a phase joins at the end of the list (the phase loops by index,
    // so it may run already in this phase); the order is restored between frames.
    subsystems_.push_back(subsystem);
    subsystems_sorted_ = false;
}

void Runtime::sort_subsystems() {
    if (subsystems_sorted_) return;
    // A stable sort, so subsystems of equal order keep the order they already had.
    std::stable_sort(subsystems_.begin(), subsystems_.end(),
                     [](const Subsystem* a, const Subsystem* b) { return a->order() < b->order(); });
    subsystems_sorted_ = true;
}

}  // namespace engine
