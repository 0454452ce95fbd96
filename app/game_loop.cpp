#include "app/game_loop.h"
#include "app/window_loop.h"

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "app/autoplay.h"
#include "core/game_mgr.h"
#include "engine/config.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "scenes/scenes.h"

namespace app {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

std::string device_locale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "en_US";
}

// Desktop values of the device facts, then the command line's overrides.
void describe_device(engine::Runtime& runtime, const Options& options) {
    engine::Application& app = runtime.application();
    std::string locale = device_locale();
    app.version = kVersion;
    app.system_language = options.language.value_or(engine::system_language_from_locale(locale));
    app.country = options.country.value_or(engine::country_from_locale(locale));
    app.internet_reachable = !options.offline;
    engine::StoredSettings& settings = runtime.settings();
    if (!settings.has("DeviceId")) {
        char id[33];
        engine::Random random(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        for (int i = 0; i < 32; ++i) id[i] = "0123456789abcdef"[random.range(0, 16)];
        id[32] = '\0';
        settings.set_string("DeviceId", id);
    }
    app.device_unique_id = settings.get_string("DeviceId");
}

int fail(const std::string& reason) {
    std::fprintf(stderr, "dashorbit: %s\n", reason.c_str());
    return 2;
}

}  // namespace

int run_game(const Options& options) {
    std::filesystem::path data_dir = options.data_dir.empty() ? engine::DataFolder::default_root() : options.data_dir;
    std::error_code ec;
    std::filesystem::create_directories(data_dir, ec);
    if (ec) return fail("cannot use the data folder " + data_dir.string() + ": " + ec.message());

    engine::Config config;
    if (!options.config.empty()) {
        std::string error;
        auto loaded = engine::Config::load(options.config, error);
        if (!loaded) return fail(error);
        config = std::move(*loaded);
    }

    engine::log::set_file(data_dir / "dashorbit.log");
    engine::RuntimeOptions runtime_options;
    runtime_options.data_dir = data_dir;
    runtime_options.seed = options.seed;
    runtime_options.asset_roots = {DASH_GENERATED_ASSETS_DIR, DASH_ASSETS_DIR};
    engine::Runtime runtime(runtime_options);
    runtime.service<engine::Config>() = config;
    describe_device(runtime, options);

    scenes::register_all(runtime);
    for (const std::string& name : {options.scene, options.quit_on_scene})
        if (!name.empty() && !runtime.has_scene(name)) return fail("unknown scene '" + name + "'");

    if (!options.quit_on_scene.empty()) {
        runtime.set_scene_load_hook([&](const std::string& name) {
            if (name != options.quit_on_scene) return true;
            engine::log::info("quitting: scene {} is about to load", name);
            runtime.application().quit();
            return false;
        });
    }

    std::unique_ptr<render::FrontEnd> window;
    if (!options.headless) {
        std::string error;
        window = open_window(runtime, options, error);
        if (!window) return fail(error);
    }

    Game_MGR::Reset_Shared_Flags();
    runtime.load_scene_now(scenes::kFirstScene);
    std::unique_ptr<Autoplayer> autoplayer = options.autoplay ? make_autoplayer(runtime, options.seed) : nullptr;
    bool scene_requested = options.scene.empty() || options.scene == scenes::kFirstScene;
    while (!runtime.application().quit_requested) {
        if (options.max_seconds && runtime.time().real_time >= *options.max_seconds) break;
        const float frame_time = window ? window->begin_frame() : kHeadlessFrame;
        if (autoplayer) autoplayer->before_frame();  // its presses join the frame's input
        runtime.tick(frame_time);
        if (!scene_requested) {  // once the first scene's managers have started
            runtime.load_scene(options.scene);
            scene_requested = true;
        }
        if (window && !window->end_frame()) return fail(window->error());
    }
    runtime.notify_quit();
    if (window && !window->finish()) return fail(window->error());
    engine::log::info("dashorbit quits after {:.2f} s of game time", runtime.time().real_time);
    engine::log::set_file({});
    return 0;
}

}  // namespace app
