/*
 * Each frame this compares the running scene's name with the one its driver was made for, swaps
 * drivers on a change, and lets the current driver push its input. The drivers share one set of
 * fingers and one random stream, both owned by the autoplayer and lent out through the frame.
 */
#include "app/autoplay.h"

#include "app/autoplay_lobby.h"
#include "app/autoplay_race.h"
#include "app/autoplay_terms.h"
#include "engine/runtime.h"
#include "lobby/script_main.h"

namespace app {

Autoplayer::Autoplayer(engine::Runtime& runtime, std::uint64_t seed)
    : m_Runtime(runtime), m_Random(seed), m_Hands(runtime) {}

Autoplayer::~Autoplayer() = default;

void Autoplayer::add_driver(std::function<bool(const std::string& scene)> matches, Driver_Factory make) {
    m_Entries.push_back({std::move(matches), std::move(make)});
}

// Call order matters: a new driver gets scene_started and then drive in the same call, so one that
// wants a pause before its first press must set it in scene_started.
void Autoplayer::before_frame() {
    Autoplay_Frame frame{m_Runtime, m_Hands, m_Random};
    if (m_Runtime.scene_name() != m_Scene) {
        m_Scene = m_Runtime.scene_name();
        m_Hands.forget_all();  // the new scene's controls know no finger
        // Dropped before the search, so a scene that no entry matches is left without a driver.
        m_Driver.reset();
        for (const Entry& entry : m_Entries)
            if (entry.matches(m_Scene)) {
                m_Driver = entry.make();
                m_Driver->scene_started(frame);
                break;
            }
    }
    if (m_Driver) m_Driver->drive(frame);
}

std::unique_ptr<Autoplayer> make_autoplayer(engine::Runtime& runtime, std::uint64_t seed) {
    auto player = std::make_unique<Autoplayer>(runtime, seed);
    // The single-player stages; the battle stage has a HUD of its own.
    player->add_driver([](const std::string& scene) { return scene.starts_with("Stage_") && scene != "Stage_Battle"; },
                       [] { return std::make_unique<Race_Driver>(); });
    player->add_driver([](const std::string& scene) { return scene == "Scene_Terms"; },
                       [] { return std::make_unique<Terms_Driver>(); });
    player->add_driver([](const std::string& scene) { return scene == Script_Main::SCENE_NAME; },
                       [] { return std::make_unique<Lobby_Driver>(); });
    player->add_driver([](const std::string& scene) { return scene == "Scene_AD"; },
                       [] { return std::make_unique<Advert_Driver>(); });
    return player;
}

}  // namespace app
