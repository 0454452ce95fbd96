#include "audio_openal/sound_output.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "audio/silent_backend.h"
#include "audio_openal/openal_backend.h"
#include "engine/log.h"

namespace audio_openal {

namespace {

// OpenAL Soft and the system sound libraries it tries print their failures to stderr while a
// device opens (a machine without sound gets a screenful); the log line below says it once.
class MutedStderr {
public:
    MutedStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    MutedStderr(const MutedStderr&) = delete;
    MutedStderr& operator=(const MutedStderr&) = delete;
    ~MutedStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }

private:
    int saved_ = -1;
};

}  // namespace

std::unique_ptr<audio::Backend> open_sound_output(const char* device_name) {
    std::string error;
    std::unique_ptr<OpenAlBackend> device;
    {
        MutedStderr muted;
        device = OpenAlBackend::open(device_name, error);
    }
    if (device) {
        engine::log::info("sound through {}", device->device_name());
        return device;
    }
    engine::log::warn("sound off: {}; playing silently", error);
    return std::make_unique<audio::SilentBackend>();
}

}  // namespace audio_openal
