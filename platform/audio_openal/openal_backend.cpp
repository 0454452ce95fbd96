/*
 * Plays clips as numbered voices on an OpenAL device. The open functions end in with_context,
 * which makes the context that the other calls rely on being current. Starting a voice finds or
 * uploads the clip's buffer, takes a free source and gives it a new id; later calls look the voice
 * up by that id and do nothing, or report nothing playing, once it is gone. A regular update call
 * is needed, because that is where ended voices become free and buffers of dead clips are deleted.
 */
#include "audio_openal/openal_backend.h"

#include <algorithm>

#include <AL/alext.h>

#include "audio_openal/voice_params.h"
#include "engine/log.h"

namespace audio_openal {

namespace {

using Loopback_Open = ALCdevice*(ALC_APIENTRY*)(const ALCchar*);
using Loopback_Render = void(ALC_APIENTRY*)(ALCdevice*, ALCvoid*, ALCsizei);

}  // namespace

// A null name asks OpenAL for the default device, which is why the error text has two forms.
std::unique_ptr<OpenAlBackend> OpenAlBackend::open(const char* device_name, std::string& error) {
    ALCdevice* device = alcOpenDevice(device_name);
    if (!device) {
        error =
            device_name ? "the sound device '" + std::string(device_name) + "' does not open" : "no sound device opens";
        return nullptr;
    }
    return with_context(device, {}, error);
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::open_loopback(int sample_rate, std::string& error) {
    // These functions belong to an extension, so they are fetched by name at run time and may come
    // back null.
    auto open_device = reinterpret_cast<Loopback_Open>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<Loopback_Render>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = open_device ? open_device(nullptr) : nullptr;
    if (!device || !render) {
        error = "this OpenAL has no loopback output";
        return nullptr;
    }
    // A loopback device has no hardware format of its own, so the context attributes must state
    // one: key and value pairs, still without the closing 0 that with_context adds.
    const std::vector<ALCint> format{ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,           ALC_FREQUENCY,   sample_rate};
    std::unique_ptr<OpenAlBackend> backend = with_context(device, format, error);
    // Set only here, so a non-null render_ is what marks a loopback backend for render().
    if (backend) backend->render_ = render;
    return backend;
}

// Takes over the device: on success the backend closes it in its destructor, on failure it is
// closed here. The attributes come by value so that the limiter pair can be appended to the
// caller's format.
std::unique_ptr<OpenAlBackend> OpenAlBackend::with_context(ALCdevice* device, std::vector<ALCint> attributes,
                                                           std::string& error) {
    // The output limiter keeps the sum of every voice below full scale, so a loud moment (a
    // crash over the booster, the music and the alarm) is compressed instead of clipped.
    if (alcIsExtensionPresent(device, "ALC_SOFT_output_limiter")) {
        attributes.push_back(ALC_OUTPUT_LIMITER_SOFT);
        attributes.push_back(ALC_TRUE);
    } else {
        engine::log::warn("the sound device has no output limiter: loud moments may clip");
    }
    // OpenAL reads the attribute list up to a 0, so this must be pushed last. For a loopback
    // device the list is then three format pairs, the limiter pair if present, and the 0.
    attributes.push_back(0);
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (!context || !alcMakeContextCurrent(context)) {
        error = "the sound device opens but takes no OpenAL context";
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context, name ? name : "OpenAL"));
}

// OpenAL counts in frames, not floats: a span of 1024 floats asks for 512 stereo frames. With an
// odd size the last float stays untouched.
bool OpenAlBackend::render(std::span<float> stereo) {
    if (!render_) return false;
    render_(device_, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
    return true;
}

// The order matters: a buffer cannot be deleted while a source uses it, so sources go first. Both
// need the context current, and the context must be released before it is destroyed and the device
// closed.
OpenAlBackend::~OpenAlBackend() {
    for (Voice& voice : voices_) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    for (ClipBuffer& held : buffers_) alDeleteBuffers(1, &held.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

OpenAlBackend::Voice* OpenAlBackend::find(audio::VoiceId voice) {
    // Free slots carry kNoVoice as their id, so without this test a search for it would return an
    // idle source.
    if (voice == audio::kNoVoice) return nullptr;
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

const OpenAlBackend::Voice* OpenAlBackend::find(audio::VoiceId voice) const {
    return const_cast<OpenAlBackend*>(this)->find(voice);
}

// Reuses an idle source before making a new one, so voices_ grows to the highest number of
// simultaneous voices and does not shrink. The pointer is good only until the next push_back,
// which may move the vector's elements.
OpenAlBackend::Voice* OpenAlBackend::free_voice() {
    for (Voice& voice : voices_)
        if (voice.id == audio::kNoVoice) return &voice;
    if (voices_.size() >= kMaxVoices) return nullptr;
    Voice made;
    // Clears any earlier error, so that the check below reports on alGenSources alone.
    alGetError();
    alGenSources(1, &made.source);
    if (alGetError() != AL_NO_ERROR) return nullptr;  // the device has no more sources
    // Flat sound: the listener hears every source where it stands, without distance.
    alSourcei(made.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(made.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(made.source, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcef(made.source, AL_MAX_GAIN, max_voice_gain());
    voices_.push_back(made);
    return &voices_.back();
}

// Returns 0 when the clip cannot be played; OpenAL never names a real buffer 0. A match needs both
// the address and the live weak pointer, since a new clip may be allocated where a dead one stood.
ALuint OpenAlBackend::buffer_for(const std::shared_ptr<const audio::Clip>& clip) {
    for (const ClipBuffer& held : buffers_)
        if (held.key == clip.get() && held.clip.lock() == clip) return held.buffer;
    const std::optional<ALenum> format = buffer_format(*clip);
    if (!format) {
        engine::log::warn("sound {} not played: {} channels at {} Hz cannot go to the device", clip->name,
                          clip->channels, clip->sample_rate);
        return 0;
    }
    drop_unused_buffers();  // a clip at the address of one that is gone must not find its buffer
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, *format, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)), clip->sample_rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        engine::log::warn("sound {} not played: the device refuses its samples", clip->name);
        return 0;
    }
    // Holds the clip weakly, so a cached buffer does not keep its samples in memory; the voices
    // playing it do that.
    buffers_.push_back(ClipBuffer{clip, clip.get(), buffer});
    return buffer;
}

// The buffer is prepared before a voice is sought, so a start refused for lack of voices still
// leaves the clip uploaded for the next try.
audio::VoiceId OpenAlBackend::start(std::shared_ptr<const audio::Clip> clip, const audio::VoiceSettings& settings) {
    if (!clip) return audio::kNoVoice;
    const ALuint buffer = buffer_for(clip);
    if (!buffer) return audio::kNoVoice;
    Voice* voice = free_voice();
    if (!voice) {
        // Warns once per full spell: release() resets the flag, so a burst of refused starts logs
        // one line until some voice ends.
        if (!warned_full_)
            engine::log::warn("sound {} not played: {} voices already sound", clip->name, voices_.size());
        warned_full_ = true;
        return audio::kNoVoice;
    }
    // Ids count upwards and are not reused with their source, so an old id held by a caller does
    // not reach the voice that now has the slot.
    voice->id = ++last_id_;
    voice->clip = std::move(clip);
    voice->paused = false;
    voice->held = false;
    alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(buffer));
    apply(*voice, settings);
    alSourcePlay(voice->source);
    // The source is played first because apply_run_state resumes only from AL_PAUSED. Left in its
    // initial state, a held voice would also count as inactive and be released by the next update.
    if (voice->held) alSourcePause(voice->source);  // waits at its beginning until the pitch rises
    return voice->id;
}

// Only records the hold; the caller must then bring the source's run state in line with it.
void OpenAlBackend::apply(Voice& voice, const audio::VoiceSettings& settings) {
    const SourceParams params = source_params(settings);
    alSourcef(voice.source, AL_GAIN, params.gain);
    alSourcef(voice.source, AL_PITCH, params.pitch);
    alSourcei(voice.source, AL_LOOPING, params.looping ? AL_TRUE : AL_FALSE);
    voice.held = params.held;
}

// Either reason alone keeps the voice paused: lifting the caller's pause at pitch 0 changes
// nothing. A stopped source matches neither branch, so an ended sound is not restarted by a late
// settings change.
void OpenAlBackend::apply_run_state(Voice& voice) {
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    const bool run = !voice.paused && !voice.held;
    if (run && state == AL_PAUSED)
        alSourcePlay(voice.source);
    else if (!run && state == AL_PLAYING)
        alSourcePause(voice.source);
}

void OpenAlBackend::stop(audio::VoiceId voice) {
    if (Voice* v = find(voice)) release(*v);
}

void OpenAlBackend::release(Voice& voice) {
    alSourceStop(voice.source);
    // Detaches the buffer, which OpenAL would otherwise refuse to delete while this idle source
    // still held it.
    alSourcei(voice.source, AL_BUFFER, 0);
    voice.id = audio::kNoVoice;
    voice.clip.reset();
    warned_full_ = false;
}

void OpenAlBackend::set_paused(audio::VoiceId voice, bool paused) {
    Voice* v = find(voice);
    if (!v) return;
    v->paused = paused;
    apply_run_state(*v);
}

void OpenAlBackend::set_settings(audio::VoiceId voice, const audio::VoiceSettings& settings) {
    Voice* v = find(voice);
    if (!v) return;
    apply(*v, settings);
    apply_run_state(*v);
}

// A paused source counts as active, which keeps update() from reclaiming it.
bool OpenAlBackend::is_active(audio::VoiceId voice) const {
    const Voice* v = find(voice);
    if (!v) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

double OpenAlBackend::position(audio::VoiceId voice) const {
    if (!is_active(voice)) return 0.0;
    ALfloat seconds = 0.0f;
    // The lookup cannot fail here, since is_active has just found the voice. The offset is
    // measured in the clip's own time and starts over with each loop.
    alGetSourcef(find(voice)->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlBackend::update(float /*real_dt*/) {
    // The device keeps time itself; ended voices give their sources back.
    for (Voice& voice : voices_)
        if (voice.id != audio::kNoVoice && !is_active(voice.id)) release(voice);
    // Runs after the releases, so a clip whose last owner was an ended voice loses its buffer in
    // this same call.
    drop_unused_buffers();
}

void OpenAlBackend::drop_unused_buffers() {
    std::erase_if(buffers_, [this](const ClipBuffer& held) {
        if (!held.clip.expired()) return false;
        // A voice keeps its clip alive, so no source still plays an expired clip's buffer.
        alDeleteBuffers(1, &held.buffer);
        return true;
    });
}

}  // namespace audio_openal
