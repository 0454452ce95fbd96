#pragma once
// The audio layer's voices on a sound device through OpenAL Soft: one OpenAL source per voice
// (reused once its voice ends), one buffer per clip uploaded on its first start and kept while
// the clip lives. Every source plays flat, without position or distance, at the gain the
// sound source hands down (its volume through its mixer group).
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "audio/backend.h"

namespace audio_openal {

class OpenAlBackend final : public audio::Backend {
public:
    // More voices than this at once are refused (one-shots are short; this is far above need).
    static constexpr std::size_t kMaxVoices = 64;

    // The named device, or the system's default for none; nothing, with the reason in `error`,
    // when it does not open.
    static std::unique_ptr<OpenAlBackend> open(const char* device_name, std::string& error);
    // A device that plays into memory instead of a sound card (render), stereo floats at the
    // rate given: what the mix sounds like, for tests and checks.
    static std::unique_ptr<OpenAlBackend> open_loopback(int sample_rate, std::string& error);
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;
    ~OpenAlBackend() override;

    audio::VoiceId start(std::shared_ptr<const audio::Clip> clip, const audio::VoiceSettings& settings) override;
    void stop(audio::VoiceId voice) override;
    void set_paused(audio::VoiceId voice, bool paused) override;
    void set_settings(audio::VoiceId voice, const audio::VoiceSettings& settings) override;
    bool is_active(audio::VoiceId voice) const override;
    double position(audio::VoiceId voice) const override;
    void update(float real_dt) override;

    const std::string& device_name() const { return device_name_; }
    // The next frames of a loopback device's mix, interleaved left and right; false on a device
    // that plays to a sound card.
    bool render(std::span<float> stereo);
    // Buffers on the device now, one per clip that has played and is still alive.
    std::size_t buffers() const { return buffers_.size(); }

private:
    struct Voice {
        audio::VoiceId id = audio::kNoVoice;  // kNoVoice: the source is free
        ALuint source = 0;
        std::shared_ptr<const audio::Clip> clip;
        bool paused = false;  // by the caller
        bool held = false;    // by a pitch of 0
    };
    struct ClipBuffer {
        std::weak_ptr<const audio::Clip> clip;
        const audio::Clip* key;
        ALuint buffer;
    };

    OpenAlBackend(ALCdevice* device, ALCcontext* context, std::string name)
        : device_(device), context_(context), device_name_(std::move(name)) {}
    // The context on an open device, with the limiter on; closes the device when it fails.
    static std::unique_ptr<OpenAlBackend> with_context(ALCdevice* device, std::vector<ALCint> attributes,
                                                       std::string& error);
    Voice* find(audio::VoiceId voice);
    const Voice* find(audio::VoiceId voice) const;
    Voice* free_voice();
    ALuint buffer_for(const std::shared_ptr<const audio::Clip>& clip);
    void apply(Voice& voice, const audio::VoiceSettings& settings);
    // Plays or pauses the source as the caller's pause and the pitch hold say.
    void apply_run_state(Voice& voice);
    void release(Voice& voice);
    void drop_unused_buffers();

    ALCdevice* device_;
    ALCcontext* context_;
    std::string device_name_;
    void (*render_)(ALCdevice*, ALCvoid*, ALCsizei) = nullptr;  // alcRenderSamplesSOFT on a loopback device
    std::vector<Voice> voices_;
    std::vector<ClipBuffer> buffers_;
    audio::VoiceId last_id_ = audio::kNoVoice;
    bool warned_full_ = false;
};

}  // namespace audio_openal
