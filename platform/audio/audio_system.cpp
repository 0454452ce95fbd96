/*
 * Once a frame, hands each source's current settings to the backend, then moves the backend on.
 */
#include "audio/audio_system.h"

#include "audio/silent_backend.h"
#include "audio/source.h"
#include "engine/runtime.h"

namespace audio {

AudioSystem::AudioSystem(engine::Runtime& runtime) : runtime_(runtime), backend_(std::make_unique<SilentBackend>()) {}

void AudioSystem::end_frame() {
    for (Source* source : sources_) source->sync(*backend_, mixer_);
    backend_->update(runtime_.time().real_delta);
}

void AudioSystem::set_backend(std::unique_ptr<Backend> backend) {
    // Null is ignored, because end_frame() and backend() dereference backend_ without asking.
    if (!backend) return;
    for (Source* source : sources_) source->stop();
    backend_ = std::move(backend);
}

}  // namespace audio
