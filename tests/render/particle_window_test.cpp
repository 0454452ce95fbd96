// Particle effects drawn in a real window (Xvfb in the test run): every style of the race's
// effects, playing over a grey scene, shows where its effect is. Skipped without a display.
// DASH_KEEP_PARTICLE_SHOT=FILE keeps the screenshot for a person to look at.
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include "anim/particle_effect.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "render/front_end.h"
#include "render/particle_pass.h"

namespace {

using engine::Vec3;

constexpr float kGrey = 0.45f;

struct Effect {
    const char* name;
    Vec3 position;
    bool darkens;  // solid chunks darken the grey, glows and streaks lighten it
};

TEST(render_ParticleWindow, EveryEffectShowsWhereItPlays) {
    engine::log::set_quiet(true);
    const auto dir = std::filesystem::temp_directory_path() / ("render_particle_window_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::Runtime runtime;
    render::FrontEndOptions options;
    options.screenshot = dir / "particles.png";
    options.screenshot_at = 0.35;
    std::string reason;
    auto front_end = render::FrontEnd::open(runtime, options, reason);
    if (!front_end) GTEST_SKIP() << "no display: " << reason;
    std::string error;
    auto pass = render::ParticlePass::create(front_end->window().glsl_target(), error);
    ASSERT_TRUE(pass) << error;
    render::ParticlePass& particles = *pass;
    front_end->add_pass(std::move(pass));

    engine::SceneObject& eye = runtime.create_object("Main Camera");
    eye.set_tag("MainCamera");
    eye.transform().set_position({0.0f, 2.0f, -6.0f});
    eye.transform().look_at({0.0f, 1.0f, 4.0f});
    auto& camera = eye.add<engine::Camera>();
    camera.background = engine::Vec4(kGrey, kGrey, kGrey, 1.0f);

    const Effect effects[] = {
        {"Effect_Booster(Clone)", {-2.5f, 1.0f, 3.0f}, false},
        {"Effect_Spark(Clone)", {0.0f, 1.5f, 3.0f}, false},
        {"Effect_Booster_Get(Clone)", {2.5f, 1.0f, 3.0f}, false},
        {"Effect_Crash(Clone)", {0.0f, 0.5f, 6.0f}, true},
    };
    for (const Effect& e : effects) {
        engine::SceneObject& object = runtime.create_object(e.name);
        object.transform().set_position(e.position);
        auto& effect = object.add<anim::ParticleEffect>();
        effect.duration = 0.5f;
        effect.emission_rate = 100.0f;
        effect.loop = true;
        effect.play();
    }
    engine::SceneObject& lines = runtime.create_object("Effect_Concentration(Clone)", &eye.transform());
    auto& rush = lines.add<anim::ParticleEffect>();
    rush.loop = true;
    rush.emission_rate = 150.0f;
    rush.play();

    while (!front_end->screenshot_written() && runtime.time().real_time < 5.0) {
        runtime.tick(front_end->begin_frame());
        ASSERT_TRUE(front_end->end_frame()) << front_end->error();
    }
    ASSERT_TRUE(front_end->screenshot_written());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(particles.effects(), 5);
    EXPECT_GT(particles.particles(), 100u);
    EXPECT_EQ(front_end->renderer().stats().draw_calls, 2) << "one draw for glows, one for the rest";
    if (const char* keep = std::getenv("DASH_KEEP_PARTICLE_SHOT"))
        std::filesystem::copy_file(options.screenshot, keep, std::filesystem::copy_options::overwrite_existing);

    int width = 0, height = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(options.screenshot.c_str(), &width, &height, &channels, 1), stbi_image_free);
    ASSERT_TRUE(pixels);
    auto changed = [&](engine::Vec2 centre, bool darker) {
        int n = 0;
        for (int y = static_cast<int>(centre.y) - 40; y < static_cast<int>(centre.y) + 40; ++y)
            for (int x = static_cast<int>(centre.x) - 40; x < static_cast<int>(centre.x) + 40; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                const float v = pixels.get()[(height - 1 - y) * width + x] / 255.0f;
                n += darker ? v < kGrey - 0.1f : v > kGrey + 0.1f;
            }
        return n;
    };
    for (const Effect& e : effects) {
        SCOPED_TRACE(e.name);
        EXPECT_GT(changed(engine::Vec2(camera.world_to_screen(e.position)), e.darkens), 30);
    }
    // Speed lines rush past the edges of the view, not its middle. They are thin, and the test's
    // picture is drawn without multisampling, so a few of their pixels in the corners tell.
    int edge = 0;
    for (engine::Vec2 corner :
         {engine::Vec2(200, 150), engine::Vec2(1080, 150), engine::Vec2(200, 570), engine::Vec2(1080, 570)})
        edge += changed(corner, false);
    EXPECT_GT(edge, 10);
    front_end.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
