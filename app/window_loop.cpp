// The window module: the window front end behind the frame loop's WindowSession. Loaded by
// the program only when it runs with a window.
#include <memory>
#include <string>

#include "app/window_front_end.h"
#include "app/window_session.h"
#include "render/front_end.h"

namespace app {

namespace {

class FrontEndSession final : public WindowSession {
public:
    explicit FrontEndSession(std::unique_ptr<render::FrontEnd> front_end) : front_end_(std::move(front_end)) {}
    float begin_frame() override { return front_end_->begin_frame(); }
    bool end_frame() override { return front_end_->end_frame(); }
    bool finish() override { return front_end_->finish(); }
    const std::string& error() const override { return front_end_->error(); }

private:
    std::unique_ptr<render::FrontEnd> front_end_;
};

}  // namespace
}  // namespace app

extern "C" __attribute__((visibility("default"))) app::WindowSession* dashorbit_open_window(engine::Runtime& runtime,
                                                                                            const app::Options& options,
                                                                                            std::string& error) {
    // Checked against the loader's expectations at compile time.
    [[maybe_unused]] constexpr app::OpenWindowFunction kEntry = &dashorbit_open_window;
    std::unique_ptr<render::FrontEnd> front_end = app::open_front_end(runtime, options, error);
    return front_end ? new app::FrontEndSession(std::move(front_end)) : nullptr;
}
