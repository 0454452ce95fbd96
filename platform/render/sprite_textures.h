#pragma once
// What a canvas image's sprite is drawn from: its place in the sprite atlas (pages loaded on
// first use), else a PNG picture of its own, else nothing (the image shows its plain colour).
// Answers are kept per sprite path. Needs a current GL context.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "render/atlas.h"
#include "render/atlas_pages.h"
#include "render/texture_cache.h"

namespace engine {
class Resources;
struct Sprite;
}  // namespace engine

namespace render {

struct SpriteTexture {
    GLuint texture = 0;  // 0: plain colour
    UvFrame frame;
};

class SpriteTextures {
public:
    SpriteTextures() = default;
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;
    ~SpriteTextures();

    SpriteTexture resolve(const engine::Resources& resources, const engine::Sprite& sprite);
    // The atlas to draw from, already being decoded; without one it is read at the first sprite.
    void use_atlas(std::shared_ptr<AtlasPages> atlas) { atlas_ = std::move(atlas); }

private:
    SpriteTexture look_up(const engine::Resources& resources, const engine::Sprite& sprite);
    void read_atlas(const engine::Resources& resources);
    GLuint page(std::size_t index);

    bool atlas_read_ = false;
    std::shared_ptr<AtlasPages> atlas_;
    std::vector<GLuint> pages_;  // 0 until loaded
    std::vector<bool> page_failed_;
    TextureCache pictures_;
    std::map<std::string, SpriteTexture, std::less<>> resolved_;
};

}  // namespace render
