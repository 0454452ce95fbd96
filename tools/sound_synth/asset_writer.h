#pragma once

#include <filesystem>
#include <string_view>

namespace sound_synth {

// Where the game looks for a clip: <assets root>/<resource path>.wav.
std::filesystem::path clip_file(const std::filesystem::path& assets_root, std::string_view resource_path);

// The music list as data, one resource path per line in the game's order.
std::filesystem::path music_list_file(const std::filesystem::path& assets_root);

// Renders every sound-effect clip into its file under assets_root.
void write_clip_files(const std::filesystem::path& assets_root);

// Renders every music track into its file and writes the music list.
void write_music_files(const std::filesystem::path& assets_root);

}  // namespace sound_synth
