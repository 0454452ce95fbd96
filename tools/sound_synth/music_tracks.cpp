#include "tools/sound_synth/music_tracks.h"

#include <vector>

namespace sound_synth {
namespace {

// The lobby: relaxed, 100 bpm in F major, soft seventh chords, a flute-like lead.
// Four sections of eight bars: 76.8 seconds.
TrackStyle lobby_style() {
    return TrackStyle{
        .bpm = 100.0,
        .tonic_midi = 41,  // F2
        .scale = Scale::Major,
        .progressions = {{0, 5, 3, 4}, {3, 4, 2, 5}},  // I-vi-IV-V, then IV-V-iii-vi
        .sevenths = true,
        .sections = {{0, true, true, true, false, false},
                     {0, true, true, true, true, false},
                     {1, true, true, true, true, false},
                     {0, true, true, true, true, true}},
        .grooves = {.kick = "x.....x.x.......",
                    .snare = "....x.......x...",
                    .hats = "x.-.x.-.x.-.x.-.",
                    .fill_snare = "....x.......x.-x",
                    .bass = "r.....r.f...o.f."},
        .pad_wave = Wave::Triangle,
        .pad_brightness_hz = 1800.0,
        .lead_wave = Wave::Triangle,
        .lead_brightness_hz = 2500.0,
        .lead_density = 0.3,
        .levels =
            {.kick = 0.8f, .snare = 0.35f, .hats = 0.18f, .bass = 0.4f, .pad = 0.6f, .lead = 0.45f, .arpeggio = 0.1f},
        .seed = 1001,
    };
}

// The race: driving, 140 bpm in A minor, four-on-the-floor, pumping octave bass,
// a sixteenth arpeggio and a sawtooth lead. Six sections of eight bars: 82.3 seconds.
TrackStyle race_style() {
    return TrackStyle{
        .bpm = 140.0,
        .tonic_midi = 45,  // A2
        .scale = Scale::NaturalMinor,
        .progressions = {{0, 5, 2, 6}, {5, 6, 0, 4}},  // i-VI-III-VII, then VI-VII-i-v
        .sevenths = false,
        .sections = {{0, true, true, false, false, true},
                     {0, true, true, true, true, true},
                     {1, true, true, true, true, true},
                     {0, false, true, true, false, true},
                     {0, true, true, true, true, true},
                     {1, true, true, true, true, true}},
        .grooves = {.kick = "x...x...x...x...",
                    .snare = "....x.......x...",
                    .hats = "-.o--.o--.o--.o-",
                    .fill_snare = "....x.......x-xx",
                    .bass = "r.or.or.r.or.or."},
        .pad_wave = Wave::Saw,
        .pad_brightness_hz = 1400.0,
        .lead_wave = Wave::Saw,
        .lead_brightness_hz = 3200.0,
        .lead_density = 0.45,
        .levels =
            {.kick = 0.9f, .snare = 0.45f, .hats = 0.1f, .bass = 0.38f, .pad = 0.45f, .lead = 0.36f, .arpeggio = 0.12f},
        .seed = 2002,
    };
}

}  // namespace

std::span<const MusicTrack> music_tracks() {
    static const std::vector<MusicTrack> kTracks = {
        {"Sound/BGM/BGM_Lobby", lobby_style()},
        {"Sound/BGM/BGM_Race", race_style()},
    };
    return kTracks;
}

}  // namespace sound_synth
