#pragma once
// The game's mixer, "AudioMixer": the master group with the music group "BGM" and the effects
// group "SFX" below it, their volumes exposed as "Vol_BGM" and "Vol_SFX" (dB: 0 on, -80 off).
namespace audio {
class Mixer;
}

inline constexpr const char* MIXER_VOLUME_MUSIC = "Vol_BGM";
inline constexpr const char* MIXER_VOLUME_EFFECTS = "Vol_SFX";

// Adds the groups and parameters the mixer does not have yet.
void Set_Up_Audio_Mixer(audio::Mixer& mixer);
