/*
 * Turns voice settings into values an OpenAL source accepts, and picks a clip's buffer format.
 */
#include "audio_openal/voice_params.h"

#include <algorithm>
#include <cmath>

#include "audio/mixer.h"

namespace audio_openal {

float max_voice_gain() { return audio::db_to_gain(audio::Mixer::kMaxDb); }

SourceParams source_params(const audio::VoiceSettings& settings) {
    // NaN is tested first because std::clamp would pass it through.
    const float gain = std::isnan(settings.gain) ? 0.0f : std::clamp(settings.gain, 0.0f, max_voice_gain());
    const bool held = !(settings.pitch > 0.0f);  // also for NaN
    // Pitch 40 becomes 16; a held voice gets a harmless 1.
    const float pitch = held ? 1.0f : std::clamp(settings.pitch, kMinPitch, kMaxPitch);
    return SourceParams{gain, pitch, settings.loop, held};
}

std::optional<ALenum> buffer_format(const audio::Clip& clip) {
    if (clip.sample_rate <= 0 || clip.frames() == 0) return std::nullopt;
    if (clip.channels == 1) return AL_FORMAT_MONO16;
    if (clip.channels == 2) return AL_FORMAT_STEREO16;
    return std::nullopt;
}

}  // namespace audio_openal
