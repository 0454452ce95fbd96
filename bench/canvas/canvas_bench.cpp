// The canvas pass on a race HUD at 1280×720: score panel, sector bar, fuel gauge, booster dial
// with its radial fill and turning needle, timer, speed, stars, buttons and steering pads,
// about 45 images and 30 texts, with the score, timer, speed and fuel texts changing every
// frame as in a race. Reports the CPU time of the pass's own work (walking the canvas,
// shaping, batching) and of its whole submission with GL, its draws, and heap allocations per
// frame (operator new). Also the particle pass's CPU time for a frame of race effects. The
// GPU's work (Mesa's software rasteriser under Xvfb) is waited for outside the measurement.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "anim/particle_effect.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "render/canvas_pass.h"
#include "render/draw_list.h"
#include "render/front_end.h"
#include "render/particle_pass.h"
#include "tests/support/heap_counter.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/rect.h"
#include "ui/text.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

const Vec4 kPanel{0.1f, 0.14f, 0.22f, 0.85f};
// Both canvas benchmarks run this many frames before counting. Since advance() cycles the speed
// text through 60 values, 120 to 179, each of them has been shown once by then.
constexpr int kWarmUpFrames = 60;
const Vec4 kGold{1.0f, 0.8f, 0.2f, 1.0f};

// Builds the HUD in its constructor and changes it in advance(). The raw pointers refer to objects
// that live in the runtime held here, so they are good only as long as this struct is. Pointers
// are kept just for the parts advance() changes; the rest stays as built.
struct RaceHud {
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    engine::SceneObject* canvas = nullptr;
    ui::Text* score = nullptr;
    ui::Text* timer = nullptr;
    ui::Text* speed = nullptr;
    ui::Text* fuel = nullptr;
    ui::Image* gauge = nullptr;
    engine::Transform* needle = nullptr;
    int frame = 0;

    // The anchor serves as the pivot too, so the offset runs from a point of the parent to the
    // same point of the new rectangle. With anchor (1, 1) and offset (-20, -120), the top right
    // corner sits 20 left of and 120 below the parent's top right corner.
    engine::SceneObject& node(engine::SceneObject& parent, const char* name, Vec2 anchor, Vec2 offset, Vec2 size) {
        engine::SceneObject& object = runtime->create_object(name, &parent.transform());
        auto& rect = object.add<ui::Rect>();
        rect.set_anchor(anchor);
        rect.pivot = anchor;
        rect.size_delta = size;
        rect.set_anchored_position(offset);
        return object;
    }
    ui::Image& image(engine::SceneObject& object, Vec4 color) {
        auto& picture = object.add<ui::Image>();
        picture.color = color;
        return picture;
    }
    ui::Text& text(engine::SceneObject& object, const char* shown, int size) {
        auto& label = object.add<ui::Text>();
        label.text = shown;
        label.font_size = size;
        label.alignment = ui::TextAlign::MiddleCenter;
        label.outline = ui::TextOutline{};
        return label;
    }
    // A panel with a label and a value, as the score, fuel and sector panels are.
    ui::Text& panel(const char* name, Vec2 anchor, Vec2 offset, Vec2 size, const char* label, const char* value) {
        engine::SceneObject& p = node(*canvas, name, anchor, offset, size);
        image(p, kPanel);
        // Label and value share the panel's height without overlapping. In a panel 110 high the
        // label spans 80 to 104 from the bottom, and the value, 110 - 36 = 74 high, spans 6 to 80.
        // A new label height or margin needs the 36 changed with it.
        text(node(p, "Label", Vec2(0.0f, 1.0f), Vec2(10.0f, -6.0f), Vec2(size.x - 20.0f, 24.0f)), label, 20).color =
            kGold;
        return text(node(p, "Value", Vec2(0.0f, 0.0f), Vec2(10.0f, 6.0f), Vec2(size.x - 20.0f, size.y - 36.0f)), value,
                    36);
    }

