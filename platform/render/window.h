#pragma once
// The game's window with its GL context: OpenGL 3.3 core on desktops, OpenGL ES 3.0 on Android,
// resizable, vertical sync when the display offers it. Its framebuffer is not multisampled: the
// renderer multisamples the 3D picture in a framebuffer of its own when the GPU has room.
#include <memory>
#include <string>

#include <SDL.h>

#include "render/screen_size.h"
#include "render/shader_prelude.h"

namespace render {

struct WindowOptions {
    std::string title = "Dash Orbit";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    // The GL to ask for: the platform's own, or OpenGL ES 3.0 on a desktop that offers it
    // (to try the Android dialect here).
    GlslTarget target = native_glsl_target();
};

class Window {
public:
    // None, with SDL's reason in `error`, when there is no display or no suitable GL.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    void toggle_fullscreen();
    bool fullscreen() const;
    ScreenSize size() const;
    // Whether the buffer swap waits for the display, and the display's refresh rate (0 unknown).
    bool vsync() const { return vsync_; }
    int refresh_rate() const;
    GlslTarget glsl_target() const { return target_; }
    void swap() { SDL_GL_SwapWindow(window_); }

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GlslTarget target_ = GlslTarget::Desktop330;
    bool vsync_ = false;
};

}  // namespace render
