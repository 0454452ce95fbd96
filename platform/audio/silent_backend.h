#pragma once
// A backend without a device: voices advance by real frame time × pitch, a voice that does
// not loop ends at its clip's end and a looping one wraps, exactly as a device would play them.
#include <unordered_map>

#include "audio/backend.h"

namespace audio {

class SilentBackend final : public Backend {
public:
    VoiceId start(std::shared_ptr<const Clip> clip, const VoiceSettings& settings) override;
    void stop(VoiceId voice) override { voices_.erase(voice); }
    void set_paused(VoiceId voice, bool paused) override;
    void set_settings(VoiceId voice, const VoiceSettings& settings) override;
    bool is_active(VoiceId voice) const override { return voices_.contains(voice); }
    double position(VoiceId voice) const override;
    void update(float real_dt) override;

private:
    struct Voice {
        std::shared_ptr<const Clip> clip;
        VoiceSettings settings;
        double position = 0.0;
        bool paused = false;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId last_id_ = kNoVoice;
};

}  // namespace audio
