/*
 * Reads the JSON index of the sprite atlas into page paths and a map from sprite path to page, UV
 * frame and pixel size. Pages are read first, because each sprite's pixel rectangle is divided by
 * the size of its page. A failure inside the try block drops the half-filled local atlas and
 * returns nothing, with the reason in `error`.
 */
#include "render/atlas.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace render {

std::optional<SpriteAtlas> SpriteAtlas::read(const std::filesystem::path& index, std::string& error) {
    std::ifstream in(index);
    if (!in) {
        error = "no sprite atlas at " + index.string();
        return std::nullopt;
    }
    try {
        const nlohmann::json json = nlohmann::json::parse(in);
        SpriteAtlas atlas;
        std::vector<engine::Vec2> page_sizes;
        for (const auto& page : json.at("pages")) {
            atlas.pages_.push_back(index.parent_path() / page.at("file").get<std::string>());
            page_sizes.emplace_back(page.at("width").get<float>(), page.at("height").get<float>());
        }
        for (const auto& [path, entry] : json.at("sprites").items()) {
            const int page = entry.at("page").get<int>();
            // Checked before the index is cast to unsigned: with two pages, 0 and 1 pass while -1
            // and 2 throw into the catch below.
            if (page < 0 || page >= static_cast<int>(page_sizes.size()))
                throw std::runtime_error("sprite " + path + " on page " + std::to_string(page) + " of none");
            const engine::Vec2 size = page_sizes[static_cast<std::size_t>(page)];
            const engine::Vec2 corner(entry.at("x").get<float>(), entry.at("y").get<float>());
            // With x 10, y 20, w 30, h 40 on a 100 by 200 page, origin is (0.1, 0.3) and axis
            // (0.3, -0.2), so uv (0, 1) maps to the top-left (0.1, 0.1).
            const engine::Vec2 pixels(entry.at("w").get<float>(), entry.at("h").get<float>());
            // The sprite's bottom-left corner is its top-left on the page plus its height.
            AtlasSprite sprite{
                page,
                {engine::Vec2(corner.x, corner.y + pixels.y) / size, engine::Vec2(pixels.x, -pixels.y) / size},
                pixels};
            atlas.sprites_.emplace(path, sprite);
        }
        return atlas;
    } catch (const std::exception& e) {
        error = "the sprite atlas " + index.string() + " does not read: " + e.what();
        return std::nullopt;
    }
}

const AtlasSprite* SpriteAtlas::find(std::string_view path) const {
    auto it = sprites_.find(path);
    // The pointer leads into the map, so it must not outlive the atlas.
    return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace render
