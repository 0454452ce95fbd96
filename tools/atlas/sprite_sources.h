#pragma once
// The sprites of the game: every SVG file under <assets>/Sprite, named by resource path (the
// path below the assets folder without the extension, e.g. "Sprite/UI/icon_bgm").
#include <filesystem>
#include <string>
#include <vector>

namespace atlas {

struct SpriteSource {
    std::string resource_path;
    std::filesystem::path file;
};

// Sorted by resource path. Throws std::runtime_error when <assets>/Sprite is not a folder.
std::vector<SpriteSource> find_sprite_sources(const std::filesystem::path& assets_root);

}  // namespace atlas
