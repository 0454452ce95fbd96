#pragma once
// The runtime service that holds the mixer and the backend and moves sound on at the end of
// every frame, with real frame time. Sources join it while enabled.
#include <memory>
#include <vector>

#include "audio/backend.h"
#include "audio/mixer.h"
#include "engine/subsystem.h"

namespace engine {
class Runtime;
}

namespace audio {

class Source;

class AudioSystem final : public engine::Subsystem {
public:
    // Starts with the silent backend; the window front end puts the device backend in.
    explicit AudioSystem(engine::Runtime& runtime);

    // After the animations, whose events start sounds.
    int order() const override { return 10; }
    void end_frame() override;

    Mixer& mixer() { return mixer_; }
    const Mixer& mixer() const { return mixer_; }
    Backend& backend() { return *backend_; }
    const Backend& backend() const { return *backend_; }
    // Every source stops first: voices of one backend mean nothing to another.
    void set_backend(std::unique_ptr<Backend> backend);

    void add(Source& source) { sources_.push_back(&source); }
    void remove(Source& source) { std::erase(sources_, &source); }

private:
    engine::Runtime& runtime_;
    Mixer mixer_;
    std::unique_ptr<Backend> backend_;
    std::vector<Source*> sources_;
};

}  // namespace audio
