/*
 * Turns a frame count into seconds, 0 without a sample rate.
 */
#include "audio/clip.h"

namespace audio {

float Clip::length() const {
    return sample_rate > 0 ? static_cast<float>(static_cast<double>(frames()) / sample_rate) : 0.0f;
}

}  // namespace audio
