#include "app/game_loop.h"
#include "app/window_session.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "app/autoplay.h"
#include "core/game_mgr.h"
#include "core/play_options.h"
#include "engine/config.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "net/net_service.h"
#include "notify/desktop_timer_backend.h"
#include "notify/notification_service.h"
#include "race/run_tape.h"
#include "scenes/lobby_scene.h"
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
    // A headless screen has the shape asked for; a window reports its own size every frame.
    if (options.screen) {
        app.screen_width = options.screen->width;
        app.screen_height = options.screen->height;
    }
    app.safe_area = options.safe_area;
    app.text_scale = static_cast<float>(Load_Play_Options(runtime.settings()).Text_Size) / 100.0f;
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

// A player at a desktop gets the reminders from the desktop itself, when it has a user service
// manager to keep them; elsewhere the schedule stays in the data folder and what fell due while
// the game was away is shown at the next start (as a desktop notification where there is a
// notification tool). Headless runs never start a process.
void choose_reminders(engine::Runtime& runtime, bool windowed) {
    if (!windowed) return;
    constexpr const char* kAppName = "Dash Orbit";
    auto& reminders = runtime.service<notify::NotificationService>();
    if (notify::DesktopTimerBackend::available()) {
        reminders.install(std::make_unique<notify::DesktopTimerBackend>(std::make_unique<notify::ProcessRunner>(),
                                                                        kAppName, std::string()));
        engine::log::info("reminders go to the desktop's user service manager");
    } else if (notify::on_path("notify-send")) {
        reminders.set_presenter([](const notify::Notification& n) {
            notify::ProcessRunner().run(notify::DesktopTimerBackend::show_command(kAppName, std::string(), n));
        });
    }
}

// Counts the races whose end has come back to the lobby: a lobby frame after a race stage (or
// the advert scene a race left for) counts once; its first frame has shown the reward.
// A headless client online (connecting to the room service, searching, in a room) runs its
// frames at real time, as the other member, the service and the network clock do (otherwise its
// car would race ahead of the shared start and the stream, and its game time would run out
// before a handshake over a slow path had finished).
void keep_to_real_time_online(const engine::Runtime& runtime, std::chrono::steady_clock::time_point& due) {
    const auto now = std::chrono::steady_clock::now();
    const auto* net = runtime.find_service<net::NetService>();
    if (!net || !net->client().online()) {
        due = now;
        return;
    }
    due +=
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(kHeadlessFrame));
    if (due < now) due = now;  // behind after a slow frame: go on from now, no burst
    std::this_thread::sleep_until(due);
}

class Race_Counter {
public:
    int lobby_frame(const std::string& scene) {
        if (scene.starts_with("Stage_"))
            m_In_Race = true;
        else if (scene == scenes::kSceneMain && m_In_Race) {
            m_In_Race = false;
            ++m_Races;
        }
        return m_Races;
    }

private:
    bool m_In_Race = false;
    int m_Races = 0;
};

// A race is played in fixed 1/60 s frames with a window too: as many each displayed frame as
// the display's time asks (at most four; a longer stall is dropped), so the run it records
// replays frame for frame. Elsewhere a frame takes the display's time as it comes.
class Race_Frames {
public:
    static constexpr int kMaxPerFrame = 4;

    int take(float real_dt) {
        m_Due = std::min(m_Due + static_cast<double>(real_dt), kMaxPerFrame * static_cast<double>(kHeadlessFrame));
        const int frames = static_cast<int>(m_Due / kHeadlessFrame + 1e-6);
        m_Due -= frames * static_cast<double>(kHeadlessFrame);
        return frames;
    }

private:
    double m_Due = 0.0;
};

int fail(const std::string& reason) {
    std::fprintf(stderr, "dashorbit: %s\n", reason.c_str());
    return 2;
}

}  // namespace

