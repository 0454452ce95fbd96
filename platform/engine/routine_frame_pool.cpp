/*
 * Keeps freed coroutine frames on free lists, one list per size class, and hands them out again
 * before asking the heap. The two functions at the end choose the route: the calling thread's pool
 * while it lives, the plain heap afterwards. Both routes use the same block size, so a frame taken
 * by one may be given back by the other.
 */
#include "engine/routine_frame_pool.h"

#include <new>

namespace engine {

namespace {
// Trivially destructible, so still readable while and after the thread's pool is destroyed.
thread_local bool t_pool_gone = false;
}  // namespace

RoutineFramePool::~RoutineFramePool() {
    for (std::size_t c = 0; c < kClasses; ++c)
        while (FreeFrame* frame = free_[c]) {
            free_[c] = frame->next;
            ::operator delete(frame, (c + 1) * kGranule);
        }
}

void* RoutineFramePool::allocate(std::size_t size) {
    if (!pooled(size)) return ::operator new(size);
    // 100 bytes fall in class (100 + 63) / 64 - 1 = 1, whose blocks hold 128.
    const std::size_t c = class_of(size);
    if (FreeFrame* frame = free_[c]) {
        free_[c] = frame->next;
        return frame;
    }
    return ::operator new(block_size(size));
}

void RoutineFramePool::release(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (!pooled(size)) {
        ::operator delete(frame, size);
        return;
    }
    const std::size_t c = class_of(size);
    // The link is stored in the dead frame itself, so the list needs no memory.
    free_[c] = new (frame) FreeFrame{free_[c]};
}

std::size_t RoutineFramePool::kept(std::size_t size) const {
    if (!pooled(size)) return 0;
    std::size_t count = 0;
    for (const FreeFrame* frame = free_[class_of(size)]; frame; frame = frame->next) ++count;
    return count;
}

RoutineFramePool& RoutineFramePool::local() {
    struct Owned {
        RoutineFramePool pool;
        ~Owned() { t_pool_gone = true; }
    };
    thread_local Owned owned;
    return owned.pool;
}

void* allocate_routine_frame(std::size_t size) {
    return t_pool_gone ? ::operator new(RoutineFramePool::block_size(size)) : RoutineFramePool::local().allocate(size);
}

void release_routine_frame(void* frame, std::size_t size) noexcept {
    if (t_pool_gone) {
        ::operator delete(frame, RoutineFramePool::block_size(size));
        return;
    }
    RoutineFramePool::local().release(frame, size);
}

}  // namespace engine
