#pragma once

namespace sound_synth {

// First-order filter: gentle 6 dB/octave slope, cheap enough to retune every sample.
class OnePole {
public:
    enum class Mode { LowPass, HighPass };

    OnePole(Mode mode, double cutoff_hz) : mode_(mode) { set_cutoff(cutoff_hz); }
    void set_cutoff(double cutoff_hz);
    float process(float x);

private:
    Mode mode_;
    double coefficient_ = 0.0;
    double low_ = 0.0;
};

// Second-order (biquad) filter after the usual audio cookbook formulas.
class Biquad {
public:
    enum class Mode { LowPass, HighPass, BandPass };

    Biquad(Mode mode, double frequency_hz, double q) : mode_(mode) { tune(frequency_hz, q); }
    void tune(double frequency_hz, double q);
    float process(float x);

private:
    Mode mode_;
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace sound_synth
