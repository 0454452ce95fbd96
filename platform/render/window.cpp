/*
 * Opens an SDL window with an OpenGL 3.3 core or ES 3.0 context and reports its size, fullscreen
 * state and refresh rate. The order in open() matters: hints, video subsystem, context attributes,
 * window, context, swap interval, as the later steps depend on the earlier ones. A failure leaves
 * a message in error and returns null; once the subsystem is up, the destructor undoes whatever
 * part was reached.
 */
#include "render/window.h"

#include <epoxy/gl.h>

#include "engine/log.h"

namespace render {

namespace {

// SDL reads these attributes when it creates the window and its context, so they must be set
// before SDL_CreateWindow.
void request_context(GlslTarget target) {
    if (target == GlslTarget::Es300) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    // A touch is reported once, as a finger; the mouse is never made into a touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Alt-tabbing away from a fullscreen race pauses it; it need not also minimise the window.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // OpenGL ES comes through EGL, as on a phone, even where X11's own GLX could give it.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, options.target == GlslTarget::Es300 ? "1" : "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // Made only once SDL_InitSubSystem has succeeded, because the destructor's SDL_QuitSubSystem
    // must pair with it.
    std::unique_ptr<Window> w(new Window());
    w->target_ = options.target;
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    request_context(w->target_);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (w->window_) w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot open a window with OpenGL ") +
                (w->target_ == GlslTarget::Es300 ? "ES 3.0" : "3.3 core") + ": " + SDL_GetError();
        return nullptr;  // the destructor closes what was opened
    }
    // Holds what was obtained, not what was asked for: a refused swap interval leaves it false.
    w->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    // glGetString needs a current context, which SDL_GL_CreateContext has seen to.
    engine::log::info("window: {} on {}, vsync {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER)), w->vsync_ ? "on" : "off");
    return w;
}

Window::~Window() {
    // The context goes before the window it draws to, and the video subsystem last.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::toggle_fullscreen() { SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP); }

// The desktop flag contains the bit of SDL_WINDOW_FULLSCREEN, so either kind of fullscreen counts.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

ScreenSize Window::size() const {
    ScreenSize size;
    // Window units and pixels can differ on high-DPI displays, so both sizes are kept.
    SDL_GetWindowSize(window_, &size.window_width, &size.window_height);
    SDL_GL_GetDrawableSize(window_, &size.pixel_width, &size.pixel_height);
    return size;
}

int Window::refresh_rate() const {
    SDL_DisplayMode mode{};
    // 0 stands for an unknown rate; SDL also reports 0 itself when the rate is unspecified.
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    return mode.refresh_rate;
}

}  // namespace render
