/*
 * Writes frame times as CSV rows and averages them into one line of text. A failed write is only
 * remembered in failed_, and close reports it together with errors from the final flush. The
 * summary adds frames up until they fill its span, then rewrites the text and starts again.
 */
#include "render/frame_stats.h"

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace render {

std::unique_ptr<FrameStatsFile> FrameStatsFile::create(const std::filesystem::path& file, std::string& error) {
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) {
        error = fmt::format("cannot write the frame statistics to {}: {}", file.string(), std::strerror(errno));
        return nullptr;
    }
    std::unique_ptr<FrameStatsFile> stats(new FrameStatsFile(f, file));
    if (std::fprintf(f, "%s\n", kHeader) < 0) stats->failed_ = true;
    return stats;
}

FrameStatsFile::~FrameStatsFile() {
    if (file_) std::fclose(file_);
}

void FrameStatsFile::write(const FrameTimes& t) {
    if (std::fprintf(file_, "%.3f,%.3f,%.3f,%.3f,%.3f,%d,%d,%.2f\n", t.frame_ms, t.tick_ms, t.draw_ms, t.swap_ms,
                     t.sleep_ms, t.drawn ? 1 : 0, t.quality, t.fragments_per_pixel) < 0)
        failed_ = true;
}

// Call it once, after the last write: file_ is null afterwards, which also keeps the destructor
// from closing it again.
bool FrameStatsFile::close(std::string& error) {
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (closed && !failed_) return true;
    error = fmt::format("the frame statistics in {} are incomplete: {}", path_.string(), std::strerror(errno));
    return false;
}

void FrameTimeSummary::add(const FrameTimes& t) {
    sum_.frame_ms += t.frame_ms;
    sum_.tick_ms += t.tick_ms;
    sum_.draw_ms += t.draw_ms;
    sum_.swap_ms += t.swap_ms;
    sum_.sleep_ms += t.sleep_ms;
    ++frames_;
    // Frames of 16.7 ms reach the 500 ms span at the 30th (501 ms); a single frame of 500 ms or
    // more completes a summary by itself.
    if (sum_.frame_ms < kSpanMs) return;
    const double n = frames_;
    const double frame = sum_.frame_ms / n;
    text_.clear();
    fmt::format_to(
        std::back_inserter(text_), "{:.1f} ms  {:.0f} fps | tick {:.1f}  draw {:.1f}  swap {:.1f}  sleep {:.1f}", frame,
        frame > 0.0 ? 1000.0 / frame : 0.0, sum_.tick_ms / n, sum_.draw_ms / n, sum_.swap_ms / n, sum_.sleep_ms / n);
    if (!extra_.empty()) text_.append(" | ").append(extra_);
    sum_ = {};
    frames_ = 0;
}

}  // namespace render
