#pragma once
// The sprite atlas made at build time ("atlas/ui_atlas.json" beside its pages in the generated
// assets): where each sprite lies on which page. Pure data, without GL; the canvas pass loads
// the pages as textures.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace render {

// Maps a sprite's own 0..1 coordinates (from its bottom-left corner) to page coordinates:
// page_uv = origin + uv * axis. Pages are uploaded top row first, so v grows downwards on
// the page and axis.y is negative.
struct UvFrame {
    engine::Vec2 origin{0.0f};
    engine::Vec2 axis{1.0f};

    engine::Vec2 map(engine::Vec2 uv) const { return origin + uv * axis; }
};

struct AtlasSprite {
    int page = 0;
    UvFrame frame;
    engine::Vec2 pixels{0.0f};  // the sprite's size on its page
};

class SpriteAtlas {
public:
    // None, with the reason in `error`, when the index is missing or unreadable.
    static std::optional<SpriteAtlas> read(const std::filesystem::path& index, std::string& error);

    // The sprite at a resource path ("Sprite/UI/icon_bgm"); none when the atlas lacks it.
    const AtlasSprite* find(std::string_view path) const;
    // The page files, in page order.
    const std::vector<std::filesystem::path>& pages() const { return pages_; }
    std::size_t size() const { return sprites_.size(); }

private:
    std::vector<std::filesystem::path> pages_;
    std::map<std::string, AtlasSprite, std::less<>> sprites_;
};

}  // namespace render
