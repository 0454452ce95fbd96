#pragma once
// How a voice's settings and a clip's samples map onto an OpenAL source and buffer. Kept apart
// from the backend so that the mapping is checked without a sound device.
#include <optional>

#include <AL/al.h>

#include "audio/backend.h"
#include "audio/clip.h"

namespace audio_openal {

// The loudest a voice may be: the mixer's top level on a source at full volume.
float max_voice_gain();
// OpenAL pitches run from just above 0 upwards; this one mixes up to this rate.
inline constexpr float kMinPitch = 1.0f / 64.0f;
inline constexpr float kMaxPitch = 16.0f;

struct SourceParams {
    float gain;    // AL_GAIN, within [0, max_voice_gain()]
    float pitch;   // AL_PITCH, within [kMinPitch, kMaxPitch]
    bool looping;  // AL_LOOPING
    // A pitch of 0 (or less) stops the play position, as the silent backend does; OpenAL has
    // no such pitch, so the source is paused while it lasts.
    bool held;
};

SourceParams source_params(const audio::VoiceSettings& settings);

// The buffer format of a clip: 16-bit mono or stereo. None for other channel counts or a clip
// without samples, which cannot be played.
std::optional<ALenum> buffer_format(const audio::Clip& clip);

}  // namespace audio_openal
