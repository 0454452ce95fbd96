#pragma once
// Lets the resources load sound clips: load<audio::Clip>("Sound/SE_Pass") reads
// <asset root>/Sound/SE_Pass.wav. A missing file answers none; a file that is not a WAV this
// library reads answers none too, with an error line in the log.
//
// Given the audio system, a clip loaded while its backend needs no samples (the silent one of
// headless runs) is read without them: its format and length only.
namespace engine {
class Resources;
}

namespace audio {

class AudioSystem;

void register_clip_loader(engine::Resources& resources, const AudioSystem* system = nullptr);

}  // namespace audio
