/*
 * Turns a source's fields and calls into backend voices: voice_ for its own clip and one entry in
 * one_shots_ for each extra sound. Between enabling and disabling, system_ points to the audio
 * system, and without it no voice is started. The backend decides when a voice has ended; sync()
 * learns of it at the end of the frame and drops the id. One paused_ flag covers all the voices.
 */
#include "audio/source.h"

#include <algorithm>

#include "audio/audio_system.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace audio {

template <class Fn>
void Source::for_each_voice(Fn&& fn) const {
    if (voice_ != kNoVoice) fn(voice_);
    for (const OneShot& shot : one_shots_) fn(shot.voice);
}

// For calls that would start a sound: answers null with a warning when the source is disabled.
// pause(), unpause() and stop() stay quiet instead.
AudioSystem* Source::live_system(const char* action) const {
    if (!system_) engine::log::warn("{}: {} ignored, the sound source is not enabled", object().name(), action);
    return system_;
}

void Source::play() {
    AudioSystem* system = live_system("play");
    // Without a clip this returns before anything changes, so a clip already playing goes on and a
    // pause holds.
    if (!system || !clip) return;
    Backend& backend = system->backend();
    // The pause is shared, so this also resumes the waiting one-shots.
    if (paused_) unpause();
    // The old voice is stopped first because voice_ holds a single id; overwritten, it could no
    // longer be stopped or synced.
    backend.stop(voice_);
    voice_ = backend.start(clip, settings(system->mixer(), 1.0f, loop));
}

void Source::pause() {
    if (!system_) return;
    paused_ = true;
    for_each_voice([&](VoiceId voice) { system_->backend().set_paused(voice, true); });
}

void Source::unpause() {
    if (!system_) return;
    paused_ = false;
    for_each_voice([&](VoiceId voice) { system_->backend().set_paused(voice, false); });
}

void Source::stop() {
    if (system_) stop_voices(system_->backend());
    paused_ = false;
}

// The ids are forgotten with the voices, so nothing here refers to a voice of a backend that is
// about to be replaced.
void Source::stop_voices(Backend& backend) {
    for_each_voice([&](VoiceId voice) { backend.stop(voice); });
    voice_ = kNoVoice;
    one_shots_.clear();
}

void Source::play_one_shot(std::shared_ptr<const Clip> shot, float volume_scale) {
    AudioSystem* system = live_system("play_one_shot");
    if (!system || !shot) return;
    // Negative scales count as 0, and there is no upper limit: a scale of 2 doubles the gain.
    volume_scale = std::max(0.0f, volume_scale);
    Backend& backend = system->backend();
    VoiceId voice = backend.start(std::move(shot), settings(system->mixer(), volume_scale, false));
    if (paused_) backend.set_paused(voice, true);  // it waits for unpause with the rest
    one_shots_.push_back(OneShot{voice, volume_scale});
}

bool Source::is_playing() const {
    if (!system_ || paused_) return false;
    const Backend& backend = system_->backend();
    return backend.is_active(voice_) || std::any_of(one_shots_.begin(), one_shots_.end(),
                                                    [&](const OneShot& s) { return backend.is_active(s.voice); });
}

float Source::time() const {
    if (!system_) return 0.0f;
    return static_cast<float>(system_->backend().position(voice_));
}

float Source::gain_through(const Mixer& mixer) const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * mixer.gain(group);
}

// Asks the runtime for the mixer, since system_ is null while the source is disabled.
float Source::gain() const { return gain_through(runtime().service<AudioSystem>().mixer()); }

VoiceSettings Source::settings(const Mixer& mixer, float volume_scale, bool looping) const {
    return VoiceSettings{gain_through(mixer) * volume_scale, std::max(0.0f, pitch), looping};
}

// Sends the settings again each frame, so changes to volume, pitch, group, mute or loop reach
// voices that already sound. A one-shot keeps its own scale and does not loop, whatever `loop`
// says.
void Source::sync(Backend& backend, const Mixer& mixer) {
    if (!backend.is_active(voice_))
        voice_ = kNoVoice;
    else
        backend.set_settings(voice_, settings(mixer, 1.0f, loop));
    // Ended shots are dropped before the loop below, which then addresses live voices alone.
    std::erase_if(one_shots_, [&](const OneShot& s) { return !backend.is_active(s.voice); });
    for (const OneShot& shot : one_shots_) backend.set_settings(shot.voice, settings(mixer, shot.volume_scale, false));
}

void Source::on_enabled() {
    system_ = &runtime().service<AudioSystem>();
    system_->add(*this);
}

void Source::on_disabled() {
    // A disabled source falls silent and is not resumed when enabled again.
    stop();
    // This comes after stop(), which needs system_ to reach the backend.
    system_->remove(*this);
    system_ = nullptr;
}

}  // namespace audio