    RaceHud() {
        runtime->create_object("Main Camera").add<engine::Camera>();
        canvas = &runtime->create_object("Canvas");
        canvas->add<ui::Canvas>();
        score = &panel("UI_Info", Vec2(0, 1), Vec2(20, -20), Vec2(330, 110), "SCORE", "0");
        panel("UI_Best", Vec2(0, 1), Vec2(20, -140), Vec2(330, 60), "BEST", "12840");
        fuel = &panel("UI_Fuel", Vec2(1, 1), Vec2(-20, -120), Vec2(320, 56), "FUEL", "30.0/30.0L");
        panel("UI_Sector", Vec2(0.5f, 1), Vec2(0, -20), Vec2(340, 70), "SECTOR 1", "0/1000");
        // The step of 58 leaves 8 between boxes 50 wide: they start at x = 20, 78, 136 and 194.
        for (int i = 0; i < 4; ++i) panel("UI_Item", Vec2(0, 1), Vec2(20 + 58.0f * i, -210), Vec2(50, 50), "", "T");

        engine::SceneObject& booster = node(*canvas, "Btn_Booster", Vec2(1, 0), Vec2(-30, 200), Vec2(190));
        image(booster, kPanel);
        gauge = &image(node(booster, "IMG_Booster_Gage", Vec2(0.5f), Vec2(0), Vec2(170)), Vec4(0.2f, 0.6f, 1.0f, 1.0f));
        gauge->fill_method = ui::FillMethod::Radial360;
        // The centred pivot makes the needle turn about its own middle when advance() sets its
        // angle.
        engine::SceneObject& needle_object = node(booster, "IMG_Accel_Needle", Vec2(0.5f), Vec2(0), Vec2(8, 78));
        image(needle_object, Vec4(1, 0, 0, 1));
        needle = &needle_object.transform();
        text(node(booster, "Label", Vec2(0.5f, 0), Vec2(0, 20), Vec2(150, 30)), "NITRO", 24);
        timer = &text(node(*canvas, "Text_Timer", Vec2(1, 1), Vec2(-40, -190), Vec2(220, 36)), "00:00.00", 30);
        speed = &text(node(*canvas, "Text_Speed", Vec2(1, 1), Vec2(-80, -290), Vec2(140, 40)), "0", 36);
        text(node(*canvas, "Label_Speed", Vec2(1, 1), Vec2(-20, -300), Vec2(70, 30)), "km/h", 18);
        for (int i = 0; i < 3; ++i)
            image(node(*canvas, "IMG_Star", Vec2(1, 1), Vec2(-160 + 50.0f * i, -240), Vec2(36)), kGold);
        for (const char* name : {"Btn_Pause", "Btn_Camera"}) {
            // name[4] is the first letter after "Btn_", here 'P' or 'C', and picks both the place
            // and the label. A button added to this list needs a letter of its own there, or it
            // lands on top of Btn_Camera.
            engine::SceneObject& b = node(*canvas, name, Vec2(1, 1), Vec2(name[4] == 'P' ? -20 : -110, -20), Vec2(80));
            image(b, kPanel);
            text(node(b, "Label", Vec2(0.5f), Vec2(0), Vec2(80)), name[4] == 'P' ? "II" : "CAM", 26);
        }
        for (const char* name : {"Btn_Left", "Btn_Right", "Btn_Brake", "Btn_Accel"}) {
            const bool left = name[4] == 'L' || name[4] == 'R';
            // Left and right pads are measured from the left edge, brake and accelerator from the
            // right. Btn_Left covers 30 to 180 and Btn_Right 200 to 350; Btn_Accel and Btn_Brake
            // mirror them, which is why their x is negative.
            const float x = name[4] == 'L' ? 30.0f : name[4] == 'R' ? 200.0f : name[4] == 'B' ? -200.0f : -30.0f;
            engine::SceneObject& b = node(*canvas, name, Vec2(left ? 0.0f : 1.0f, 0.0f), Vec2(x, 30), Vec2(150));
            image(b, Vec4(1, 1, 1, 0.35f));
            // Skipping four characters drops "Btn_", so the pad shows "Left", "Right", "Brake" or
            // "Accel".
            text(node(b, "Label", Vec2(0.5f), Vec2(0), Vec2(150)), name + 4, 40);
        }
        for (int i = 0; i < 8; ++i)  // floating overtake scores
            text(node(*canvas, "Text_Score", Vec2(0.5f), Vec2(-300 + 80.0f * i, 60), Vec2(120, 50)), "+120", 34);
        text(node(*canvas, "Text_Alarm", Vec2(0.5f, 0.75f), Vec2(0), Vec2(600, 60)), "PERFECT OVERTAKE", 36);
        text(node(*canvas, "Text_Tuto", Vec2(0.5f, 0.3f), Vec2(0), Vec2(700, 60)),
             "Drive through the items on the road!", 32);
        // Covers the whole 1280×720 area with alpha 0, and advance() leaves it that way.
        image(node(*canvas, "IMG_Screen_Effect_Red", Vec2(0.5f), Vec2(0), Vec2(1280, 720)), Vec4(1, 0, 0, 0));
    }

