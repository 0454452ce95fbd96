#pragma once
// Chooses how much the 3D picture may cost from how long frames take, for GPUs too slow for
// the best picture. Steps, dearest first:
//
//   0  4× multisampled, at the window's resolution
//   1  no multisampling
//   2  the 3D picture at 3/4 of the window's resolution, scaled up (the canvas stays sharp)
//   3  the 3D picture at 1/2 of it
//
// It starts at level 1. When the median frame of the last half second overruns the frame's
// budget it steps down one level; when the frames of the last three seconds use well under the
// budget it steps back up, but a level that overran again soon after being raised to is tried
// again only after twice as long each time. A display that paces by vertical sync shows no room (its frames wait for
// the display), so there the governor only steps down. Pure: it is told each frame's times.
#include <array>
#include <cstddef>

namespace render {

struct RenderQuality {
    int samples = 4;     // multisampling of the 3D picture (0: none)
    float scale = 1.0f;  // of the 3D picture's resolution to the window's
};

class QualityGovernor {
public:
    static constexpr int kLevels = 4;
    static constexpr int kCheapest = kLevels - 1;

    // Without a level given it starts without multisampling and earns it once frames show room,
    // so that a slow GPU never pays for the dearest picture at all.
    explicit QualityGovernor(int start_level = 1);

    static RenderQuality quality_of(int level);
    int level() const { return level_; }
    RenderQuality quality() const { return quality_of(level_); }

    // One frame: the time it worked (its whole time less the pacer's sleep) against the time a
    // frame may take. Frames of a stall (over a quarter of a second) tell nothing and are skipped.
    void add_frame(double busy_ms, double budget_ms);
    // Holds the cheapest level from now on (the player asked for low quality), or lets the
    // governor choose again from the level it is at.
    void set_cheapest_only(bool cheapest_only);
    bool cheapest_only() const { return cheapest_only_; }

private:
    static constexpr std::size_t kShortFrames = 30;  // half a second at 60 fps: overruns
    static constexpr std::size_t kLongFrames = 180;  // three seconds: room to step up
    static constexpr double kOverrun = 1.02;         // median frame over the budget by 2 %
    static constexpr double kRoom = 0.6;             // every frame's mean under 60 % of it
    static constexpr double kStallMs = 250.0;
    static constexpr long kFirstRetryFrames = 600;  // ten seconds before a failed level is retried

    void step(int to);
    double short_median() const;

    int level_;
    bool cheapest_only_ = false;
    std::array<double, kShortFrames> recent_{};
    std::size_t recent_count_ = 0;
    double long_sum_ = 0.0;
    std::size_t long_count_ = 0;
    long frame_ = 0;
    // Per level: the frame it may be raised to again, and the wait after its next overrun.
    std::array<long, kLevels> retry_at_{};
    std::array<long, kLevels> retry_wait_{};
    long raised_at_ = -1;  // the frame of the last step up (an overrun soon after blames it)
};

}  // namespace render
