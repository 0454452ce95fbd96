#pragma once
// Game_Sound: the game's five sound channels, the clip table, the two music tracks, the
// mixer's switches and sliders, and the switch icons of the settings. Game_MGR owns one and
// answers the sound calls of every scene with it (its Play_Sound, Play_Music, ... faces).
// The switches it obeys are the player's music and sound settings in the player record.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/sound_listener.h"

namespace engine {
class Runtime;
class SceneObject;
struct Sprite;
}  // namespace engine
namespace audio {
struct Clip;
class Source;
}  // namespace audio
struct Game_Data;

class Game_Sound {
public:
    static constexpr int CHANNEL_TOTAL = 5;  // 0 engine, 1 effects, 2 music, 3 brake loop, 4 crashes
    static constexpr int CLIP_TOTAL = 35;
    static constexpr int IMG_TOTAL = 4;
    // The music and effects volume sliders (0 ... 1, default 1), kept in the stored settings
    // under these keys; they set the level of a switch that is on.
    static constexpr const char* MUSIC_VOLUME_SETTING = "volume_music";
    static constexpr const char* EFFECTS_VOLUME_SETTING = "volume_effects";

    // music_paths: the scene's music list (resource paths), lobby track first, race track second.
    Game_Sound(const Game_Data& switches, std::vector<std::string> music_paths);

    // Sets up the mixer, loads the clips and icons and puts the channels on Owner; none plays.
    void Init(engine::Runtime& Runtime, engine::SceneObject& Owner);

    std::vector<std::string> m_AMG;  // the mixer's groups in order: 1 music, 2 effects
    std::array<audio::Source*, CHANNEL_TOTAL> m_AS{};
    std::array<std::shared_ptr<const audio::Clip>, CLIP_TOTAL> m_AC{};
    std::array<int, CLIP_TOTAL> m_AC_Index{};                    // per channel, the clip last started on it
    std::vector<std::shared_ptr<const audio::Clip>> m_AC_Music;  // 0 lobby, 1 race
    std::array<std::shared_ptr<engine::Sprite>, IMG_TOTAL> m_IMG{};

    // Starts a clip on a channel; returns the clip's length for a looping start, else 0.
    float Play_Sound(int ASG, int AC_Index, bool bLoop, bool Overlap);
    // The one listener told of each clip started, also while the effects are off (none:
    // nullptr). Clearing takes only the listener that is set, so a listener going away cannot
    // unhook its successor.
    void Set_Listener(Sound_Listener* Listener) { m_Listener = Listener; }
    void Clear_Listener(const Sound_Listener* Listener) {
        if (m_Listener == Listener) m_Listener = nullptr;
    }
    void Pitch_Sound(int ASG, float fPitch);
    void Pause_Sound(int ASG, bool bPause);
    void Crash_Volume(float fVolume);
    void Boost_On(bool bOn);
    void Play_Music(int Index);
    void Pause_Music(bool bPause) { Pause_Sound(2, bPause); }
    void Stop_Music();
    bool IsPlay_Music() const;
    const std::string& Audio_BGM() const { return m_AMG.at(1); }
    const std::string& Audio_SFX() const { return m_AMG.at(2); }
    std::shared_ptr<engine::Sprite> Get_IMG(int Index) const;
    float Music_Volume() const;
    float Effects_Volume() const;
    // A slider level as mixer decibels: 20 log10(level), -80 (silent) at 0.
    static float Volume_Level_Db(float Level);
    // Sets the mixer's "Vol_BGM" and "Vol_SFX" from the music and sound switches and the
    // sliders (a switch that is off: -80; on: the slider's level, 0 dB at full volume).
    void Apply_Sound_Switches();

private:
    bool Sound_On() const;
    Sound_Listener* m_Listener = nullptr;
    bool Music_On() const;
    audio::Source* Channel(int ASG) const;  // nullptr, logged, outside 0..4

    const Game_Data& m_Switches;
    std::vector<std::string> m_Music_Paths;
    engine::Runtime* m_Runtime = nullptr;
};
