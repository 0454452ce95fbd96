#include "app/window_loop.h"

namespace app {

std::unique_ptr<render::FrontEnd> open_window(engine::Runtime& runtime, const Options& options, std::string& error) {
    render::FrontEndOptions front_end;
    front_end.screenshot = options.screenshot;
    front_end.screenshot_at = options.screenshot_at.value_or(0.0);
    return render::FrontEnd::open(runtime, front_end, error);
}

}  // namespace app
