#pragma once
// Where the coroutine frames of routines live. A freed frame is kept on a free list of its size
// class and handed to the next routine of that class, so once a race has started each kind of
// routine once, starting routines takes nothing from the heap. Frames larger than the biggest
// class come from the heap as usual. Every thread has its own pool (routines run on the thread
// of their runtime); a frame freed on another thread simply joins that thread's pool.
#include <array>
#include <cstddef>

namespace engine {

class RoutineFramePool {
public:
    static constexpr std::size_t kGranule = 64;  // classes are multiples of this many bytes
    static constexpr std::size_t kClasses = 32;  // so frames up to 2 KiB are pooled

    RoutineFramePool() = default;
    RoutineFramePool(const RoutineFramePool&) = delete;
    RoutineFramePool& operator=(const RoutineFramePool&) = delete;
    ~RoutineFramePool();  // gives the kept frames back to the heap

    void* allocate(std::size_t size);
    // `size` is the one the frame was allocated with.
    void release(void* frame, std::size_t size) noexcept;
    // Frames kept for reuse in the class of `size` (0 for sizes that are not pooled).
    std::size_t kept(std::size_t size) const;

    // The bytes a frame of `size` really takes: its class's size, or `size` itself when not pooled.
    static std::size_t block_size(std::size_t size) { return pooled(size) ? (class_of(size) + 1) * kGranule : size; }

    // The calling thread's pool.
    static RoutineFramePool& local();

private:
    struct FreeFrame {
        FreeFrame* next;
    };
    static std::size_t class_of(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
    static bool pooled(std::size_t size) { return size > 0 && class_of(size) < kClasses; }

    std::array<FreeFrame*, kClasses> free_{};
};

// Allocation of routine frames through the thread's pool; after the thread's pool is gone
// (frames of routines that outlive it, such as those of a runtime destroyed at exit), straight
// through the heap.
void* allocate_routine_frame(std::size_t size);
void release_routine_frame(void* frame, std::size_t size) noexcept;

}  // namespace engine
