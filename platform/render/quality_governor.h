#pragma once
// Chooses how much the 3D picture may cost by measuring what each choice does to the frames.
// Levels, dearest first:
//
//   0  4× multisampled, at the window's resolution
//   1  no multisampling, at the window's resolution, straight into the window (the start)
//   2  the 3D picture at 3/4 of the window's resolution, scaled up (the canvas stays sharp)
//   3  the 3D picture at 1/2 of it
//
// Every decision is a trial. When the median frame of half a second overruns the budget it
// tries the next cheaper level and keeps it only when the median there is clearly lower;
// otherwise it goes back (a software rasteriser does the same vertex work at any resolution, so
// a smaller picture may save nothing). When frames of a second and a half use well under the
// budget it tries the next dearer level and keeps it only when frames still fit. A level whose
// trial failed is tried again only after a wait that doubles each time. On a software GL
// multisampling is never tried: it is there the dearest thing the picture can do. A display
// that paces by vertical sync shows no room (its frames wait for the display), so the front end
// lets it only step down. Frames that were not drawn (a still screen) are not given to it, so a
// still screen holds its level. Pure: it is told each frame's times.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace render {

struct RenderQuality {
    int samples = 4;     // multisampling of the 3D picture (0: none)
    float scale = 1.0f;  // of the 3D picture's resolution to the window's
};

enum class GlKind { Hardware, Software };

// A software rasteriser (Mesa's llvmpipe or softpipe, SwiftShader, ...) from GL_RENDERER.
GlKind gl_kind_of(std::string_view gl_renderer);

// What the governor last did, for the frame-time display and the log.
struct QualityDecision {
    enum class Kind { None, Trying, Kept, Undone, HeldCheapest };
    Kind kind = Kind::None;
    int from = 0;
    int to = 0;
    double before_ms = 0.0;  // median busy frame at `from`
    double after_ms = 0.0;   // median busy frame at `to` (Kept, Undone)
};

class QualityGovernor {
public:
    static constexpr int kLevels = 4;
    static constexpr int kCheapest = kLevels - 1;
    static constexpr int kFullResolution = 1;

    explicit QualityGovernor(GlKind gl = GlKind::Hardware, int start_level = kFullResolution);

    static RenderQuality quality_of(int level);
    // "3D 75%", "3D 100% 4x"
    static std::string name_of(int level);
    int level() const { return level_; }
    RenderQuality quality() const { return quality_of(level_); }
    GlKind gl() const { return gl_; }
    // The dearest level it may use: multisampling only on a hardware GL.
    int dearest() const { return gl_ == GlKind::Software ? kFullResolution : 0; }

    // One drawn frame: the time it worked (its whole time less the pacer's sleep) against the
    // time a frame may take. `may_climb` false: frames cannot show room (vertical sync waits are
    // in them), so it only steps down. Frames of a stall (over a quarter of a second) are skipped.
    void add_frame(double busy_ms, double budget_ms, bool may_climb = true);
    // Holds the cheapest level from now on (the player asked for low quality), or lets the
    // governor choose again from the level it is at.
    void set_cheapest_only(bool cheapest_only);
    bool cheapest_only() const { return cheapest_only_; }

    const QualityDecision& decision() const { return decision_; }
    // Counts decisions, so that a display can redo its words only when one was made.
    long decisions() const { return decisions_; }
    // The decision in a few words: "kept 75%: 21.0 -> 15.2 ms".
    std::string describe_decision() const;

private:
    static constexpr std::size_t kWindow = 30;  // frames of one median: half a second at 60 fps
    static constexpr int kSettleFrames = 10;    // frames after a change that are not measured
    static constexpr int kRoomWindows = 3;      // medians in a row with room before a climb
    static constexpr double kOverrun = 1.02;    // median over the budget by 2 %
    static constexpr double kRoom = 0.6;        // median under 60 % of the budget
    static constexpr double kFits = 0.95;       // a dearer level must stay under 95 % of it
    static constexpr double kGain = 0.9;        // a cheaper level must cut the median by 10 %
    static constexpr double kStallMs = 250.0;
    static constexpr long kFirstRetryFrames = 600;  // ten seconds before a failed level is tried again

    void on_median(double median, double budget_ms, bool may_climb);
    void start_trial(int to, double before_ms);
    void finish_trial(double median, double budget_ms);
    void decide(QualityDecision::Kind kind, int from, int to, double before_ms, double after_ms);
    void restart_window();

    GlKind gl_;
    int level_;
    bool cheapest_only_ = false;
    std::array<double, kWindow> window_{};
    std::size_t window_count_ = 0;
    int settle_left_ = 0;
    int room_windows_ = 0;
    long frame_ = 0;
    bool trying_ = false;
    int trial_from_ = 0;
    double trial_before_ms_ = 0.0;
    // Per level: the frame from which it may be tried again, and the wait after its next failure.
    std::array<long, kLevels> retry_at_{};
    std::array<long, kLevels> retry_wait_{};
    QualityDecision decision_;
    long decisions_ = 0;
};

}  // namespace render
