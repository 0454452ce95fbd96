#pragma once
// The window front end of the program: used when --headless is not given.
#include <memory>
#include <string>

#include "app/options.h"
#include "render/front_end.h"

namespace engine {
class Runtime;
}

namespace app {

// Opens the game's window for this runtime with the command line's screenshot request; none,
// with the reason in `error`, when no window can be had.
std::unique_ptr<render::FrontEnd> open_window(engine::Runtime& runtime, const Options& options, std::string& error);

}  // namespace app
