#pragma once
// Counts the program's heap allocations. The benchmark program that links heap_counter.cpp
// replaces the global operator new and delete with counting ones over malloc and free.
#include <cstdint>

namespace race_bench {

// Allocations made since the program started, by any thread.
std::uint64_t heap_allocations();

}  // namespace race_bench
