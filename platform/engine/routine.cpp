/*
 * Runs coroutines that wait for frames, times, conditions or other routines. Nested routines form
 * a chain through child, and step resumes only its innermost link, once that link's wait is over.
 * When a link ends, its caller continues in the same frame.
 */
#include "engine/routine.h"

#include "engine/runtime.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        // Leaves other without a handle, so its destructor does not destroy the frame that moved
        // here.
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace {

bool wait_over(const RoutineWait& wait, const Runtime& runtime) {
    const Time& time = runtime.time();
    if (wait.kind == RoutineWait::Kind::None) return true;
    // Holds back even a wait of zero seconds, or a condition that is already true, until the next
    // frame.
    if (time.frame_count < wait.not_before_frame) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::Frames:
            return true;
        case RoutineWait::Kind::ScaledUntil:
            return time.time >= wait.until;
        case RoutineWait::Kind::RealUntil:
            return time.real_time >= wait.until;
        case RoutineWait::Kind::Condition:
            return wait.condition();
    }
    return true;
}

void rethrow_if_failed(Routine::Handle handle) {
    if (handle.promise().error) std::rethrow_exception(handle.promise().error);
}

}  // namespace

namespace detail {

void begin_wait(Routine::promise_type& promise, RoutineWait wait) {
    const Time& time = promise.runtime->time();
    wait.not_before_frame = time.frame_count + 1;
    // The wait arrives as a duration and becomes a deadline: 2 seconds begun at time 10 end at 12.
    if (wait.kind == RoutineWait::Kind::ScaledUntil) wait.until += time.time;
    if (wait.kind == RoutineWait::Kind::RealUntil) wait.until += time.real_time;
    promise.wait = std::move(wait);
}

}  // namespace detail

bool Routine::step(Runtime& runtime) {
    if (done()) return true;
    for (;;) {
        // Find the innermost awaited routine: only it can be waiting.
        Handle outer;
        Handle inner = handle_;
        while (inner.promise().child) {
            outer = inner;
            inner = inner.promise().child;
        }
        // Set before the resume, because begin_wait reads the clock through the promise's runtime.
        inner.promise().runtime = &runtime;
        if (!wait_over(inner.promise().wait, runtime)) return false;
        // Cleared before the resume, which may store the next wait; clearing afterwards would wipe
        // that one.
        inner.promise().wait = {};
        inner.resume();
        if (!inner.done()) return false;
        rethrow_if_failed(inner);
        if (!outer) return true;
        // The nested routine ended: its caller goes on in the same frame.
        outer.promise().child = {};
    }
}

// Runs the nested routine at once up to its first wait. If it ends without one, returning false
// lets the caller continue without suspending; otherwise it is linked as child for step to find.
bool Routine::Awaiter::await_suspend(Handle outer) {
    Handle handle = inner.handle();
    handle.promise().runtime = outer.promise().runtime;
    handle.resume();
    if (handle.done()) {
        rethrow_if_failed(handle);
        return false;
    }
    outer.promise().child = handle;
    return true;
}

void Routine::Awaiter::await_resume() {
    if (inner.handle() && inner.handle().done()) rethrow_if_failed(inner.handle());
}

}  // namespace engine
