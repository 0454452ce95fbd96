// The cost of laying a label out anew (a text that changed) and of finding it again (a text
// that did not), per language, with the installed Noto fonts.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/log.h"
#include "render/text_shaper.h"
#include "tests/support/heap_counter.h"

namespace {

struct Sample {
    const char* name;
    const char* text;
};
constexpr Sample kSamples[] = {
    {"latin", "Overtake close for points and combos"},
    {"arabic", "السرعة القصوى للسيارة 250 كم/س مع Dash Orbit"},
    {"thai", "ความเร็วสูงสุดของรถยนต์คันนี้"},
    {"japanese", "最高速度を上げると燃料が早く減ります。"},
    {"timer", "00:12.34"},
};

render::FontLibrary& fonts() {
    static render::FontLibrary library;
    return library;
}

// A label that fits on one line, one that must wrap into its box, one that must also shrink.
constexpr render::TextBox kBoxes[] = {{2000.0f, 200.0f}, {300.0f, 200.0f}, {200.0f, 50.0f}};

void BM_LayOutAnew(benchmark::State& state) {
    engine::log::set_quiet(true);
    const Sample& sample = kSamples[state.range(0)];
    const render::TextBox box = kBoxes[state.range(1)];
    render::TextShaper shaper(fonts());
    render::ShapedText out;
    shaper.shape_to_fit(sample.text, 40, box, out);  // warm storage
    for (auto _ : state) {
        shaper.shape_to_fit(sample.text, 40, box, out);
        benchmark::DoNotOptimize(out.glyphs.data());
    }
    state.SetLabel(std::string(sample.name) + (state.range(1) == 0   ? " one line"
                                               : state.range(1) == 1 ? " wrapped"
                                                                     : " shrunk"));
    state.counters["px"] = out.pixel_size;
    state.counters["lines"] = static_cast<double>(out.lines.size());
}
BENCHMARK(BM_LayOutAnew)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

void BM_FindUnchanged(benchmark::State& state) {
    engine::log::set_quiet(true);
    render::TextShaper shaper(fonts());
    render::ShapedTextCache cache(shaper);
    for (const Sample& s : kSamples) cache.get(s.text, 40, kBoxes[1]);
    const long before = static_cast<long>(test_support::heap_allocations());
    for (auto _ : state) {
        cache.next_frame();
        for (const Sample& s : kSamples) benchmark::DoNotOptimize(&cache.get(s.text, 40, kBoxes[1]));
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(static_cast<long>(test_support::heap_allocations()) - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_FindUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
