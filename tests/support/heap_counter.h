#pragma once
// Counts the program's heap allocations, so that a test or benchmark can show that a steady frame
// makes none. A program that links tests/support/heap_counter.cpp gets every form of the global
// operator new and delete replaced by counting ones over malloc and free; replacing them all keeps
// allocation and release matched under AddressSanitizer.
#include <cstdint>

namespace test_support {

// Allocations made since the program started, by any thread.
std::uint64_t heap_allocations();

}  // namespace test_support
