/*
 * Passes a component's requests to its object and runtime, handing itself over with each name. All
 * of them but the plain flag checks go through object_, which is still null in a constructor, so
 * such calls must wait until the component is attached.
 */
#include "engine/component.h"

#include "engine/runtime.h"
#include "engine/scene_object.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
Runtime& Component::runtime() const { return object_->runtime(); }

// A destroyed component stays valid until the frame's end, so the flag has to be checked too.
bool Component::active_and_enabled() const { return enabled_ && !destroyed_ && object_->active_in_hierarchy(); }

void Component::set_enabled(bool enabled) {
    if (enabled == enabled_) return;
    // Set before the refresh, so that the runtime sees the new state.
    enabled_ = enabled;
    runtime().refresh_component(*this);
}

void Component::start_routine(std::string_view name, Routine routine) {
    runtime().start_routine(*this, name, std::move(routine));
}
void Component::stop_routine(std::string_view name) { runtime().stop_routines(*this, name); }
// No name stands for all of this component's routines.
void Component::stop_all_routines() { runtime().stop_routines(*this, std::nullopt); }
bool Component::routine_running(std::string_view name) const { return runtime().routine_running(*this, name); }

void Component::invoke(std::string_view name, float delay, std::function<void()> fn) {
    runtime().schedule_call(*this, name, delay, std::move(fn));
}
void Component::cancel_invoke(std::string_view name) { runtime().cancel_calls(*this, name); }
void Component::cancel_all_invokes() { runtime().cancel_calls(*this, std::nullopt); }
bool Component::is_invoking(std::string_view name) const { return runtime().call_scheduled(*this, name); }

}  // namespace engine