    // A race frame: the clock runs, the score and speed change, the gauge and needle move.
    void advance() {
        // Counts up first, so the first call shows frame 1. All values below follow from this
        // number alone, which gives every run the same sequence.
        ++frame;
        char buffer[32];
        // Takes 60 frames as a second: frame 61 gives "00:01.01" and frame 3600 gives "01:00.00".
        // The hundredths move by one or two each frame, so two frames in a row never show the same
        // time.
        std::snprintf(buffer, sizeof buffer, "%02d:%02d.%02d", frame / 3600 % 60, frame / 60 % 60,
                      frame % 60 * 100 / 60);
        timer->text.assign(buffer);
        std::snprintf(buffer, sizeof buffer, "%d", 1000 + frame * 7);
        score->text.assign(buffer);
        std::snprintf(buffer, sizeof buffer, "%d", 120 + frame % 60);
        speed->text.assign(buffer);
        // Falls by 0.1 a frame from 30.0 to 0.1, then starts again after 300 frames. Warm-up
        // reaches only 24.0, so lower values first appear in the measured frames.
        std::snprintf(buffer, sizeof buffer, "%.1f/30.0L", 30.0 - frame % 300 * 0.1);
        fuel->text.assign(buffer);
        gauge->set_fill_amount(static_cast<float>(frame % 100) / 100.0f);
        // Turns one degree a frame up to 179, then jumps back to 0.
        needle->set_local_euler(Vec3(0.0f, 0.0f, static_cast<float>(frame % 180)));
    }
};

// Averages the allocations since the caller's snapshot over the iterations: 1200 in 400 iterations
// gives 3. The snapshot has to be taken after warm-up, right before the loop, and this called
// right after it. Everything in the loop counts, advance() and untimed steps included.
void report_allocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs_per_frame"] =
        static_cast<double>(test_support::heap_allocations() - before) / static_cast<double>(state.iterations());
}

// Returns null when no window opens, having already marked the benchmark as skipped with the
// reason, so the caller must return at once. Callers declare the runtime before the result, so the
// front end is destroyed first.
std::unique_ptr<render::FrontEnd> open_window(engine::Runtime& runtime, benchmark::State& state) {
    std::string error;
    render::FrontEndOptions options;
    // With vsync on, a swap could wait for the display and stretch each run.
    options.window.vsync = false;
    auto front_end = render::FrontEnd::open(runtime, options, error);
    if (!front_end) state.SkipWithError(("no window: " + error).c_str());
    return front_end;
}

// Times advance() and build() together, without drawing anything. The window is opened because the
// pass is created for its GLSL target.
void BM_CanvasBuildOfRaceHud(benchmark::State& state) {
    engine::log::set_quiet(true);
    RaceHud hud;
    auto front_end = open_window(*hud.runtime, state);
    if (!front_end) return;
    std::string error;
    auto pass = render::CanvasPass::create(front_end->window().glsl_target(), error);
    // One second of race first: the glyphs of the digits are drawn, but the shaped-text cache
    // is far from full, as early in a race, so that every new timer text counts.
    for (int warm = 0; warm < kWarmUpFrames; ++warm) {
        hud.advance();
        pass->build(*hud.runtime);
    }
    const std::uint64_t before = test_support::heap_allocations();
    for (auto _ : state) {
        hud.advance();
        pass->build(*hud.runtime);
    }
    report_allocations(state, before);
    state.counters["images"] = pass->stats().images;
    state.counters["texts"] = pass->stats().texts;
    state.counters["glyph_quads"] = pass->stats().glyphs;
}
BENCHMARK(BM_CanvasBuildOfRaceHud)->Unit(benchmark::kMicrosecond);

