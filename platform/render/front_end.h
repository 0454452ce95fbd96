#pragma once
// The window front end of a runtime: the window, its input devices and the renderer, run
// around the runtime's frames by the program's loop:
//
//     while (...) { runtime.tick(front_end.begin_frame()); if (!front_end.end_frame()) ...; }
//
// begin_frame feeds the window's events to the runtime before its frame (keys, pointers,
// tilt, focus, the window size as the screen size); end_frame draws the frame, writes the
// screenshot once it is due, shows the picture and waits for the target frame rate (or, on a
// still screen, for input). Each
// frame's times go to the quality governor (the 3D picture gets cheaper when frames run late),
// to the frame-time display (F3) and, when asked, to a CSV file.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "render/frame_pacer.h"
#include "render/frame_stats.h"
#include "render/input_feed.h"
#include "render/renderer.h"
#include "render/window.h"

namespace engine {
class Runtime;
}

namespace render {

struct FrontEndOptions {
    WindowOptions window;
    std::filesystem::path screenshot;   // empty: none
    double screenshot_at = 0.0;         // seconds on the runtime's clock
    std::filesystem::path frame_stats;  // empty: none; else a CSV row of times per frame
    // The 3D picture's cost follows the frame times (QualityGovernor); off, it stays at the
    // governor's starting level (full resolution, no multisampling), as a test wants it.
    bool adaptive_quality = false;
    // A frame whose picture has not changed is neither drawn nor shown; once the screen has been
    // still for a moment the loop waits for input (or a short poll for timers) instead of pacing
    // frames, so an idle screen costs almost nothing. Off, every frame is drawn (as tests want).
    bool redraw_on_change = false;
};

class FrontEnd {
public:
    // None, with the reason in `error`, when no window or renderer can be had.
    static std::unique_ptr<FrontEnd> open(engine::Runtime& runtime, const FrontEndOptions& options, std::string& error);
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;
    ~FrontEnd();

    // Real seconds since the previous frame, for runtime.tick().
    float begin_frame();
    // False, with the reason in error(), when the frame could not be shown or saved.
    bool end_frame();
    // At the end of the run: false when a screenshot was asked for and never written.
    bool finish();
    const std::string& error() const { return error_; }

    Renderer& renderer() { return *renderer_; }
    // Adds a pass to the renderer for as long as the front end lives.
    void add_pass(std::unique_ptr<FramePass> pass);
    Window& window() { return *window_; }
    bool screenshot_written() const { return screenshot_written_; }
    const QualityGovernor& quality() const { return governor_; }
    const FrameTimes& last_frame() const { return last_times_; }
    // Whether the frame end_frame just ended was drawn (false: its picture had not changed).
    bool frame_drawn() const { return times_.drawn; }

private:
    FrontEnd(engine::Runtime& runtime, const FrontEndOptions& options) : runtime_(runtime), options_(options) {}
    void handle(const SDL_Event& event);
    void update_screen_size();
    bool write_screenshot(int width, int height);
    void finish_frame_times(FramePacer::Clock::time_point frame_end, bool display_paces, int fps);
    // After a frame that was not drawn: a paced frame's wait at first, then, once the screen has
    // been still for a while, until input comes or the poll for timers is due.
    void wait_while_still(FramePacer::Clock::time_point now, int fps);
    // The quality governor's level and last decision, in the log and the frame-time display.
    void show_quality();

    engine::Runtime& runtime_;
    FrontEndOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::vector<std::unique_ptr<FramePass>> passes_;  // after the renderer: they go first
    InputFeed input_;
    FramePacer pacer_;
    std::vector<SDL_GameController*> gamepads_;
    SDL_Sensor* accelerometer_ = nullptr;
    ScreenSize screen_;
    float frame_time_ = 0.0f;
    QualityGovernor governor_;
    FrameTimes times_;       // of the frame under way
    FrameTimes last_times_;  // of the last whole frame
    FramePacer::Clock::time_point frame_start_{};
    FramePacer::Clock::time_point tick_start_{};
    bool frame_begun_ = false;
    std::unique_ptr<FrameStatsFile> stats_file_;
    FrameTimeSummary summary_;
    bool show_times_ = false;
    long shown_decisions_ = -1;  // the governor's decisions the display's words tell
    bool screenshot_written_ = false;
    bool redraw_needed_ = true;              // the window's picture was lost or resized: draw whatever happens
    int still_frames_ = 0;                   // frames in a row not drawn
    std::optional<SDL_Event> waking_event_;  // what ended a still screen's wait
    std::string error_;
};

}  // namespace render
