#pragma once
// Where a window frame's time goes: the whole frame and its parts (the game's tick, drawing,
// the buffer swap, the pacer's sleep), whether it was drawn, at which quality and with how many fragments per pixel,
// written one row per frame to a CSV file for a developer and summed up over the last half second for the on-screen
// frame-time display.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace render {

struct FrameTimes {
    double frame_ms = 0.0;             // from the start of this frame to the start of the next
    double tick_ms = 0.0;              // the game's own frame: input, components, physics, UI, sound
    double draw_ms = 0.0;              // the renderer's and its passes' GL calls
    double swap_ms = 0.0;              // showing the picture (the GPU's work finishes here on many drivers)
    double sleep_ms = 0.0;             // the pacer's wait for the next frame's start, or a still screen's for input
    bool drawn = true;                 // false: the picture had not changed and was neither drawn nor shown
    int quality = 1;                   // the quality level the frame was drawn at (QualityGovernor's levels)
    double fragments_per_pixel = 0.0;  // of the 3D picture, as last counted (0: not counted)
};

// A CSV file with a header row and one row per frame, in milliseconds.
class FrameStatsFile {
public:
    static constexpr const char* kHeader =
        "frame_ms,tick_ms,draw_ms,swap_ms,sleep_ms,drawn,quality,fragments_per_pixel";

    // None, with the reason in `error`, when the file cannot be made.
    static std::unique_ptr<FrameStatsFile> create(const std::filesystem::path& file, std::string& error);
    FrameStatsFile(const FrameStatsFile&) = delete;
    FrameStatsFile& operator=(const FrameStatsFile&) = delete;
    ~FrameStatsFile();

    void write(const FrameTimes& times);
    // Writes out what is buffered; false, with the reason, when the disk refused some of it.
    bool close(std::string& error);

private:
    FrameStatsFile(std::FILE* file, std::filesystem::path path) : file_(file), path_(std::move(path)) {}
    std::FILE* file_;
    std::filesystem::path path_;
    bool failed_ = false;
};

// Means of the last frames over about half a second, as one line of text for the screen.
// The text changes only when a new summary is due, so that it is shaped twice a second.
class FrameTimeSummary {
public:
    void add(const FrameTimes& times);
    // "16.7 ms  60 fps | tick 0.1  draw 3.6  swap 8.0  sleep 5.0" plus the extra words given
    // to the last summary; empty until the first half second is over.
    const std::string& text() const { return text_; }
    // Words appended to the line (the renderer's quality), taken at the next summary.
    void set_extra(std::string extra) { extra_ = std::move(extra); }

private:
    static constexpr double kSpanMs = 500.0;
    FrameTimes sum_;
    int frames_ = 0;
    std::string extra_;
    std::string text_;
};

}  // namespace render
