#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/sound_synth/oscillator.h"
#include "tools/sound_synth/signal.h"

namespace sound_synth {

inline constexpr int kStepsPerBar = 16;  // sixteenth notes in 4/4
inline constexpr int kBarsPerSection = 8;

enum class Scale { Major, NaturalMinor };

// Which parts play during one section of eight bars, over which chord progression.
struct Section {
    int progression;  // index into TrackStyle::progressions
    bool drums, bass, pad, lead, arpeggio;
};

// Step patterns, one character per sixteenth of a bar. Drums: 'x' hit, '-' soft hit,
// 'o' open hat, '.' rest. Bass: 'r' chord root, 'f' its fifth, 'o' its octave, '.' rest;
// a bass note holds until the next one.
struct Grooves {
    std::string_view kick, snare, hats, fill_snare, bass;
};

struct Levels {
    float kick, snare, hats, bass, pad, lead, arpeggio;
};

// Everything that makes one music track: the arranger turns it into a seamless loop.
struct TrackStyle {
    double bpm;
    int tonic_midi;  // the key's tonic in the bass register; pad, arpeggio and lead sit above
    Scale scale;
    std::vector<std::array<int, 4>> progressions;  // chord roots as scale degrees (0 = tonic), one per bar
    bool sevenths;                                 // four-note chords instead of triads
    std::vector<Section> sections;
    Grooves grooves;
    Wave pad_wave;
    double pad_brightness_hz;
    Wave lead_wave;
    double lead_brightness_hz;
    double lead_density;  // chance of a melody note on an off-beat eighth
    Levels levels;
    std::uint64_t seed;  // melody and drum humanising
};

// Renders the whole arrangement as one loop: notes ringing past the end wrap round to the
// start, so playing it looped has no seam.
Signal render_track(const TrackStyle& style);

}  // namespace sound_synth
