// The log formats a line only when something takes it.
#include <gtest/gtest.h>

#include <string>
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
