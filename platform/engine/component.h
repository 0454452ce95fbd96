#pragma once
// Components: the behaviour attached to scene objects. The runtime calls them when they are
// created, enabled, started, every frame, every physics step, late in the frame, disabled,
// destroyed, on contacts, on focus changes and at quit.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/math.h"
#include "engine/routine.h"

namespace engine {

class Runtime;
class SceneObject;
class Transform;

// What a body contact tells both objects' components.
struct Contact {
    SceneObject* other = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    Vec3 relative_velocity{0.0f};
};

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy.
    bool active_and_enabled() const;

    template <class T> T* get() const;

    // Routines by name; several may share a name and stop together.
    void start_routine(std::string_view name, Routine routine);
    void stop_routine(std::string_view name);
    void stop_all_routines();
    bool routine_running(std::string_view name) const;

    // Calls fn after `delay` seconds of scaled time unless cancelled first.
    void invoke(std::string_view name, float delay, std::function<void()> fn);
    void cancel_invoke(std::string_view name);
    void cancel_all_invokes();
    bool is_invoking(std::string_view name) const;

protected:
    virtual void on_created() {}
    virtual void on_enabled() {}
    virtual void on_start() {}
    // These three run for every live component every frame; the runtime keeps each in a list
    // of the live components that override it, and these defaults take themselves off it.
    virtual void on_frame() { callbacks_unused_ |= kFrameCallback; }
    virtual void on_physics_step() { callbacks_unused_ |= kPhysicsStepCallback; }
    virtual void on_late_frame() { callbacks_unused_ |= kLateFrameCallback; }
    virtual void on_disabled() {}
    virtual void on_destroyed() {}
    virtual void on_trigger_entered(SceneObject& /*other*/) {}
    virtual void on_trigger_lasting(SceneObject& /*other*/) {}
    virtual void on_trigger_left(SceneObject& /*other*/) {}
    virtual void on_contact_entered(const Contact& /*contact*/) {}
    virtual void on_contact_lasting(const Contact& /*contact*/) {}
    virtual void on_contact_left(const Contact& /*contact*/) {}
    virtual void on_focus(bool /*has_focus*/) {}
    virtual void on_quit() {}

private:
    friend class SceneObject;
    friend class Runtime;

    static constexpr unsigned kFrameCallback = 1, kPhysicsStepCallback = 2, kLateFrameCallback = 4;
    unsigned callbacks_unused_ = 0;  // the per-frame callbacks found not to be overridden
    unsigned in_lists_ = 0;          // the per-frame callback lists it is on
    std::uint64_t serial_ = 0;       // creation order: the lists are kept in it

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool start_queued_ = false;
    bool is_enabled_now_ = false;  // on_enabled delivered and not yet followed by on_disabled
    bool destroyed_ = false;
};

}  // namespace engine
