/*
 * Wraps a window, its input devices and a renderer around the frames of a runtime that it borrows
 * and must not outlive. A frame starts by draining SDL's events into the runtime's input and ends,
 * after the caller's tick, with drawing, swapping and waiting. The timings gather in times_ along
 * the way, and the next begin_frame completes them, because a frame's length includes its final
 * sleep. What the governor learns from one frame sets the quality of the next. The flag
 * redraw_needed_ and the counter still_frames_ decide whether an unchanged picture is drawn and
 * how long the loop rests.
 */
#include "render/front_end.h"

#include <thread>
#include <utility>

#include <fmt/format.h>

#include "engine/control_bindings.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "render/screenshot.h"
#include "render/software_gl.h"
#include "ui/pointer_router.h"

namespace render {

std::unique_ptr<FrontEnd> FrontEnd::open(engine::Runtime& runtime, const FrontEndOptions& options, std::string& error) {
    // The constructor is private, so make_unique cannot reach it. An early return below destroys a
    // half-built front end, which is why the destructor checks what exists.
    std::unique_ptr<FrontEnd> front_end(new FrontEnd(runtime, options));
    // Chosen before the window opens and settled further down, once GL has told the renderer's
    // name.
    const SoftwareGlThreads threads = SoftwareGlThreads::choose();
    front_end->window_ = Window::open(options.window, error);
    if (!front_end->window_) return nullptr;
    front_end->renderer_ = Renderer::create(front_end->window_->glsl_target(), error);
    if (!front_end->renderer_) {
        error = "the renderer does not start: " + error;
        return nullptr;
    }
    // Gamepads and sensors are extras: without them the game plays with keys, mouse and touch.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) engine::log::warn("no gamepad support: {}", SDL_GetError());
    // The loop stops at the first accelerometer that opens; one that fails to open leaves the
    // pointer null and the search goes on. No other kind of sensor may be opened here, since
    // InputFeed takes any sensor reading for an acceleration.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        for (int i = 0; i < SDL_NumSensors() && !front_end->accelerometer_; ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) front_end->accelerometer_ = SDL_SensorOpen(i);
    }
    // glGetString can return null, and a std::string must not be built from null.
    const auto* gl_renderer_name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string gl_renderer = gl_renderer_name ? gl_renderer_name : "";
    front_end->governor_ = QualityGovernor(gl_kind_of(gl_renderer));
    if (const std::string line = threads.settle(gl_renderer); !line.empty()) engine::log::info("software GL: {}", line);
    // Fragments are counted only when a stats file wants them. A file that cannot be created fails
    // the whole opening.
    if (!options.frame_stats.empty()) {
        front_end->stats_file_ = FrameStatsFile::create(options.frame_stats, error);
        if (!front_end->stats_file_) return nullptr;
        front_end->renderer_->count_fragments(true);
    }
    front_end->update_screen_size();
    // InputFeed keeps this pointer, so the bindings service has to live as long as the front end.
    front_end->input_.set_bindings(&runtime.service<engine::ControlBindings>());
    // The window's clipboard is the system's: what the game copies can be pasted elsewhere.
    runtime.application().clipboard_writer = [](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) == 0) return true;
        engine::log::warn("the clipboard refused the text: {}", SDL_GetError());
        return false;
    };
    return front_end;
}

