#include "audio/silent_backend.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace audio {

VoiceId SilentBackend::start(std::shared_ptr<const Clip> clip, const VoiceSettings& settings) {
    if (!clip) return kNoVoice;
    VoiceId id = ++last_id_;
    voices_.emplace(id, Voice{std::move(clip), settings});
    return id;
}

void SilentBackend::set_paused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void SilentBackend::set_settings(VoiceId voice, const VoiceSettings& settings) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.settings = settings;
}

double SilentBackend::position(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0 : it->second.position;
}

void SilentBackend::update(float real_dt) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        bool ended = false;
        if (!v.paused) {
            const double length = v.clip->length();
            v.position += static_cast<double>(real_dt) * std::max(0.0f, v.settings.pitch);
            if (v.position >= length) {
                if (v.settings.loop) v.position = length > 0.0 ? std::fmod(v.position, length) : 0.0;
                else ended = true;
            }
        }
        it = ended ? voices_.erase(it) : std::next(it);
    }
}

}  // namespace audio
