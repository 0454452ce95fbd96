// Render submission of a race-sized frame at 1280×720: about 330 mesh renderers (road blocks
// with lane marks and guard rails, roadside palms and buildings, 30 traffic cars and the
// player's car of body, windows, paint and wheels, glowing items). Reports the CPU time of the
// frame's draw list alone and of the whole submission with GL, the draw calls per frame, and
// heap allocations per frame (operator new) once the scene is steady. Time per frame is real
// time around the submission only: the GPU's work (Mesa's software rasteriser under Xvfb) is
// waited for outside the measurement; BM_DrawRaceFrame measures it too, with face culling and the
// front-to-back order on and off, and counts fragments per pixel. The whole program's figures
// (race frame times, the idle title's CPU) come from window_figures.py beside this file.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "render/draw_list.h"
#include "render/front_end.h"
#include "test_shapes.h"
#include "tests/support/heap_counter.h"

namespace {

using engine::Vec3;
using engine::Vec4;
using MeshPtr = std::shared_ptr<const engine::Mesh>;
using MaterialPtr = std::shared_ptr<const engine::Material>;

// Owns a runtime filled with a fixed scene, so both benchmarks measure the same content. The
// constructor builds everything once, and after that only advance() changes it. The pointers in
// traffic belong to objects of the runtime and are usable only while it lives.
struct RaceScene {
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    std::vector<engine::Transform*> traffic;

    // Creates one object with a mesh renderer. Position and scale are local to the parent; with a
    // null parent, as for buildings and items, they are used as scene coordinates. Materials are a
    // list because a mesh can take more than one, as the car bodies do.
    engine::SceneObject& part(const char* name, engine::Transform* parent, Vec3 position, Vec3 scale, MeshPtr mesh,
                              std::vector<MaterialPtr> materials, bool shadow = true) {
        engine::SceneObject& object = runtime->create_object(name, parent);
        object.transform().set_local_position(position);
        object.transform().set_local_scale(scale);
        auto& renderer = object.add<engine::MeshRenderer>();
        renderer.mesh = std::move(mesh);
        renderer.materials = std::move(materials);
        renderer.casts_shadow = shadow;
        return object;
    }

