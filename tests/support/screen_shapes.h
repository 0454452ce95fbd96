#pragma once
// The landscape screens a phone or tablet build meets, for tests that must hold in every one:
// set runtime.application().screen_width, screen_height and safe_area (or run the program
// with --screen WxH --safe-area L,T,R,B) and check the layout.
#include <array>

#include "engine/application.h"

namespace test_support {

struct Screen_Shape {
    const char* name;
    int width, height;
    engine::SafeArea safe;  // a notch, rounded corners or a gesture bar; none for {}
};

// clang-format off
inline constexpr std::array<Screen_Shape, 7> kLandscapeShapes{{
    {"16:9", 1920, 1080, {}},
    {"19.5:9", 2340, 1080, {}},
    {"20:9", 2400, 1080, {}},
    {"16:10", 2560, 1600, {}},
    {"4:3", 2048, 1536, {}},
    {"19.5:9 with a notch on the left and a gesture bar", 2340, 1080, {132, 0, 48, 40}},
    {"4:3 with rounded corners", 2048, 1536, {40, 40, 40, 40}},
}};
// clang-format on

}  // namespace test_support
