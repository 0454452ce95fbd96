#pragma once

namespace sound_synth {

// Attack-decay-sustain-release envelope evaluated by time, so that a note can be rendered
// sample by sample without state. All times are in seconds.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;

    // Level at time t after note-on for a note held for `held` seconds; 0 after the release.
    double at(double t, double held) const;
    // Total sounding time of a note held for `held` seconds.
    double length(double held) const { return held + release; }
};

// Exponential decay to 1/e after tau seconds: the natural fade of struck and plucked sounds.
double decay(double t, double tau);

// Rises smoothly from 0 to 1 over `seconds` (quarter sine), for click-free onsets.
double ramp_in(double t, double seconds);

}  // namespace sound_synth
