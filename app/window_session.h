#pragma once
// The window seen from the frame loop: the program loads it (the window front end, its GL
// renderer and sound device, and their libraries) only when it runs with a window, so that a
// headless run loads none of those libraries.
//
//     while (...) { runtime.tick(window->begin_frame()); if (!window->end_frame()) ...; }
#include <memory>
#include <string>

#include "app/options.h"

namespace engine {
class Runtime;
}

namespace app {

class WindowSession {
public:
    virtual ~WindowSession() = default;
    // Real seconds since the previous frame, for runtime.tick().
    virtual float begin_frame() = 0;
    // False, with the reason in error(), when the frame could not be shown or saved.
    virtual bool end_frame() = 0;
    // At the end of the run: false when something asked for (a screenshot, frame times) failed.
    virtual bool finish() = 0;
    virtual const std::string& error() const = 0;
};

// Opens the game's window for this runtime with the command line's requests; none, with the
// reason in `error`, when the window module or a window cannot be had.
std::unique_ptr<WindowSession> open_window(engine::Runtime& runtime, const Options& options, std::string& error);

// The window module's entry point (a plain function, found by name).
using OpenWindowFunction = WindowSession* (*)(engine::Runtime& runtime, const Options& options, std::string& error);
inline constexpr const char* kOpenWindowSymbol = "dashorbit_open_window";
inline constexpr const char* kWindowModule = "libdashorbit_window.so";

}  // namespace app
