#pragma once
// Lets the resources load sound clips: load<audio::Clip>("Sound/SE_Pass") reads
// <asset root>/Sound/SE_Pass.wav. A missing file answers none; a file that is not a WAV this
// library reads answers none too, with an error line in the log.
namespace engine {
class Resources;
}

namespace audio {

void register_clip_loader(engine::Resources& resources);

}  // namespace audio
