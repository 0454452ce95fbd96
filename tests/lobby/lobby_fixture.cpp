/*
 * Drives the real lobby without a window. Load_Lobby builds a runtime, takes it through the first
 * scene into the lobby and keeps the Script_Main it finds in m_Main, which main() and Settle then
 * read, so it has to run before them. Tap and Escape feed input and advance the frames themselves,
 * while Active, Text_At and Missing_Report only look at the present state.
 */
#include "lobby_fixture.h"

#include <filesystem>
#include <regex>

#include "core/game_mgr.h"
#include "core/save_codec.h"
#include "engine/clock.h"
#include "lobby/script_main.h"
#include "rewards/attendance.h"
#include "rewards/first_race_bonus.h"
#include "scenes/lobby_scene.h"
#include "scenes/scenes.h"
#include "ui/automation.h"
#include "ui/text.h"

namespace lobby_test {

Script_Main& Lobby_Test::Load_Lobby(const std::function<void(Game_MGR&)>& prepare, std::uint64_t seed,
                                    bool Rewards_Due) {
    // A new player every time: the saves of an earlier load in the same test go first.
    m_Runtime.reset();
    // The old runtime is already destroyed, so it can't write into the folder after this.
    // References returned by an earlier load dangle from here on.
    for (const auto& entry : std::filesystem::directory_iterator(m_Data_Dir)) std::filesystem::remove_all(entry.path());
    Start_Runtime(seed);
    scenes::register_all(runtime());
    EXPECT_TRUE(runtime().load_scene_now(scenes::kFirstScene));
    Tick();
    EXPECT_NE(Game_MGR::Instance, nullptr);
    if (prepare && Game_MGR::Instance) prepare(*Game_MGR::Instance);
    // Has to come before the lobby loads, so that the saves are in place when its scene starts.
    if (!Rewards_Due) Rewards_Taken();
    EXPECT_TRUE(runtime().load_scene_now(scenes::kSceneMain));
    Tick(2);
    m_Main = runtime().find_component<Script_Main>();
    if (!m_Main) throw std::runtime_error("the lobby has no Script_Main");
    return *m_Main;
}

void Lobby_Test::Rewards_Taken() {
    const engine::LocalDateTime today = runtime().service<engine::Clock>().now();
    Atten_Data attendance;
    attendance.m_Year = today.year;
    attendance.m_Month = today.month;
    attendance.m_Day = today.day;
    First_Race_Data bonus;
    for (int car = 0; car < Game_MGR::CAR_TOTAL; ++car) bonus.Car(car) = 1;
    const Save_Codec codec(runtime().data_folder());
    codec.Write(Attendance::FILE_NAME, attendance);
    codec.Write(First_Race_Bonus::FILE_NAME, bonus);
}

void Lobby_Test::Tap(const std::string& path) {
    EXPECT_TRUE(ui::click(runtime(), "Canvas/" + path)) << "no active control at Canvas/" << path;
    Tick(2);
}

void Lobby_Test::Escape() {
    runtime().input().set_key(engine::Key::Escape, true);
    Tick();
    runtime().input().set_key(engine::Key::Escape, false);
    Tick();
}

// Looks before it ticks, so a camera at rest costs no frame. Running out of frames marks the test
// failed but doesn't stop it.
void Lobby_Test::Settle() {
    for (int frame = 0; frame < 600; ++frame) {
        const Script_Main& sm = main();
        if (!sm.m_IsCamera_Sub_Change && !sm.m_IsCamera_Sub_Change2 && !sm.m_Buy_Action.s_Camera_Mode) return;
        Tick();
    }
    ADD_FAILURE() << "the camera never settled";
}

bool Lobby_Test::Active(const std::string& path) const { return m_Runtime->find("Canvas/" + path) != nullptr; }

std::string Lobby_Test::Text_At(const std::string& path) const {
    engine::SceneObject* found = m_Runtime->find("Canvas/" + path);
    const auto* text = found ? found->get<ui::Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
}

std::string Lobby_Test::Missing_Report() const {
    // The bracketed tag is optional: both "===>> missing: x" and "===>> [Tag] missing: x" match.
    static const std::regex pattern(R"(^===>> (\[[^\]]+\] )?missing: )");
    std::string report;
    for (const std::string& line : m_Log)
        if (std::regex_search(line, pattern)) report += "  " + line + "\n";
    return report;
}

Game_MGR& Lobby_Test::game() const { return *Game_MGR::Instance; }

}  // namespace lobby_test
