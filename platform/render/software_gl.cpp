/*
 * Sizes the software rasteriser's thread pool through LP_NUM_THREADS before the GL exists; once
 * the renderer's name is known, settle() uses what choose() recorded to word a log line or take
 * the variable back out.
 */
#include "render/software_gl.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include <fmt/format.h>

namespace render {

namespace {
constexpr const char* kThreadsVariable = "LP_NUM_THREADS";
constexpr int kMaxThreads = 6;
}  // namespace

int software_gl_threads(int usable_cores) {
    const int cores = std::max(1, usable_cores);
    // The half rounds down: 1 core gives 1 thread, 2 give 3, 3 give 4, and from 4 cores on the
    // result is 6.
    return std::min(kMaxThreads, cores + cores / 2);
}

int usable_cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

SoftwareGlThreads SoftwareGlThreads::choose() {
    SoftwareGlThreads chosen;
    // An empty value counts as unset and is overwritten below.
    if (const char* user = std::getenv(kThreadsVariable); user && *user) {
        chosen.user_value_ = user;
        return chosen;
    }
    chosen.cores_ = usable_cores();
    chosen.threads_ = software_gl_threads(chosen.cores_);
    chosen.set_ = ::setenv(kThreadsVariable, std::to_string(chosen.threads_).c_str(), 1) == 0;
    return chosen;
}

std::string SoftwareGlThreads::settle(const std::string& gl_renderer) const {
    if (gl_renderer.find("llvmpipe") == std::string::npos) {
        // set_ stays false when the user's value was found, so that value is not removed here.
        if (set_) ::unsetenv(kThreadsVariable);
        return {};
    }
    if (!user_value_.empty())
        return fmt::format("llvmpipe with {}={} as set by the user", kThreadsVariable, user_value_);
    if (!set_) return "llvmpipe with its own number of drawing threads";
    return fmt::format("llvmpipe with {} drawing threads (chosen for {} usable cores; {} overrides)", threads_, cores_,
                       kThreadsVariable);
}

}  // namespace render