    RaceScene() {
        using render_test::make_box;
        using render_test::make_material;
        engine::Runtime& r = *runtime;
        engine::SceneObject& eye = r.create_object("Main Camera");
        eye.set_tag("MainCamera");
        // The eye shares x = -1.23 with the player's car and sits 6.5 behind it, looking slightly
        // down the road towards +z.
        eye.transform().set_position({-1.23f, 3.2f, -6.5f});
        eye.transform().look_at({-1.23f, 1.0f, 5.0f});
        eye.add<engine::Camera>().field_of_view = 70.0f;
        r.create_object("Sun").add<engine::Light>();

        auto asphalt = make_material("Road/Asphalt", {0.3f, 0.3f, 0.32f, 1});
        auto paint_line = make_material("Road/Line", {0.95f, 0.95f, 0.9f, 1});
        auto rail = make_material("Road/Rail", {0.7f, 0.72f, 0.75f, 1});
        auto trunk = make_material("Scenery/Trunk", {0.45f, 0.3f, 0.15f, 1});
        auto leaves = make_material("Scenery/Leaves", {0.2f, 0.6f, 0.2f, 1});
        auto wall = make_material("Scenery/Wall", {0.8f, 0.75f, 0.65f, 1});
        MeshPtr road = render_test::make_plane(12.0f, 20.0f, "RoadBlock"), box = make_box("Box");
        for (int block = 0; block < 12; ++block) {
            engine::SceneObject& root = r.create_object("Road_Block");
            // The step of 20 matches the plane's second size, so the twelve blocks follow one
            // another from z = 0 to z = 220.
            root.transform().set_position({0, 0, block * 20.0f});
            engine::Transform* t = &root.transform();
            part("Asphalt", t, {0, 0, 0}, Vec3(1), road, {asphalt}, false);
            part("Rail_L", t, {-6.2f, 0.4f, 0}, {0.2f, 0.8f, 20}, box, {rail}, false);
            part("Rail_R", t, {6.2f, 0.4f, 0}, {0.2f, 0.8f, 20}, box, {rail}, false);
            for (float x : {-2.4f, 0.0f, 2.4f})
                part("Line", t, {x, 0.01f, 0}, {0.15f, 0.02f, 6}, box, {paint_line}, false);
        }
        for (int i = 0; i < 20; ++i) {
            // Even i goes to the left and odd i to the right. The building takes twice that
            // distance, so x = ±9 for the palm gives ±18 for the building.
            const float side = i % 2 ? 9.0f : -9.0f;
            engine::SceneObject& palm = r.create_object("Palm");
            palm.transform().set_position({side, 0, i * 12.0f});
            part("Trunk", &palm.transform(), {0, 2, 0}, {0.3f, 4, 0.3f}, box, {trunk});
            part("Leaves", &palm.transform(), {0, 4.2f, 0}, {2.5f, 0.6f, 2.5f}, box, {leaves});
            part("Building", nullptr, {side * 2.0f, 4, i * 12.0f + 6}, {6, 8, 6}, box, {wall}, false);
        }

        // Six car models with five paints, four wheels each; the player's car is one more.
        std::vector<MeshPtr> bodies, wheels;
        std::vector<MaterialPtr> paints;
        for (int m = 0; m < 6; ++m) {
            // Each model gets a mesh of its own, so cars share body and wheel meshes only when
            // their c % 6 is equal.
            bodies.push_back(render_test::make_box_row(2));  // body and windows
            wheels.push_back(make_box("Wheel" + std::to_string(m)));
        }
        for (int p = 0; p < 5; ++p)
            paints.push_back(make_material("Car/Paint" + std::to_string(p), {0.2f * p, 0.3f, 0.8f, 1}));
        auto glass = make_material("Car/Glass", {0.1f, 0.12f, 0.15f, 1});
        auto tyre = make_material("Car/Tyre", {0.05f, 0.05f, 0.05f, 1});
        auto chrome = make_material("Car/Body", {0.6f, 0.6f, 0.62f, 1});
        const float lanes[] = {-3.55f, -1.26f, 1.26f, 3.55f};
        // Index 0 is the player. Model is c % 6 and paint is c % 5, so cars 0 to 29 all differ in
        // the pair, and car 30 repeats car 0.
        for (int c = 0; c < 31; ++c) {
            engine::SceneObject& car = r.create_object(c == 0 ? "Player" : "Traffic");
            // Traffic starts 7 apart in z: car 1 stands at z = 15 in lane -1.26, car 30 at z = 218
            // in lane 1.26.
            car.transform().set_position({c == 0 ? -1.23f : lanes[c % 4], 0, c == 0 ? 0.0f : 8.0f + c * 7.0f});
            engine::Transform* t = &car.transform();
            const int model = c % 6;
            part("Body", t, {-0.5f, 0.7f, 0}, {1.8f, 0.8f, 4.2f}, bodies[model], {chrome, glass});
            part("Paint", t, {0, 0.75f, 0}, {1.85f, 0.5f, 4.0f}, bodies[model], {paints[c % 5]});
            // The first element names std::pair so that the list's element type can be deduced;
            // the bare braces after it have no type of their own.
            for (auto [x, z] : {std::pair{-0.9f, 1.4f}, {0.9f, 1.4f}, {-0.9f, -1.4f}, {0.9f, -1.4f}})
                part("Wheel", t, {x, 0.35f, z}, {0.3f, 0.7f, 0.7f}, wheels[model], {tyre});
            // The player stays out of the list and so stands still in front of the fixed camera.
            if (c > 0) traffic.push_back(t);
        }
        auto glow = std::make_shared<engine::Material>();
        glow->name = "Item/Glow";
        glow->emission = {0.2f, 0.9f, 1.0f, 1};
        for (int i = 0; i < 10; ++i)
            part("Item", nullptr, {lanes[i % 4], 1.0f, 15.0f + i * 20.0f}, Vec3(0.8f), box, {glow});
    }

    // Traffic moves every frame, as in a race, so every matrix is new; a car that drives off
    // the far end comes back at the near end, as the game recycles its pool.
    void advance() {
        for (engine::Transform* car : traffic) {
            car->translate({0, 0, 0.3f});
            // Moving by a fixed distance keeps the overshoot. Car 30 starts at 218, reaches 225.2
            // after 24 frames and goes to 8.2, which is 14 behind car 1, then at 22.2.
            if (car->position().z > 225.0f) car->translate({0, 0, -217.0f});
        }
    }
    // Counts the objects that carry a mesh renderer, leaving out camera, sun and the empty roots.
    // The constructor makes 72 for the road, 60 for the roadside, 186 for the cars and 10 items,
    // 328 in all.
    std::size_t renderers() const {
        std::size_t n = 0;
        for (const auto& object : runtime->objects()) n += object->get<engine::MeshRenderer>() ? 1 : 0;
        return n;
    }
};

// Call this after the timed loop, with a count taken just before it. The result is an average over
// all iterations, so a single late allocation shows as a small fraction.
void report_allocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs_per_frame"] =
        static_cast<double>(test_support::heap_allocations() - before) / static_cast<double>(state.iterations());
}

