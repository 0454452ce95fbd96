/*
 * Renders clips and music tracks one at a time and writes each to a path built from its resource
 * path, then saves the track paths as a text list.
 */
#include "tools/sound_synth/asset_writer.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "tools/sound_synth/clip_table.h"
#include "tools/sound_synth/music_tracks.h"
#include "tools/sound_synth/wav_writer.h"

namespace sound_synth {
namespace {

// Resource paths contain folders, so the parent directory is created before the file is opened.
void write_clip(const std::filesystem::path& file, const Signal& samples) {
    std::filesystem::create_directories(file.parent_path());
    write_wav(file, samples);
}

}  // namespace

std::filesystem::path clip_file(const std::filesystem::path& assets_root, std::string_view resource_path) {
    return assets_root / (std::string(resource_path) + ".wav");
}

std::filesystem::path music_list_file(const std::filesystem::path& assets_root) {
    return assets_root / "Sound" / "music.txt";
}

void write_clip_files(const std::filesystem::path& assets_root) {
    for (const ClipRecipe& clip : clip_recipes()) write_clip(clip_file(assets_root, clip.resource_path), clip.render());
}

void write_music_files(const std::filesystem::path& assets_root) {
    std::string list;
    for (const MusicTrack& track : music_tracks()) {
        write_clip(clip_file(assets_root, track.resource_path), render_track(track.style));
        list += std::string(track.resource_path) + "\n";
    }
    // Opening the list creates no folder, so Sound must exist by now, for instance from a clip
    // written there.
    const std::filesystem::path list_file = music_list_file(assets_root);
    std::ofstream out(list_file, std::ios::trunc);
    out << list;
    // Closing flushes the buffer, so the check below also catches errors that appear only then,
    // such as a full disk, besides a failed open.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + list_file.string());
}

}  // namespace sound_synth
