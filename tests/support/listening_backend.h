#pragma once
// The silent backend, telling a listener about every clip asked to start (a null one too), so
// that tests hear what the game played without a sound device.
#include <functional>
#include <memory>
#include <utility>

#include "audio/silent_backend.h"

namespace test_support {

class Listening_Backend final : public audio::Backend {
public:
    using Listener = std::function<void(const audio::Clip* clip)>;

    explicit Listening_Backend(Listener listener) : listener_(std::move(listener)) {}

    audio::VoiceId start(std::shared_ptr<const audio::Clip> clip, const audio::VoiceSettings& settings) override {
        listener_(clip.get());
        return silent_.start(std::move(clip), settings);
    }
    void stop(audio::VoiceId voice) override { silent_.stop(voice); }
    void set_paused(audio::VoiceId voice, bool paused) override { silent_.set_paused(voice, paused); }
    void set_settings(audio::VoiceId voice, const audio::VoiceSettings& settings) override {
        silent_.set_settings(voice, settings);
    }
    bool is_active(audio::VoiceId voice) const override { return silent_.is_active(voice); }
    double position(audio::VoiceId voice) const override { return silent_.position(voice); }
    void update(float real_dt) override { silent_.update(real_dt); }

private:
    Listener listener_;
    audio::SilentBackend silent_;
};

}  // namespace test_support
