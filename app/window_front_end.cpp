#include "app/window_front_end.h"

#include "audio/audio_system.h"
#include "audio_openal/sound_output.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/stored_settings.h"
#include "render/atlas_pages.h"
#include "render/canvas_pass.h"
#include "render/particle_pass.h"

namespace app {

namespace {

// Chinese characters in texts without kana or hangul take the forms of the device's language.
render::FontFace han_face(const std::string& system_language) {
    if (system_language == "ChineseTraditional") return render::FontFace::TraditionalChinese;
    if (system_language == "Japanese") return render::FontFace::Japanese;
    if (system_language == "Korean") return render::FontFace::Korean;
    return render::FontFace::SimplifiedChinese;
}

}  // namespace

std::unique_ptr<render::FrontEnd> open_front_end(engine::Runtime& runtime, const Options& options, std::string& error) {
    // The sprite atlas decodes on worker threads while the window and its GL open.
    std::shared_ptr<render::AtlasPages> atlas = render::AtlasPages::start(runtime.resources());
    render::FrontEndOptions front_end;
    front_end.screenshot = options.screenshot;
    front_end.screenshot_at = options.screenshot_at.value_or(0.0);
    front_end.frame_stats = options.frame_stats;
    front_end.adaptive_quality = true;
    front_end.redraw_on_change = true;
    if (options.screen) {
        front_end.window.width = options.screen->width;
        front_end.window.height = options.screen->height;
    }
    if (options.gles || runtime.settings().get_int(kGlesSetting) == 1)
        front_end.window.target = render::GlslTarget::Es300;
    std::unique_ptr<render::FrontEnd> window = render::FrontEnd::open(runtime, front_end, error);
    if (!window) return nullptr;

    const render::GlslTarget target = window->window().glsl_target();
    std::string pass_error;
    // A race plays without particles, not without its HUD.
    if (auto particles = render::ParticlePass::create(target, pass_error))
        window->add_pass(std::move(particles));
    else
        engine::log::error("particle effects are not drawn: {}", pass_error);
    auto canvas = render::CanvasPass::create(target, pass_error);
    if (!canvas) {
        error = "the canvas renderer does not start: " + pass_error;
        return nullptr;
    }
    canvas->shaper().set_han_face(han_face(runtime.application().system_language));
    canvas->use_atlas(std::move(atlas));
    window->add_pass(std::move(canvas));

    // Sound comes with the window; headless runs keep the silent backend.
    runtime.service<audio::AudioSystem>().set_backend(audio_openal::open_sound_output());
    return window;
}

}  // namespace app
