/*
 * Replaces the program's global operator new and delete so that heap allocations can be counted.
 * The forms of new end in allocate() or allocate_aligned(), which add to one shared atomic
 * counter, and the forms of delete call free. A test reads heap_allocations() before and after the
 * code it watches and compares the two values; the count never goes down on a delete.
 */
#include "tests/support/heap_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace test_support {
namespace {

// Initialised at compile time, so allocations made by other files' static constructors are counted
// correctly too.
std::atomic<std::uint64_t> g_allocations{0};

// Counts before allocating, so failed attempts are included. A size of 0 becomes 1 because
// malloc(0) may return null, whereas operator new must return a real pointer.
void* allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocate_aligned(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // The rounding below turns 40 bytes at alignment 32 into 71 / 32 * 32 = 64.
    const std::size_t alignment = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    if (void* p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)) return p;
    throw std::bad_alloc();
}

}  // namespace

// Relaxed order is enough for a plain tally, but it does not synchronise with other threads' work.
std::uint64_t heap_allocations() { return g_allocations.load(std::memory_order_relaxed); }

}  // namespace test_support

// Every form of the global allocation functions goes through the two counters above; the
// nothrow and array forms only adapt, and every delete form frees.
void* operator new(std::size_t size) { return test_support::allocate(size); }
void* operator new[](std::size_t size) { return test_support::allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return test_support::allocate_aligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return test_support::allocate_aligned(size, align); }

// An exception leaving a noexcept function would end the program, so the failure is turned into
// null here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return test_support::allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
// Forwards to the single-object form, so the allocation is counted once.
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return test_support::allocate_aligned(size, align);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t& tag) noexcept {
    return operator new(size, align, tag);
}

// free takes memory from both malloc and aligned_alloc, so the delete forms can ignore size and
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
