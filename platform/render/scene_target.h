#pragma once
// Where the 3D picture is drawn when it is not drawn straight into the window: a framebuffer of
// its own, multisampled or at a lower resolution, copied into the window's (resolved and
// scaled up) before the canvas is drawn over it at the window's own resolution. Its buffers
// are made for the size and samples asked and let go when it is not used. Needs a current GL
// context for its whole life.
#include <epoxy/gl.h>

namespace render {

class SceneTarget {
public:
    SceneTarget() = default;
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;
    ~SceneTarget() { release(); }

    // Binds a framebuffer of width × height pixels with `samples` (0: none) for drawing;
    // false when this GL cannot make one (the caller then draws into the window).
    bool bind(int width, int height, int samples);
    // Copies the picture into the window's framebuffer of width × height and binds that.
    void present(int window_width, int window_height);
    // Lets the buffers go (the 3D picture goes straight into the window again).
    void release();

private:
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    int samples_ = -1;
    bool failed_ = false;
};

}  // namespace render
