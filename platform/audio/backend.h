#pragma once
// Where sources' voices sound. A voice is one clip playing once or looping; the backend owns
// its play position, so is-playing and time come from it. The device backend plays through
// the sound card; the silent one only keeps time, for headless runs and tests.
#include <cstdint>
#include <memory>

#include "audio/clip.h"

namespace audio {

using VoiceId = std::uint32_t;  // 0 is never a voice
inline constexpr VoiceId kNoVoice = 0;

struct VoiceSettings {
    float gain = 1.0f;   // linear, 0 = silent
    float pitch = 1.0f;  // playback rate; 2 plays twice as fast and an octave up
    bool loop = false;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Starts the clip from its beginning; a null clip starts nothing (kNoVoice).
    virtual VoiceId start(std::shared_ptr<const Clip> clip, const VoiceSettings& settings) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void set_paused(VoiceId voice, bool paused) = 0;
    virtual void set_settings(VoiceId voice, const VoiceSettings& settings) = 0;
    // Started and neither stopped nor at its end; a paused voice still counts.
    virtual bool is_active(VoiceId voice) const = 0;
    // Seconds into the clip; 0 for a voice that is not active.
    virtual double position(VoiceId voice) const = 0;
    // Once per frame, after this frame's settings, with the real frame time.
    virtual void update(float real_dt) = 0;
    // Whether its voices need the clips' samples; one that only keeps time needs their lengths.
    virtual bool needs_samples() const { return true; }
};

}  // namespace audio
