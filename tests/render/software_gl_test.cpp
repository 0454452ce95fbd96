// Drawing threads for the software rasteriser: the number for a core count, set only when the
// user has not chosen one, and taken back out when the GL is not llvmpipe.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "render/software_gl.h"

namespace {

TEST(render_SoftwareGl, ThreadsGrowWithTheCoresUpToSix) {
    struct Case {
        int cores, threads;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 3}, Case{3, 4}, Case{4, 6}, Case{8, 6}, Case{15, 6}}) {
        SCOPED_TRACE(c.cores);
        EXPECT_EQ(render::software_gl_threads(c.cores), c.threads);
    }
    EXPECT_GE(render::usable_cores(), 1);
}

// Keeps LP_NUM_THREADS as the test found it.
class render_SoftwareGlThreads : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* v = std::getenv("LP_NUM_THREADS")) saved_ = v;
    }
    void TearDown() override {
        if (saved_)
            ::setenv("LP_NUM_THREADS", saved_->c_str(), 1);
        else
            ::unsetenv("LP_NUM_THREADS");
    }
    static std::optional<std::string> value() {
        const char* v = std::getenv("LP_NUM_THREADS");
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    std::optional<std::string> saved_;
};

TEST_F(render_SoftwareGlThreads, SetWhenUnsetAndTakenBackForAnotherGl) {
    ::unsetenv("LP_NUM_THREADS");
    const auto threads = render::SoftwareGlThreads::choose();
    EXPECT_EQ(value(), std::to_string(render::software_gl_threads(render::usable_cores())));
    EXPECT_NE(threads.settle("llvmpipe (LLVM 15.0.6, 256 bits)").find("drawing threads"), std::string::npos);
    EXPECT_TRUE(value());
    EXPECT_EQ(threads.settle("Mesa Intel(R) UHD Graphics 620"), "");
    EXPECT_FALSE(value()) << "a hardware GL keeps the environment as it was";
}

TEST_F(render_SoftwareGlThreads, TheUsersChoiceStands) {
    ::setenv("LP_NUM_THREADS", "11", 1);
    const auto threads = render::SoftwareGlThreads::choose();
    EXPECT_EQ(value(), "11");
    EXPECT_EQ(threads.settle("llvmpipe"), "llvmpipe with LP_NUM_THREADS=11 as set by the user");
    threads.settle("radeonsi");
    EXPECT_EQ(value(), "11");
}

}  // namespace
