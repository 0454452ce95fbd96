#pragma once
// The game's window front end: the window, its renderer with the particle and canvas passes,
// the sprite atlas and the sound device, opened as the command line asks.
#include <memory>
#include <string>

#include "app/options.h"
#include "render/front_end.h"

namespace engine {
class Runtime;
}

namespace app {

// The stored setting that asks for OpenGL ES 3.0 ("1") as --gles does.
inline constexpr const char* kGlesSetting = "GLES";

// None, with the reason in `error`, when the window or its canvas renderer cannot start.
std::unique_ptr<render::FrontEnd> open_front_end(engine::Runtime& runtime, const Options& options, std::string& error);

}  // namespace app
