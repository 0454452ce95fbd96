#pragma once

namespace render {

// A window's size in SDL's window coordinates (the mouse's) and in framebuffer pixels; they
// differ on high-density displays.
struct ScreenSize {
    int window_width = 1;
    int window_height = 1;
    int pixel_width = 1;
    int pixel_height = 1;
};

}  // namespace render
