// dashorbit-screens DIR [--language NAME]: a picture of every screen of the game in one
// language, and one contact sheet of them all. Each screen starts a new player in a fresh data
// folder on a device set to NAME (default English), opens its scene in a window, presses the
// controls that lead to it (through the pointer routing, as a player would) and writes
// DIR/<screen>.png; DIR/contact_sheet.png shows them side by side, four to a row, each with its
// name. Run it under a display (xvfb-run -a on a server).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/options.h"
#include "app/window_front_end.h"
#include "core/game_mgr.h"
#include "core/race_session.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "render/front_end.h"
#include "render/renderer.h"
#include "render/screenshot.h"
#include "rewards/attendance.h"
#include "scenes/lobby_scene.h"
#include "scenes/scenes.h"
#include "services/scene_terms.h"
#include "ui/automation.h"

namespace {

struct Shot {
    const char* name;
    std::function<void(Game_MGR&)> prepare;  // before the scene loads
    std::vector<std::string> presses;        // under "Canvas/", a second apart
    float settle = 1.0f;                     // seconds after the last press
    const char* scene = scenes::kSceneMain;
    float lead = 1.0f;  // seconds before the first press
};

// Today's attendance as collected, so that its popup does not cover the screen.
void Attendance_Taken(Game_MGR& g) {
    g.runtime().service<Attendance>().CHK_Attand();
    g.runtime().service<Attendance>().Collect(g, 1);
}

std::vector<Shot> Every_Screen() {
    const std::string start = "UI_Main/Panel_Menu/Btn_Start";
    const std::string tuning = "PP_Carport/Panel_Menu/Btn_Tunning";
    const std::string next = "PP_Carport/Panel_Menu/Btn_Next";
    return {
        {"consent", [](Game_MGR&) { Scene_Terms::s_Ask_Consent = true; }, {}, 1.0f, "Scene_Terms"},
        {"attendance", {}, {}},
        {"title", Attendance_Taken, {}},
        {"title_picture_press", Attendance_Taken, {"UI_Main/Panel_Profile/IMG_Pic"}, 0.2f},
        {"settings", Attendance_Taken, {"UI_Main/Btn_Setting"}},
        {"language", Attendance_Taken, {"UI_Main/Btn_Setting", "PP_Setting/Btn_Language"}},
        {"play_options", Attendance_Taken, {"UI_Main/Btn_Setting", "PP_Setting/Btn_Play_Options"}},
        {"battle", Attendance_Taken, {"UI_Main/Panel_Menu/Btn_Battle"}},
        {"garage", Attendance_Taken, {start}, 2.0f},
        {"tuning", Attendance_Taken, {start, tuning}, 2.0f},
        {"ready", Attendance_Taken, {start, next}, 2.0f},
        {"missions", Attendance_Taken, {start, "UI_Top/Btn_Mission"}},
        {"box_shop",
         [](Game_MGR& g) {
             Attendance_Taken(g);
             g.Star_Count(120);
         },
         {start, "UI_Top/Btn_Random_Card"}},
        {"box_opening",
         [](Game_MGR& g) {
             Attendance_Taken(g);
             g.Jewel(80);
         },
         {start, "UI_Top/Btn_Random_Card", "Panel_Random_Card/Panel_Center/Slot_1/Btn_Buy",
          "Panel_Random_Card/Panel_Result", "Panel_Random_Card/Panel_Result", "Panel_Random_Card/Panel_Result"},
         0.6f},
        // The first big box deals gold, two items, a skin level-up, then a new skin; a card taps
        // on once its show is over, so some presses land early and deal nothing.
        {"box_skin_level_up",
         [](Game_MGR& g) {
             Attendance_Taken(g);
             g.Jewel(80);
         },
         {start, "UI_Top/Btn_Random_Card", "Panel_Random_Card/Panel_Center/Slot_1/Btn_Buy",
          "Panel_Random_Card/Panel_Result", "Panel_Random_Card/Panel_Result", "Panel_Random_Card/Panel_Result",
          "Panel_Random_Card/Panel_Result"},
         0.6f},
        {"box_new_skin",
         [](Game_MGR& g) {
             Attendance_Taken(g);
             g.Jewel(80);
         },
         {start, "UI_Top/Btn_Random_Card", "Panel_Random_Card/Panel_Center/Slot_1/Btn_Buy",
          "Panel_Random_Card/Panel_Result", "Panel_Random_Card/Panel_Result", "Panel_Random_Card/Panel_Result",
          "Panel_Random_Card/Panel_Result", "Panel_Random_Card/Panel_Result", "Panel_Random_Card/Panel_Result"},
         0.6f},
        {"gold_shop",
         [](Game_MGR& g) {
             Attendance_Taken(g);
             g.Jewel(60);
         },
         {start, "UI_Top/IMG_BG_Gold"}},
        {"jewel_shop", Attendance_Taken, {start, "UI_Top/IMG_BG_Jewel"}},
        {"star_card",
         [](Game_MGR& g) {
             Attendance_Taken(g);
             g.Star_Count(60);
         },
         {start, "UI_Top/Btn_Star"}},
        {"first_race_bonus",
         [](Game_MGR& g) {
             // Back from a first race: today's attendance was collected on the way there.
             Attendance_Taken(g);
             g.runtime().service<Race_Session>().Begin();
         },
         {}},
        {"race", {}, {}, 6.0f, "Stage_Beach"},
        {"pause", {}, {"Btn_Pause"}, 1.0f, "Stage_Beach", 5.0f},  // once the countdown is over
    };
}

// Writes this frame of the window as DIR/<name>.png and keeps the picture.
bool Take(const Shot& shot, const std::string& language, const std::filesystem::path& out_dir, render::Picture& out) {
    // A folder of this program's own, so that several languages can be pictured at once.
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("dash-shot-" + std::to_string(::getpid()) + "-" + std::string(shot.name));
    std::filesystem::remove_all(data);
    engine::RuntimeOptions options;
    options.data_dir = data;
    options.seed = 7;
    options.asset_roots = {DASH_GENERATED_ASSETS_DIR, DASH_ASSETS_DIR};
    engine::Runtime runtime(options);
    runtime.application().system_language = language;
    runtime.service<engine::Clock>().set_local_time({2026, 12, 25, 10, 0, 0});
    scenes::register_all(runtime);
    app::Options window_options;
    std::string error;
    std::unique_ptr<render::FrontEnd> window = app::open_front_end(runtime, window_options, error);
    if (!window) {
        std::fprintf(stderr, "dashorbit-screens: %s\n", error.c_str());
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
    runtime.load_scene_now(shot.scene);
    Scene_Terms::s_Ask_Consent = false;
    if (!frames(shot.lead)) return false;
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
    out = render::read_framebuffer(width, height);
    if (!render::write_png(file, out, error)) {
        std::fprintf(stderr, "%s: %s\n", shot.name, error.c_str());
        return false;
    }
    std::printf("%s\n", file.string().c_str());
    std::filesystem::remove_all(data);
    return true;
}

// The pictures shrunk to a quarter of their width, four to a row, on a dark page.
render::Picture Contact_Sheet(const std::vector<render::Picture>& shots) {
    constexpr int kColumns = 4, kShrink = 4, kGap = 8;
    render::Picture sheet;
    if (shots.empty()) return sheet;
    const int cell_w = shots.front().width / kShrink, cell_h = shots.front().height / kShrink;
    const int rows = (static_cast<int>(shots.size()) + kColumns - 1) / kColumns;
    sheet.width = kColumns * (cell_w + kGap) + kGap;
    sheet.height = rows * (cell_h + kGap) + kGap;
    sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height) * 4, 24);
    for (std::size_t i = 0; i < sheet.rgba.size(); i += 4) sheet.rgba[i + 3] = 255;
    for (std::size_t n = 0; n < shots.size(); ++n) {
        const render::Picture& shot = shots[n];
        // Rows run from the bottom up in both pictures: the first shot goes to the top row.
        const int column = static_cast<int>(n) % kColumns, row = rows - 1 - static_cast<int>(n) / kColumns;
        const int left = kGap + column * (cell_w + kGap), bottom = kGap + row * (cell_h + kGap);
        for (int y = 0; y < cell_h; ++y)
            for (int x = 0; x < cell_w; ++x) {
                const int sx = std::min(shot.width - 1, x * kShrink), sy = std::min(shot.height - 1, y * kShrink);
                const std::size_t from = (static_cast<std::size_t>(sy) * shot.width + sx) * 4;
                const std::size_t to = (static_cast<std::size_t>(bottom + y) * sheet.width + left + x) * 4;
                std::memcpy(&sheet.rgba[to], &shot.rgba[from], 4);
            }
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    std::string language = "English";
    std::filesystem::path out_dir;
    bool understood = true;
    for (int i = 1; i < argc && understood; ++i) {
        const std::string arg = argv[i];
        if (arg == "--language" && i + 1 < argc)
            language = argv[++i];
        else if (out_dir.empty() && !arg.starts_with("--"))
            out_dir = arg;
        else
            understood = false;
    }
    if (!understood || out_dir.empty()) {
        std::fprintf(stderr, "usage: dashorbit-screens DIR [--language NAME]\n");
        return 2;
    }
    engine::log::set_quiet(true);
    std::filesystem::create_directories(out_dir);
    std::vector<render::Picture> taken;
    int failed = 0;
    for (const Shot& shot : Every_Screen()) {
        render::Picture picture;
        if (Take(shot, language, out_dir, picture))
            taken.push_back(std::move(picture));
        else
            ++failed;
    }
    std::string error;
    if (!render::write_png(out_dir / "contact_sheet.png", Contact_Sheet(taken), error)) {
        std::fprintf(stderr, "contact sheet: %s\n", error.c_str());
        ++failed;
    }
    return failed == 0 ? 0 : 1;
}
