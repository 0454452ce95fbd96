// dashorbit-lobby-shots DIR [NAME ...]: pictures of the lobby's reward and economy screens, for the
// documentation. Each shot starts a new player in a fresh data folder, opens the lobby in a
// window, presses the controls that lead to the screen (through the pointer routing, as a
// player would) and writes DIR/<name>.png. Run it under a display (xvfb-run -a on a server).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/options.h"
#include "app/window_front_end.h"
#include "core/game_mgr.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "render/front_end.h"
#include "render/renderer.h"
#include "render/screenshot.h"
#include "rewards/attendance.h"
#include "scenes/lobby_scene.h"
#include "scenes/scenes.h"
#include "ui/automation.h"

namespace {

struct Shot {
    const char* name;
    std::function<void(Game_MGR&)> prepare;  // before the lobby loads
    std::vector<std::string> presses;        // under "Canvas/", a second apart
    float settle = 1.0f;                     // seconds after the last press
};

bool Take(const Shot& shot, const std::filesystem::path& out_dir) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("dash-shot-" + std::string(shot.name));
    std::filesystem::remove_all(data);
    engine::RuntimeOptions options;
    options.data_dir = data;
    options.seed = 7;
    options.asset_roots = {DASH_GENERATED_ASSETS_DIR, DASH_ASSETS_DIR};
    engine::Runtime runtime(options);
    runtime.service<engine::Clock>().set_local_time({2026, 12, 25, 10, 0, 0});
    scenes::register_all(runtime);
    app::Options window_options;
    std::string error;
    std::unique_ptr<render::FrontEnd> window = app::open_front_end(runtime, window_options, error);
    if (!window) {
        std::fprintf(stderr, "dashorbit-lobby-shots: %s\n", error.c_str());
        return false;
    }
    auto frames = [&](float seconds) {
        const double until = runtime.time().real_time + seconds;
        while (runtime.time().real_time < until) {
            runtime.tick(window->begin_frame());
            if (!window->end_frame()) return false;
        }
        return true;
    };
    runtime.load_scene_now(scenes::kFirstScene);
    runtime.tick(1.0f / 60.0f);
    if (shot.prepare && Game_MGR::Instance) shot.prepare(*Game_MGR::Instance);
    runtime.load_scene_now(scenes::kSceneMain);
    if (!frames(1.0f)) return false;
    for (const std::string& press : shot.presses) {
        if (!ui::click(runtime, "Canvas/" + press))
            std::fprintf(stderr, "%s: nothing to press at %s\n", shot.name, press.c_str());
        if (!frames(1.0f)) return false;
    }
    if (!frames(shot.settle)) return false;
    // The front end writes one screenshot per run, so this frame is drawn and read here.
    const std::filesystem::path file = out_dir / (std::string(shot.name) + ".png");
    const int width = runtime.application().screen_width, height = runtime.application().screen_height;
    runtime.tick(window->begin_frame());
    window->renderer().draw(runtime, width, height);
    const render::Picture picture = render::read_framebuffer(width, height);
    if (!render::write_png(file, picture, error)) {
        std::fprintf(stderr, "%s: %s\n", shot.name, error.c_str());
        return false;
    }
    std::printf("%s\n", file.string().c_str());
    std::filesystem::remove_all(data);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: dashorbit-lobby-shots DIR [NAME ...]\n");
        return 2;
    }
    engine::log::set_quiet(true);
    const std::filesystem::path out_dir = argv[1];
    std::filesystem::create_directories(out_dir);
    const char* start = "UI_Main/Panel_Menu/Btn_Start";
    const std::vector<Shot> shots{
        {"lobby_attendance", {}, {}},
        {"lobby_settings", {}, {"Panel_Attend/Button_OK", "UI_Main/Btn_Setting"}},
        {"lobby_play_options",
         {},
         {"Panel_Attend/Button_OK", "UI_Main/Btn_Setting", "PP_Setting/Btn_Play_Options",
          "PP_Play_Options/IMG_Panel/Btn_Text_Size", "PP_Play_Options/IMG_Panel/Btn_Left_Handed",
          "PP_Play_Options/IMG_Panel/Btn_Bind_Booster"}},
        {"lobby_box_shop",
         [](Game_MGR& g) { g.Star_Count(120); },
         {"Panel_Attend/Button_OK", start, "UI_Top/Btn_Random_Card"}},
        {"lobby_box_opening",
         [](Game_MGR& g) { g.Jewel(80); },
         {"Panel_Attend/Button_OK", start, "UI_Top/Btn_Random_Card", "Panel_Random_Card/Panel_Center/Slot_1/Btn_Buy",
          "Panel_Random_Card/Panel_Result", "Panel_Random_Card/Panel_Result", "Panel_Random_Card/Panel_Result"},
         0.6f},
        {"lobby_gold_shop", [](Game_MGR& g) { g.Jewel(60); }, {"Panel_Attend/Button_OK", start, "UI_Top/IMG_BG_Gold"}},
        {"lobby_jewel_shop", {}, {"Panel_Attend/Button_OK", start, "UI_Top/IMG_BG_Jewel"}},
        {"lobby_star_card",
         [](Game_MGR& g) { g.Star_Count(60); },
         {"Panel_Attend/Button_OK", start, "UI_Top/Btn_Star"}},
        {"lobby_first_race_bonus",
         [](Game_MGR& g) {
             // Back from a first race: today's attendance was collected on the way there.
             g.runtime().service<Attendance>().CHK_Attand();
             g.runtime().service<Attendance>().Collect(g, 1);
             g.runtime().service<Race_Session>().Begin();
         },
         {}},
    };
    int failed = 0;
    const std::vector<std::string> only(argv + 2, argv + argc);  // none named: every shot
    for (const Shot& shot : shots)
        if (only.empty() || std::find(only.begin(), only.end(), shot.name) != only.end())
            failed += Take(shot, out_dir) ? 0 : 1;
    return failed == 0 ? 0 : 1;
}
