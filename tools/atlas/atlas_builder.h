#pragma once
// Renders the sprites, packs them onto pages and writes the pages with their index.
#include <filesystem>
#include <vector>

#include "tools/atlas/atlas_index.h"
#include "tools/atlas/rgba_image.h"
#include "tools/atlas/sprite_sources.h"

namespace atlas {

struct AtlasOptions {
    double scale = 1.0;  // sprite pixels per SVG pixel
    int padding = 2;     // pixels of repeated edge around every sprite
    int max_page_size = 4096;
};

struct BuiltAtlas {
    AtlasIndex index;
    std::vector<RgbaImage> pages;  // in the order of index.pages
};

// Throws std::runtime_error naming the sprite that cannot be rendered or placed.
BuiltAtlas build_atlas(const std::vector<SpriteSource>& sources, const AtlasOptions& options);

// Writes "ui_atlas.png" (page 0), "ui_atlas_1.png", ... and "ui_atlas.json" into `folder`,
// creating it, and removes pages left over from an earlier atlas with more pages.
void write_atlas(const BuiltAtlas& atlas, const std::filesystem::path& folder);

}  // namespace atlas
