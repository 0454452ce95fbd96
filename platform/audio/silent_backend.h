#pragma once
// A backend without a device: voices advance by real frame time × pitch, a voice that does
// not loop ends at its clip's end and a looping one wraps, exactly as a device would play them.
#include <vector>

#include "audio/backend.h"

namespace audio {

class SilentBackend final : public Backend {
public:
    VoiceId start(std::shared_ptr<const Clip> clip, const VoiceSettings& settings) override;
    void stop(VoiceId voice) override;
    void set_paused(VoiceId voice, bool paused) override;
    void set_settings(VoiceId voice, const VoiceSettings& settings) override;
    bool is_active(VoiceId voice) const override { return find(voice) != nullptr; }
    double position(VoiceId voice) const override;
    void update(float real_dt) override;
    bool needs_samples() const override { return false; }

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const Clip> clip;
        VoiceSettings settings;
        double position = 0.0;
        bool paused = false;
    };
    const Voice* find(VoiceId voice) const;
    Voice* find(VoiceId voice);

    // A flat list: a few dozen voices at most, and its storage stays from one sound to the next.
    std::vector<Voice> voices_;
    VoiceId last_id_ = kNoVoice;
};

}  // namespace audio
