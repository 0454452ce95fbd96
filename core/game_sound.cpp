// Game_Sound: the five sound channels, the clip table, music and the mixer switches.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "audio/audio_system.h"
#include "audio/clip_loader.h"
#include "audio/source.h"
#include "core/audio_mixer_asset.h"
#include "core/game_data.h"
#include "core/game_sound.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/runtime.h"

namespace {

// Clips by index, loaded from "Sound/" + name; entry 18 has no clip.
// clang-format off
constexpr std::array<std::string_view, Game_Sound::CLIP_TOTAL> Clip_Names{
    /*  0 */ "Btn_Sound", "SE_Engine_Start", "low_off", "SE_Brake_Loop", "SE_Brake", "Metal_Hit_Crash",
    /*  6 */ "Passing", "SE_Overtake", "SE_OvertakeCritical", "SE_truckwarn", "SE_truckpass", "startup",
    /* 12 */ "SE_Sector", "SE_CountStart", "SE_Count", "SE_CountUp", "SE_Get_Money", "SE_Count_Money",
    /* 18 */ "", "SE_Get_Reward", "SE_Slide_Popup", "SE_Booster", "SE_SuperRush", "SE_Cashier",
    /* 24 */ "SE_ItemGet", "SE_Pass", "SE_Car_Alarm", "SE_carcrash1", "SE_carcrash2", "SE_carcrash3",
    /* 30 */ "SE_carcrash4", "SE_BOX_01", "SE_itembox_01", "SE_itembox_02", "SE_BOX_NEW_SKIN",
};
// clang-format on

constexpr std::array<std::string_view, Game_Sound::IMG_TOTAL> Icon_Paths{
    "Sprite/UI/icon_bgm", "Sprite/UI/icon_bgm_off", "Sprite/UI/icon_sound", "Sprite/UI/icon_sound_off"};

constexpr float Volume_Off = -80.0f;
constexpr float Engine_Volume = 0.3f;
constexpr float Engine_Boost_Volume = 1.0f;

}  // namespace

Game_Sound::Game_Sound(const Game_Data& switches, std::vector<std::string> music_paths)
    : m_Switches(switches), m_Music_Paths(std::move(music_paths)) {}

bool Game_Sound::Sound_On() const { return m_Switches.m_bSound; }

bool Game_Sound::Music_On() const { return m_Switches.m_bMusic; }

void Game_Sound::Init(engine::Runtime& Runtime, engine::SceneObject& Owner) {
    m_Runtime = &Runtime;
    engine::Resources& resources = Runtime.resources();
    audio::AudioSystem& audio_system = Runtime.service<audio::AudioSystem>();
    // Headless runs keep time with the clips' lengths and never read their samples.
    audio::register_clip_loader(resources, &audio_system);
    audio::Mixer& mixer = audio_system.mixer();
    Set_Up_Audio_Mixer(mixer);
    m_AMG.clear();
    for (const audio::Mixer::Group& group : mixer.groups()) m_AMG.push_back(group.name);

    for (std::size_t i = 0; i < Clip_Names.size(); ++i)
        if (!Clip_Names[i].empty()) m_AC[i] = resources.load<audio::Clip>("Sound/" + std::string(Clip_Names[i]));
    for (const std::string& path : m_Music_Paths) {
        m_AC_Music.push_back(resources.load<audio::Clip>(path));
        if (!m_AC_Music.back()) engine::log::warn("===>> no music clip {}", path);
    }

    // None plays on creation.
    for (audio::Source*& channel : m_AS) channel = &Owner.add<audio::Source>();
    m_AS[0]->clip = m_AC[2];
    m_AS[0]->loop = true;
    m_AS[0]->group = Audio_SFX();
    m_AS[0]->volume = Engine_Volume;
    m_AS[1]->group = Audio_SFX();
    m_AS[2]->loop = true;
    m_AS[2]->group = Audio_BGM();
    m_AS[3]->clip = m_AC[3];
    m_AS[3]->loop = true;
    m_AS[3]->group = Audio_SFX();
    m_AS[4]->loop = false;
    m_AS[4]->group = Audio_SFX();
    m_AS[4]->volume = Engine_Volume;

    for (std::size_t i = 0; i < Icon_Paths.size(); ++i) m_IMG[i] = resources.load<engine::Sprite>(Icon_Paths[i]);
}

