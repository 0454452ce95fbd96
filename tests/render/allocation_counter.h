#pragma once
// Counts the heap allocations of the whole program (its operator new is replaced), so that a
// test or benchmark can show that a steady frame makes none.
namespace render_test {

long allocations_so_far();

}  // namespace render_test