// The body runs before the members are destroyed, so devices are closed before their subsystems
// quit and while the window still exists.
FrontEnd::~FrontEnd() {
    runtime_.application().clipboard_writer = nullptr;
    for (SDL_GameController* pad : gamepads_) SDL_GameControllerClose(pad);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (SDL_WasInit(SDL_INIT_SENSOR)) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

float FrontEnd::begin_frame() {
    const FramePacer::Clock::time_point now = FramePacer::Clock::now();
    // The whole of the last frame runs up to this one's start.
    if (frame_begun_) {
        // Measured from start to start, so it takes in the tick, the drawing, the swap and the
        // sleep. The first call has no earlier frame to close.
        times_.frame_ms = std::chrono::duration<double, std::milli>(now - frame_start_).count();
        last_times_ = times_;
        if (stats_file_) stats_file_->write(last_times_);
        summary_.add(last_times_);
    }
    frame_begun_ = true;
    frame_start_ = now;
    times_ = {};
    frame_time_ = pacer_.frame_time(now);
    // Comes before the events so that pointer positions are converted with the current window
    // size.
    update_screen_size();
    // This event left SDL's queue during the wait, so it is older than anything polled below. The
    // exchange empties the slot, so it is handled once.
    if (waking_event_) handle(*std::exchange(waking_event_, std::nullopt));
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    // Runs after the events so that tilt keys pressed just now count in this frame.
    input_.update(runtime_.input(), frame_time_);
    tick_start_ = FramePacer::Clock::now();
    return frame_time_;
}

void FrontEnd::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            runtime_.application().quit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // A key or button let go while another window has the focus may send no event
                // here, and would otherwise stay held.
                input_.release_all(runtime_.input());
                runtime_.set_focus(false);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                runtime_.set_focus(true);
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                update_screen_size();
                redraw_needed_ = true;
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                redraw_needed_ = true;
            }
            break;
        case SDL_KEYDOWN:
            // Repeats are skipped, or holding the key would flip the mode over and over.
            if (event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat) window_->toggle_fullscreen();
            if (event.key.keysym.scancode == SDL_SCANCODE_F3 && !event.key.repeat) {
                show_times_ = !show_times_;
                renderer_->set_overlay_text(show_times_ ? &summary_.text() : nullptr);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, SDL's `which` is a device index; for a removed one it is an
            // instance id, hence the different lookup below.
            if (SDL_IsGameController(event.cdevice.which))
                if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
                    gamepads_.push_back(pad);
                    engine::log::info("gamepad connected: {}", SDL_GameControllerName(pad));
                }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which)) {
                SDL_GameControllerClose(pad);
                // Compares the pointer's value only. Left in the list, the closed pad would be
                // closed again by the destructor.
                std::erase(gamepads_, pad);
            }
            break;
        default:
            break;
    }
    // Reached for the events handled above too: a removed gamepad, for one, must also let go of
    // its keys.
    input_.handle(event, runtime_.input());
    if (auto* router = runtime_.find_service<ui::PointerRouter>()) InputFeed::type(event, *router);
}

void FrontEnd::add_pass(std::unique_ptr<FramePass> pass) {
    // The renderer gets a reference to the pass itself. Moving the unique_ptr into passes_ does
    // not move the pass, so that reference stays good.
    renderer_->add_pass(*pass);
    passes_.push_back(std::move(pass));
}

void FrontEnd::update_screen_size() {
    screen_ = window_->size();
    input_.set_screen(screen_);
    engine::Application& app = runtime_.application();
    app.screen_width = screen_.pixel_width;
    app.screen_height = screen_.pixel_height;
}

bool FrontEnd::end_frame() {
    using Ms = std::chrono::duration<double, std::milli>;
    const auto tick_end = FramePacer::Clock::now();
    times_.tick_ms = Ms(tick_end - tick_start_).count();

    const bool low_quality = runtime_.application().low_graphics_quality;
    // Set before the draw, so the player's low quality setting already holds for this frame.
    governor_.set_cheapest_only(low_quality);
    renderer_->set_quality(governor_.quality());
    // The first frame at or after the asked time takes the screenshot, and screenshot_written_
    // keeps it to one.
    const bool screenshot_due =
        !options_.screenshot.empty() && !screenshot_written_ && runtime_.time().real_time >= options_.screenshot_at;
    // A due screenshot forces a draw, because it is read from the framebuffer and needs this
    // frame's picture there.
    const bool only_changes = options_.redraw_on_change && !redraw_needed_ && !screenshot_due;
    times_.drawn = renderer_->draw(runtime_, screen_.pixel_width, screen_.pixel_height,
                                   only_changes ? Renderer::Redraw::WhenChanged : Renderer::Redraw::Always);
    times_.quality = governor_.level();
    times_.fragments_per_pixel = renderer_->stats().fragments_per_pixel;
    redraw_needed_ = false;
    // Must come before the swap, after which the back buffer's contents are undefined. The time to
    // write the file counts in draw_ms.
    if (screenshot_due && !write_screenshot(screen_.pixel_width, screen_.pixel_height)) return false;
    const auto drawn = FramePacer::Clock::now();
    times_.draw_ms = Ms(drawn - tick_end).count();
    // An undrawn frame has nothing new in the back buffer, so the window keeps showing the last
    // picture.
    if (times_.drawn) window_->swap();
    const auto swapped = FramePacer::Clock::now();
    times_.swap_ms = Ms(swapped - drawn).count();

    // Vertical sync already paces a display no faster than the target rate.
    const int fps = runtime_.application().target_frame_rate;
    const int refresh = window_->refresh_rate();
    // With vsync and a target of 60, a 60 Hz display paces the loop, while a 144 Hz one would run
    // too fast and leaves the pacing to the sleep. A refresh rate of 0 counts as unknown.
    const bool display_paces = window_->vsync() && refresh > 0 && refresh <= fps;
    if (times_.drawn) {
        still_frames_ = 0;
        std::this_thread::sleep_until(pacer_.next_start(swapped, display_paces ? 0 : fps));
    } else {
        wait_while_still(swapped, fps);
    }
    finish_frame_times(swapped, display_paces, fps);
    return true;
}

