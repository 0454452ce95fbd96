#pragma once
// A sound source on a scene object: its own clip (play, pause, stop, loop), and one-shots that
// overlap each other and the clip without replacing it. It plays through a mixer group and in
// real time: the time scale does not slow it, the game pauses it when it means to.
//
//   auto& channel = object.add<audio::Source>();
//   channel.group = "SFX";
//   channel.play_one_shot(resources.load<audio::Clip>("Sound/SE_Pass"), 1.0f);
#include <memory>
#include <string>
#include <vector>

#include "audio/backend.h"
#include "audio/clip.h"
#include "engine/component.h"

namespace audio {

class AudioSystem;
class Mixer;

class Source : public engine::Component {
public:
    std::shared_ptr<const Clip> clip;
    bool loop = false;
    float volume = 1.0f;  // 0 to 1
    float pitch = 1.0f;   // below 0 counts as 0
    bool mute = false;
    std::string group;  // mixer group; "" or an unknown name plays through the master alone

    // Starts the clip from its beginning (nothing without a clip) and ends a pause.
    void play();
    // Pauses and resumes the clip and the one-shots together.
    void pause();
    void unpause();
    // Ends the clip and every one-shot.
    void stop();
    // Plays `shot` once at volume × volume_scale beside whatever else plays.
    void play_one_shot(std::shared_ptr<const Clip> shot, float volume_scale = 1.0f);

    // The clip or a one-shot is sounding (false while paused).
    bool is_playing() const;
    bool is_paused() const { return paused_; }
    // Seconds into the clip; 0 when it is not playing.
    float time() const;
    // The linear gain of the clip: volume through the mixer group, 0 when muted.
    float gain() const;

protected:
    void on_enabled() override;
    void on_disabled() override;

private:
    friend class AudioSystem;
    struct OneShot {
        VoiceId voice;
        float volume_scale;
    };
    // Passes this frame's settings to the backend and forgets voices that ended.
    void sync(Backend& backend, const Mixer& mixer);
    void stop_voices(Backend& backend);
    template <class Fn>
    void for_each_voice(Fn&& fn) const;
    float gain_through(const Mixer& mixer) const;
    VoiceSettings settings(const Mixer& mixer, float volume_scale, bool looping) const;
    // The system while enabled; null otherwise, when nothing may play.
    AudioSystem* live_system(const char* action) const;

    AudioSystem* system_ = nullptr;
    VoiceId voice_ = kNoVoice;
    std::vector<OneShot> one_shots_;
    bool paused_ = false;
};

}  // namespace audio
