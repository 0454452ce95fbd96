/*
 * Plays nothing and keeps time by arithmetic. start() adds a voice under a new id, update()
 * advances the voices that are not paused and drops those that ended, and the other calls look a
 * voice up by its id and do nothing, or answer 0, when it is gone.
 */
#include "audio/silent_backend.h"

#include <algorithm>
#include <cmath>

namespace audio {

VoiceId SilentBackend::start(std::shared_ptr<const Clip> clip, const VoiceSettings& settings) {
    if (!clip) return kNoVoice;
    // Counting up before use makes the first id 1, since last_id_ starts at kNoVoice.
    VoiceId id = ++last_id_;
    voices_.push_back(Voice{id, std::move(clip), settings});
    return id;
}

const SilentBackend::Voice* SilentBackend::find(VoiceId voice) const {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

SilentBackend::Voice* SilentBackend::find(VoiceId voice) {
    return const_cast<Voice*>(static_cast<const SilentBackend&>(*this).find(voice));
}

void SilentBackend::stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void SilentBackend::set_paused(VoiceId voice, bool paused) {
    if (Voice* v = find(voice)) v->paused = paused;
}

void SilentBackend::set_settings(VoiceId voice, const VoiceSettings& settings) {
    if (Voice* v = find(voice)) v->settings = settings;
}

double SilentBackend::position(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->position : 0.0;
}

void SilentBackend::update(float real_dt) {
    for (Voice& v : voices_) {
        if (v.paused) continue;
        const double length = v.clip->length();
        v.position += static_cast<double>(real_dt) * std::max(0.0f, v.settings.pitch);
        // The overshoot is kept: 2.5 s into a 2 s loop becomes 0.5. A clip of length 0 goes back
        // to 0, as fmod by 0 would give NaN.
        if (v.position >= length && v.settings.loop) v.position = length > 0.0 ? std::fmod(v.position, length) : 0.0;
    }
    // A voice that does not loop ends at its clip's end.
    std::erase_if(voices_,
                  [](const Voice& v) { return !v.paused && !v.settings.loop && v.position >= v.clip->length(); });
}

}  // namespace audio
