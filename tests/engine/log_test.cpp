// The log formats a line only when something takes it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"

namespace {

// Counts how often the log turns it into text.
struct Formatted {
    int* count;
};

}  // namespace

template <>
struct fmt::formatter<Formatted> : fmt::formatter<int> {
    auto format(const Formatted& f, fmt::format_context& ctx) const {
        return fmt::formatter<int>::format(++*f.count, ctx);
    }
};

namespace {

TEST(Log, ALineNobodyTakesIsNotFormattedAndACapturedOneIs) {
    int count = 0;
    engine::log::set_quiet(true);  // no stderr, no file, no capture
    engine::log::info("quiet {}", Formatted{&count});
    engine::log::warn("quiet {}", Formatted{&count});
    EXPECT_EQ(count, 0);

    std::vector<std::string> lines;
    engine::log::set_capture(&lines);
    engine::log::error("captured {}", Formatted{&count});
    engine::log::set_capture(nullptr);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"captured 1"}));
}

}  // namespace

namespace {

// Worker threads write the same log as the main thread; a capture that grows under one writer
// must never be appended to by another at the same time (a lost or torn line, or a write into
// freed memory under the sanitizers).
TEST(Log, LinesFromManyThreadsAllArriveWhole) {
    constexpr int THREADS = 4;
    constexpr int LINES = 2000;
    std::vector<std::string> lines;
    engine::log::set_quiet(true);
    engine::log::set_capture(&lines);
    std::vector<std::thread> writers;
    for (int t = 0; t < THREADS; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < LINES; ++i) engine::log::info("writer {} line {}", t, i);
        });
    size_t seen_meanwhile = 0;
    while (seen_meanwhile < static_cast<size_t>(THREADS * LINES) / 2) seen_meanwhile = engine::log::captured().size();
    for (std::thread& writer : writers) writer.join();
    engine::log::set_capture(nullptr);

    ASSERT_EQ(lines.size(), static_cast<size_t>(THREADS * LINES));
    std::vector<int> next(THREADS, 0);
    for (const std::string& line : lines) {
        int t = -1, i = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "writer %d line %d", &t, &i), 2) << line;
        ASSERT_TRUE(t >= 0 && t < THREADS) << line;
        EXPECT_EQ(i, next[t]++) << "each writer's lines arrive in its order";
    }
}

}  // namespace

namespace {

TEST(Log, AMutedThreadWritesNothingWhileTheOthersDo) {
    std::vector<std::string> lines;
    engine::log::set_capture(&lines);
    std::thread muted([] {
        const engine::log::Muted_On_This_Thread quiet;
        engine::log::info("from the muted thread");
        engine::log::write(engine::log::Level::Warning, "written directly");
    });
    muted.join();
    engine::log::info("from the main thread");
    {
        const engine::log::Muted_On_This_Thread quiet;
        engine::log::info("muted here too");
    }
    engine::log::info("heard again");
    engine::log::set_capture(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"from the main thread", "heard again"}));
}

}  // namespace