int run_game(const Options& options, std::chrono::steady_clock::time_point started) {
    std::filesystem::path data_dir = options.data_dir.empty() ? engine::DataFolder::default_root() : options.data_dir;
    std::error_code ec;
    std::filesystem::create_directories(data_dir, ec);
    if (ec) return fail("cannot use the data folder " + data_dir.string() + ": " + ec.message());
    // A folder that takes no files would lose every race: refuse it before anything is played.
    if (std::string reason = engine::DataFolder(data_dir).check_writable(); !reason.empty())
        return fail("cannot write in the data folder " + data_dir.string() + ": " + reason);

    engine::Config config;
    if (!options.config.empty()) {
        std::string error;
        auto loaded = engine::Config::load(options.config, error);
        if (!loaded) return fail(error);
        config = std::move(*loaded);
    }

    // The log is appended to only as a regular file of its own: a link, FIFO or device planted
    // under its name is moved aside first, so no line lands anywhere else.
    constexpr const char* kLogName = "dashorbit.log";
    const engine::DataFolder log_folder(data_dir);
    std::optional<std::string> log_aside;
    if (log_folder.present(kLogName) && !log_folder.exists(kLogName))
        log_aside = log_folder.keep_aside(kLogName, "not-a-file");
    engine::log::set_file(data_dir / kLogName);
    if (log_aside) engine::log::warn("{} was not a regular file; kept as {}", kLogName, *log_aside);
    engine::RuntimeOptions runtime_options;
    runtime_options.data_dir = data_dir;
    runtime_options.seed = options.seed;
    runtime_options.asset_roots = {DASH_GENERATED_ASSETS_DIR, DASH_ASSETS_DIR};
    engine::Runtime runtime(runtime_options);
    // Saves go to the writer thread: no frame waits for the disk.
    runtime.data_folder().write_in_background();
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

    std::unique_ptr<WindowSession> window;
    if (!options.headless) {
        std::string error;
        window = open_window(runtime, options, error);
        if (!window) return fail(error);
    }

    choose_reminders(runtime, window != nullptr);
    if (options.daily) runtime.service<Run_Tape>().Plan_Daily(true);
    Game_MGR::Reset_Shared_Flags();
    runtime.load_scene_now(scenes::kFirstScene);
    std::unique_ptr<Autoplayer> autoplayer =
        options.autoplay ? make_autoplayer(runtime, options.seed, options.battle_nickname) : nullptr;
    bool scene_requested = options.scene.empty() || options.scene == scenes::kFirstScene;
    Race_Counter races;
    Race_Frames race_frames;
    std::string shown_scene;
    auto frame_due = std::chrono::steady_clock::now();
    while (!runtime.application().quit_requested) {
        if (options.max_seconds && runtime.time().real_time >= *options.max_seconds) break;
        // The first frame that runs in a scene is logged with its time since the start.
        const bool first_of_scene = runtime.scene_name() != shown_scene;
        if (first_of_scene) {
            shown_scene = runtime.scene_name();
            // During a race its saves wait in memory and are written once when it ends (or the
            // program loses focus or quits); elsewhere every change is written at once, so
            // nothing bought in the lobby waits to be lost.
            runtime.hold_saves(shown_scene.starts_with("Stage_"));
        }
        const float frame_time = window ? window->begin_frame() : kHeadlessFrame;
        const bool fixed_frames = !window || shown_scene.starts_with("Stage_");
        const int ticks = window && fixed_frames ? race_frames.take(frame_time) : 1;
        for (int tick = 0; tick < ticks; ++tick) {
            if (autoplayer) autoplayer->before_frame();  // its presses join the frame's input
            runtime.tick(fixed_frames ? kHeadlessFrame : frame_time);
        }
        if (!scene_requested) {  // once the first scene's managers have started
            runtime.load_scene(options.scene);
            scene_requested = true;
        }
        if (window && !window->end_frame()) return fail(window->error());
        if (first_of_scene)
            engine::log::info(
                "first frame of {} done {:.0f} ms after the start", shown_scene,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        if (!window) keep_to_real_time_online(runtime, frame_due);
        if (options.races && races.lobby_frame(runtime.scene_name()) >= *options.races) {
            engine::log::info("quitting: {} races have come back to the lobby", *options.races);
            break;
        }
    }
    runtime.notify_quit();
    if (window && !window->finish()) return fail(window->error());
    if (!runtime.application().failure.empty()) return fail(runtime.application().failure);
    // Progress that never reached the disk: a last few tries, then a clear exit instead of a silent 0.
    const engine::DataFolder& saves = runtime.data_folder();
    saves.wait_written();
    for (int attempt = 0; attempt < 3 && !saves.retry_unsaved(); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (saves.has_unsaved())
        return fail("progress of this run could not be saved in " + saves.root().string() + ": " +
                    saves.unsaved_summary());
    engine::log::info("dashorbit quits after {:.2f} s of game time", runtime.time().real_time);
    engine::log::set_file({});
    return 0;
}

}  // namespace app