audio::Source* Game_Sound::Channel(int ASG) const {
    if (ASG >= 0 && ASG < CHANNEL_TOTAL) return m_AS[static_cast<std::size_t>(ASG)];
    engine::log::error("===>> there is no sound channel {}", ASG);
    return nullptr;
}

float Game_Sound::Play_Sound(int ASG, int AC_Index, bool bLoop, bool Overlap) {
    if (m_Listener && AC_Index >= 0 && AC_Index < CLIP_TOTAL) m_Listener->Sound_Started(AC_Index);
    if (!Sound_On()) return 0.0f;
    audio::Source* channel = Channel(ASG);
    if (!channel || AC_Index < 0 || AC_Index >= CLIP_TOTAL) return 0.0f;
    int& last = m_AC_Index[static_cast<std::size_t>(ASG)];
    if (Overlap && AC_Index == last && channel->is_playing()) return 0.0f;  // not twice on top of itself
    channel->loop = bLoop;
    const std::shared_ptr<const audio::Clip>& clip = m_AC[static_cast<std::size_t>(AC_Index)];
    float length = 0.0f;
    if (bLoop) {
        channel->clip = clip;
        channel->play();
        length = clip ? clip->length() : 0.0f;
    } else {
        channel->play_one_shot(clip);  // one-shots overlap each other and keep the channel's clip
    }
    last = AC_Index;
    return length;
}

void Game_Sound::Pitch_Sound(int ASG, float fPitch) {
    if (audio::Source* channel = Channel(ASG)) channel->pitch = fPitch;
}

void Game_Sound::Pause_Sound(int ASG, bool bPause) {
    audio::Source* channel = Channel(ASG);
    if (!channel) return;
    if (bPause)
        channel->pause();
    else
        channel->unpause();
}

void Game_Sound::Crash_Volume(float fVolume) {
    if (Sound_On()) m_AS[4]->volume = fVolume;
}

void Game_Sound::Boost_On(bool bOn) {
    if (Sound_On()) m_AS[0]->volume = bOn ? Engine_Boost_Volume : Engine_Volume;
}

void Game_Sound::Play_Music(int Index) {
    if (!Music_On()) return;
    if (Index < 0 || Index >= static_cast<int>(m_AC_Music.size())) {
        engine::log::error("===>> there is no music {}", Index);
        return;
    }
    m_AS[2]->clip = m_AC_Music[static_cast<std::size_t>(Index)];
    m_AS[2]->play();
}

void Game_Sound::Stop_Music() { m_AS[2]->stop(); }

bool Game_Sound::IsPlay_Music() const { return m_AS[2]->is_playing(); }

std::shared_ptr<engine::Sprite> Game_Sound::Get_IMG(int Index) const {
    if (Index < 0 || Index >= IMG_TOTAL) return nullptr;
    return m_IMG[static_cast<std::size_t>(Index)];
}

float Game_Sound::Volume_Level_Db(float Level) {
    if (!(Level > 0.0f)) return Volume_Off;
    return std::max(Volume_Off, 20.0f * std::log10(std::min(Level, 1.0f)));
}

float Game_Sound::Music_Volume() const {
    return m_Runtime ? m_Runtime->settings().get_float(MUSIC_VOLUME_SETTING, 1.0f) : 1.0f;
}

float Game_Sound::Effects_Volume() const {
    return m_Runtime ? m_Runtime->settings().get_float(EFFECTS_VOLUME_SETTING, 1.0f) : 1.0f;
}

void Game_Sound::Apply_Sound_Switches() {
    if (!m_Runtime) return;  // before Init there is no mixer to set
    audio::Mixer& mixer = m_Runtime->service<audio::AudioSystem>().mixer();
    mixer.set_float(MIXER_VOLUME_MUSIC, Music_On() ? Volume_Level_Db(Music_Volume()) : Volume_Off);
    mixer.set_float(MIXER_VOLUME_EFFECTS, Sound_On() ? Volume_Level_Db(Effects_Volume()) : Volume_Off);
}
