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

    template <class T>
    T* get() const;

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
    // Callbacks. The runtime makes them on the main thread only; each may create, enable,
    // disable or destroy objects and components (its own included) and start routines, and
    // such changes never disturb the walk that is calling: a component added during a frame
    // pass joins from the next pass, and a destroyed one stays valid (but gets no more frame
    // callbacks) until the frame's end. Order within one pass is the order of addition.

    // Once, when the component is first on an active object: at once when added to an active
    // object outside a build, or after a whole scene or template tree is built (created for the
    // whole tree first, then enabled), so it may look up its children and siblings here.
    virtual void on_created() {}
    // Each time it becomes enabled on an active object (after on_created the first time).
    virtual void on_enabled() {}
    // Once, before its first physics step or frame callback (at the next start point of the
    // frame: its beginning, after each physics step, or before the frame callbacks), and only
    // while enabled. Every component created with it has had on_created and on_enabled by then.
    virtual void on_start() {}
    // Every frame, after the physics steps, while enabled and started. Time::frame_delta is
    // this frame's scaled time.
    // These three run for every live component every frame; the runtime keeps each in a list
    // of the live components that override it, and these defaults take themselves off it.
    virtual void on_frame() { callbacks_unused_ |= kFrameCallback; }
    // Every fixed step of 0.02 s of scaled time (none, one or several per frame), before the
    // physics world moves, while enabled and started. The place to push bodies.
    virtual void on_physics_step() { callbacks_unused_ |= kPhysicsStepCallback; }
    // Every frame after the frame callbacks, the routines and the scheduled calls, while
    // enabled and started: the place to follow what others moved (cameras).
    virtual void on_late_frame() { callbacks_unused_ |= kLateFrameCallback; }
    // When it stops being enabled on an active object (disabled, object deactivated, or before
    // on_destroyed). Its routines have been stopped just before; scheduled calls stay.
    virtual void on_disabled() {}
    // Once, at the end of the frame in which it or its object was destroyed (or when its scene
    // goes, or the runtime ends), after on_disabled; routines and scheduled calls are gone.
    // Only components that had on_created get it. It must not keep pointers to itself.
    virtual void on_destroyed() {}
    // Trigger and body contacts, after each physics step that found them, while enabled (also
    // before on_start). `other` stays valid for the call only; keep it no longer than the frame.
    virtual void on_trigger_entered(SceneObject& /*other*/) {}
    virtual void on_trigger_lasting(SceneObject& /*other*/) {}
    virtual void on_trigger_left(SceneObject& /*other*/) {}
    virtual void on_contact_entered(const Contact& /*contact*/) {}
    virtual void on_contact_lasting(const Contact& /*contact*/) {}
    virtual void on_contact_left(const Contact& /*contact*/) {}
    // When the window gains or loses focus, to enabled and started components, outside the frame.
    virtual void on_focus(bool /*has_focus*/) {}
    // Once when the program is about to quit, to enabled and started components, before the
    // runtime and its objects go: the last moment to save.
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
