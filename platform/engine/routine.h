#pragma once
// Routines: steps of a component that run across frames, as C++20 coroutines.
//
//   engine::Routine Panel::Blink() {
//       for (;;) { show(); co_await engine::wait_seconds(0.5f); hide(); co_await engine::next_frame(); }
//   }
//   start_routine("Blink", Blink());
//
// A started routine runs at once up to its first wait. Waits resume after the frame callbacks,
// never in the frame in which they began. Scaled waits stand still while the time scale is 0;
// real-time waits go on. co_await on another Routine runs it to its end first.
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <utility>

#include "engine/routine_frame_pool.h"

namespace engine {

class Runtime;

struct RoutineWait {
    enum class Kind { None, Frames, ScaledUntil, RealUntil, Condition };
    Kind kind = Kind::None;
    long not_before_frame = 0;  // the frame in which it may resume at the earliest
    double until = 0.0;
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        Runtime* runtime = nullptr;
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;  // the routine this one awaits, if any
        std::exception_ptr error;

        // Frames come from the thread's pool: races start routines all the time.
        static void* operator new(std::size_t size) { return allocate_routine_frame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { release_routine_frame(frame, size); }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Resumes the innermost awaited routine when its wait is over; returns true when the whole
    // routine has ended. Rethrows what the routine threw.
    bool step(Runtime& runtime);

    // Awaiting a routine from another runs it as a nested step.
    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    Handle handle_;
};

struct Routine::Awaiter {
    Routine inner;
    bool await_ready() const noexcept { return inner.done(); }
    bool await_suspend(Handle outer);
    void await_resume();
};
inline Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this)}; }

namespace detail {
// Sets the wait of the suspending routine from the runtime's clock.
void begin_wait(Routine::promise_type& promise, RoutineWait wait);

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) { begin_wait(handle.promise(), std::move(wait)); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame.
inline detail::WaitAwaiter next_frame() { return {RoutineWait{RoutineWait::Kind::Frames}}; }
// Resumes once `seconds` of scaled time have passed.
inline detail::WaitAwaiter wait_seconds(float seconds) {
    return {RoutineWait{RoutineWait::Kind::ScaledUntil, 0, seconds, {}}};
}
// Resumes once `seconds` of real time have passed, whatever the time scale.
inline detail::WaitAwaiter wait_real_seconds(float seconds) {
    return {RoutineWait{RoutineWait::Kind::RealUntil, 0, seconds, {}}};
}
// Resumes in the first later frame in which condition() is true.
inline detail::WaitAwaiter wait_until(std::function<bool()> condition) {
    return {RoutineWait{RoutineWait::Kind::Condition, 0, 0.0, std::move(condition)}};
}

}  // namespace engine
