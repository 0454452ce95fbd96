#pragma once

#include <cstddef>

#include "tools/sound_synth/signal.h"

namespace sound_synth {

// Adds src × gain into dst from start_seconds on, lengthening dst when src reaches past its end.
void mix_at(Signal& dst, const Signal& src, double start_seconds, float gain = 1.0f);

// Adds src × gain into a loop from sample `start` on; what reaches past the end wraps round to
// the beginning, so ringing notes at the end of a loop sound again at its start.
void mix_wrapped(Signal& loop, const Signal& src, std::size_t start, float gain = 1.0f);

float peak(const Signal& signal);

// Scales so that the largest magnitude is `target_peak` (a silent signal stays silent).
void normalise(Signal& signal, float target_peak);

// Soft clipping (tanh) that keeps the peak where it was: thickens impacts and adds grit.
void saturate(Signal& signal, float drive);

// Fades the first and last samples in and out (raised cosine) so one-shots never click.
void fade_edges(Signal& signal, double fade_in_seconds, double fade_out_seconds);

// Turns a loop round (it stays seamless) so that it starts at its gentlest zero crossing:
// a loop started or stopped by the game then begins without a click.
void rotate_to_zero_crossing(Signal& loop);

// Runs a filter over a loop as if it repeated forever: a first pass settles the filter state
// on the loop's own end, the second pass keeps the output. The result wraps seamlessly.
template <class Filter>
void filter_looped(Signal& loop, Filter& filter) {
    for (float x : loop) filter.process(x);
    for (float& x : loop) x = filter.process(x);
}

}  // namespace sound_synth
