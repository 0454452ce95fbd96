#pragma once
// The sound output of the window program: the OpenAL device when there is one, otherwise the
// silent backend, which keeps time exactly as a device would, after one log line that says why.
#include <memory>

#include "audio/backend.h"

namespace audio_openal {

// `device_name` none: the system's default device.
std::unique_ptr<audio::Backend> open_sound_output(const char* device_name = nullptr);

}  // namespace audio_openal