// Times only pass.draw(), through a clock of its own; changing the texts, waiting for the GPU and
// swapping stay outside.
void BM_CanvasSubmitOfRaceHud(benchmark::State& state) {
    engine::log::set_quiet(true);
    RaceHud hud;
    auto front_end = open_window(*hud.runtime, state);
    if (!front_end) return;
    std::string error;
    auto owned = render::CanvasPass::create(front_end->window().glsl_target(), error);
    render::CanvasPass& pass = *owned;
    const render::ScreenSize size = front_end->window().size();
    // Stays unbuilt: the frame context needs a draw list, but this benchmark puts no 3D scene into
    // it.
    render::DrawList scene;
    // Whole frames, drawn and shown: the GL driver compiles its shaders for them on the first
    // draws, once, which is not the frame's own cost.
    for (int warm = 0; warm < kWarmUpFrames; ++warm) {
        hud.advance();
        render::FrameContext frame{*hud.runtime, scene, size.pixel_width, size.pixel_height};
        pass.draw(frame);
        // Blocks until the GL commands issued so far are complete, so that one frame's work
        // doesn't run on into the next frame's timed draw.
        glFinish();
        front_end->window().swap();
    }
    const std::uint64_t before = test_support::heap_allocations();
    int draw_calls = 0;
    for (auto _ : state) {
        hud.advance();
        render::FrameContext frame{*hud.runtime, scene, size.pixel_width, size.pixel_height};
        const auto start = std::chrono::steady_clock::now();
        pass.draw(frame);
        const auto end = std::chrono::steady_clock::now();
        // Required by UseManualTime() in the registration below: the library takes this value as
        // the iteration's time in place of its own clock.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // The context is made anew for each frame, so the count is copied out before it goes; the
        // last frame's value is reported.
        draw_calls = frame.draw_calls;
        glFinish();
        front_end->window().swap();
    }
    report_allocations(state, before);
    state.counters["draw_calls"] = draw_calls;
    state.counters["vertices"] = pass.stats().vertices;
    state.counters["width"] = size.pixel_width;
}
BENCHMARK(BM_CanvasSubmitOfRaceHud)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Times the runtime's tick and the particle pass's build together; nothing is drawn or swapped.
void BM_ParticlesOfRaceFrame(benchmark::State& state) {
    engine::log::set_quiet(true);
    engine::Runtime runtime;
    auto front_end = open_window(runtime, state);
    if (!front_end) return;
    engine::SceneObject& eye = runtime.create_object("Main Camera");
    eye.add<engine::Camera>();
    const char* names[] = {"Effect_Booster(Clone)", "Effect_Booster(Clone)", "Effect_Spark(Clone)",
                           "Effect_Booster_Get(Clone)", "Effect_Concentration(Clone)"};
    // Spreads the effects along x from -1 to 1 in steps of 0.5, all at z = 3.
    for (int i = 0; i < 5; ++i) {
        engine::SceneObject& object = runtime.create_object(names[i]);
        object.transform().set_position(Vec3(-1.0f + 0.5f * static_cast<float>(i), 0.5f, 3.0f));
        auto& effect = object.add<anim::ParticleEffect>();
        // The library decides how many iterations to run, so the effects must loop to keep going
        // to the end.
        effect.loop = true;
        effect.emission_rate = 100.0f;
        effect.play();
    }
    std::string error;
    auto pass = render::ParticlePass::create(front_end->window().glsl_target(), error);
    render::DrawList scene;
    // Built once, outside the measurement, and reused for every frame. That holds because nothing
    // here moves the camera; a moving one would need a rebuild in the loop.
    scene.build(runtime, 1280.0f / 720.0f);
    const std::uint64_t before = test_support::heap_allocations();
    for (auto _ : state) {
        runtime.tick(1.0f / 60.0f);
        pass->build(runtime, scene);
    }
    report_allocations(state, before);
    state.counters["particles"] = static_cast<double>(pass->particles());
}
BENCHMARK(BM_ParticlesOfRaceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