// Needs no window or GL context. The library's own timer runs here, so moving the traffic is part
// of the reported time.
void BM_DrawListOfRaceFrame(benchmark::State& state) {
    engine::log::set_quiet(true);
    RaceScene scene;
    render::DrawList list;
    // The same list is reused for every frame, so storage it gains in these builds is not counted
    // as allocations per frame.
    for (int warm = 0; warm < 3; ++warm) list.build(*scene.runtime, 1280.0f / 720.0f);
    const std::uint64_t before = test_support::heap_allocations();
    for (auto _ : state) {
        scene.advance();
        list.build(*scene.runtime, 1280.0f / 720.0f);
        // Makes the result count as used, so the compiler cannot drop the work behind it.
        benchmark::DoNotOptimize(list.instances().data());
    }
    report_allocations(state, before);
    state.counters["renderers"] = static_cast<double>(scene.renderers());
    state.counters["batches"] = static_cast<double>(list.opaque().size() + list.transparent().size());
}
BENCHMARK(BM_DrawListOfRaceFrame)->Unit(benchmark::kMicrosecond);

// The front end is declared after the scene and therefore destroyed before the runtime it was
// opened on.
void BM_SubmitRaceFrame(benchmark::State& state) {
    engine::log::set_quiet(true);
    RaceScene scene;
    std::string error;
    render::FrontEndOptions options;
    // With vsync on, swap() could hold each iteration until the display refreshes and stretch the
    // run.
    options.window.vsync = false;
    auto front_end = render::FrontEnd::open(*scene.runtime, options, error);
    // Without a window the benchmark is reported as an error and must return before entering the
    // loop.
    if (!front_end) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    render::Renderer& renderer = front_end->renderer();
    const render::ScreenSize size = front_end->window().size();
    for (int warm = 0; warm < 3; ++warm) {
        renderer.draw(*scene.runtime, size.pixel_width, size.pixel_height);
        front_end->window().swap();
    }
    const std::uint64_t before = test_support::heap_allocations();
    for (auto _ : state) {
        scene.advance();
        const auto start = std::chrono::steady_clock::now();
        renderer.draw(*scene.runtime, size.pixel_width, size.pixel_height);
        const auto end = std::chrono::steady_clock::now();
        // Only draw() lies between the two clock readings. The allocation count still spans the
        // whole loop body, including advance() and swap().
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Draining the GL queue here keeps one frame's backlog from slowing the next timed draw().
        glFinish();
        front_end->window().swap();
    }
    report_allocations(state, before);
    const render::DrawStats& stats = renderer.stats();
    // These figures are not divided by the iterations, unlike the allocations.
    state.counters["draw_calls"] = stats.draw_calls;
    state.counters["instances"] = stats.instances;
    state.counters["renderers"] = static_cast<double>(scene.renderers());
    state.counters["width"] = size.pixel_width;
    state.counters["height"] = size.pixel_height;
}
// UseManualTime makes the library use the times given to SetIterationTime, also when it chooses
// how many iterations to run.
BENCHMARK(BM_SubmitRaceFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole frame with the GPU's work (glFinish), with the draw list's savings on or off:
// arguments (cull closed meshes, opaque front to back); (0, 0) draws as the renderer did before
// either, two-sided and grouped by material. Reports the 3D picture's fragments per pixel that
// passed the depth test.
void BM_DrawRaceFrame(benchmark::State& state) {
    engine::log::set_quiet(true);
    RaceScene scene;
    std::string error;
    render::FrontEndOptions options;
    options.window.vsync = false;
    auto front_end = render::FrontEnd::open(*scene.runtime, options, error);
    if (!front_end) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    render::Renderer& renderer = front_end->renderer();
    renderer.set_draw_options({.cull_closed_meshes = state.range(0) != 0, .front_to_back = state.range(1) != 0});
    renderer.count_fragments(true);
    const render::ScreenSize size = front_end->window().size();
    for (int warm = 0; warm < 3; ++warm) {
        renderer.draw(*scene.runtime, size.pixel_width, size.pixel_height);
        front_end->window().swap();
    }
    for (auto _ : state) {
        scene.advance();
        const auto start = std::chrono::steady_clock::now();
        renderer.draw(*scene.runtime, size.pixel_width, size.pixel_height);
        glFinish();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        front_end->window().swap();
    }
    state.counters["fragments_per_pixel"] = renderer.stats().fragments_per_pixel;
    state.counters["draw_calls"] = renderer.stats().draw_calls;
}
BENCHMARK(BM_DrawRaceFrame)
    ->ArgNames({"cull", "front_to_back"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
