#pragma once
// The atlas index "ui_atlas.json": where each sprite sits. Layout of the file:
//   { "padding": 2, "scale": 1.0,
//     "pages": [ { "file": "ui_atlas.png", "width": 2048, "height": 2048 }, ... ],
//     "sprites": { "Sprite/UI/icon_bgm": { "page": 0, "x": 10, "y": 20, "w": 128, "h": 128,
//                                          "source_w": 128, "source_h": 128 }, ... } }
// x, y, w, h are pixels of the page, from its top-left corner; source_w and source_h are the
// size the SVG states for itself (w and h are that times the scale, rounded up). Pixels are
// straight-alpha RGBA.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace atlas {

struct AtlasPage {
    std::string file;  // next to the index
    int width = 0;
    int height = 0;
};

struct AtlasEntry {
    int page = 0;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    double source_w = 0;
    double source_h = 0;
};

struct AtlasIndex {
    int padding = 0;
    double scale = 1.0;
    std::vector<AtlasPage> pages;
    std::map<std::string, AtlasEntry> sprites;  // by resource path, e.g. "Sprite/Flag/none"
};

void write_atlas_index(const AtlasIndex& index, const std::filesystem::path& file);
// Throws std::runtime_error when the file is missing or not an index.
AtlasIndex read_atlas_index(const std::filesystem::path& file);

}  // namespace atlas