void FrontEnd::wait_while_still(FramePacer::Clock::time_point now, int fps) {
    // A quarter of a second of still frames at the frame rate first, so that something that
    // changes every few frames keeps its pace; then a poll ten times a second for timers.
    constexpr int kStillFramesBeforeWaiting = 15;
    constexpr int kStillPollMs = 100;
    // Still frames 1 to 14 are paced as usual; from the 15th on, each waits up to 100 ms. Only a
    // drawn frame resets the count, so input that changes nothing on screen does not bring the
    // pacing back.
    if (++still_frames_ < kStillFramesBeforeWaiting) {
        std::this_thread::sleep_until(pacer_.next_start(now, fps));
        return;
    }
    pacer_.next_start(now, 0);  // the pace starts afresh with the next drawn frame
    // Input wakes the loop at once; the event is handled first in the next frame.
    SDL_Event event;
    // The call takes the event off the queue, so it must be kept or it would be lost. On a timeout
    // the slot stays empty and the next frame runs anyway.
    if (SDL_WaitEventTimeout(&event, kStillPollMs) == 1) waking_event_ = event;
}

// Called after the wait, with frame_end taken right after the swap: the time since then is sleep,
// and the time from frame_start_ to it is what the governor judges. At a rate of 60 the budget is
// 1000 / 60, about 16.7 ms; a rate of 0 is skipped, as it would divide by zero.
void FrontEnd::finish_frame_times(FramePacer::Clock::time_point frame_end, bool display_paces, int fps) {
    using Ms = std::chrono::duration<double, std::milli>;
    times_.sleep_ms = Ms(FramePacer::Clock::now() - frame_end).count();
    // The budget is the display's period where it paces, else the target rate's.
    const int rate = display_paces ? window_->refresh_rate() : fps;
    // A still screen's frames are not drawn and tell nothing about the picture's cost.
    if (rate > 0 && options_.adaptive_quality && times_.drawn)
        governor_.add_frame(Ms(frame_end - frame_start_).count(), 1000.0 / rate, !display_paces);
    // shown_decisions_ starts at -1, so a count of 0 already differs on the first frame and the
    // starting level gets shown.
    if (governor_.decisions() != shown_decisions_) {  // words made only when a decision was made
        shown_decisions_ = governor_.decisions();
        show_quality();
    }
}

void FrontEnd::show_quality() {
    // Empty words drop their separator too, so the line then ends with the kind of GL.
    const std::string decision = governor_.describe_decision();
    const char* gl = governor_.gl() == GlKind::Software ? "software GL" : "hardware GL";
    engine::log::info("3D picture: {} ({}){}{}", QualityGovernor::name_of(governor_.level()), gl,
                      decision.empty() ? "" : ", ", decision);
    summary_.set_extra(fmt::format("{} {}{}{}", QualityGovernor::name_of(governor_.level()), gl,
                                   decision.empty() ? "" : " | ", decision));
}

bool FrontEnd::write_screenshot(int width, int height) {
    if (!write_png(options_.screenshot, read_framebuffer(width, height), error_)) return false;
    // Set only after the file is written; on failure error_ holds the reason and end_frame returns
    // false.
    screenshot_written_ = true;
    const DrawStats& stats = renderer_->stats();
    engine::log::info("screenshot {} ({}x{}) at {:.2f} s: {} draw calls for {} mesh renderers ({} culled)",
                      options_.screenshot.string(), width, height, runtime_.time().real_time, stats.draw_calls,
                      stats.visible_renderers, stats.culled_renderers);
    return true;
}

bool FrontEnd::finish() {
    if (stats_file_) {
        // No begin_frame follows to close this frame, so its length is taken here and it goes to
        // the file alone.
        if (frame_begun_) {  // the last frame, to the end of its sleep
            times_.frame_ms =
                std::chrono::duration<double, std::milli>(FramePacer::Clock::now() - frame_start_).count();
            stats_file_->write(times_);
        }
        std::string error;
        const bool closed = stats_file_->close(error);
        // Dropped even when closing failed, so a second call neither writes the last row again nor
        // closes twice.
        stats_file_.reset();
        if (!closed) {
            error_ = error;
            return false;
        }
    }
    // Reached only when the stats file, if there was one, closed well; its error is reported ahead
    // of a missing screenshot.
    if (options_.screenshot.empty() || screenshot_written_) return true;
    error_ = fmt::format("the run ended at {:.2f} s, before the screenshot due at {} s", runtime_.time().real_time,
                         options_.screenshot_at);
    return false;
}

}  // namespace render
