#include "render/sprite_textures.h"

#include <memory>

#include <stb_image.h>

#include "engine/log.h"
#include "engine/resources.h"

namespace render {

namespace {

constexpr const char* kAtlasIndex = "atlas/ui_atlas.json";

}  // namespace

SpriteTextures::~SpriteTextures() {
    for (GLuint page : pages_)
        if (page) glDeleteTextures(1, &page);
}

SpriteTexture SpriteTextures::resolve(const engine::Resources& resources, const engine::Sprite& sprite) {
    if (auto it = resolved_.find(sprite.path); it != resolved_.end()) return it->second;
    const SpriteTexture found = look_up(resources, sprite);
    resolved_.emplace(sprite.path, found);
    return found;
}

SpriteTexture SpriteTextures::look_up(const engine::Resources& resources, const engine::Sprite& sprite) {
    read_atlas(resources);
    if (const AtlasSprite* placed = atlas_ ? atlas_->find(sprite.path) : nullptr)
        if (GLuint texture = page(static_cast<std::size_t>(placed->page))) return {texture, placed->frame};
    if (sprite.file.extension() == ".png") {
        const GLuint picture = pictures_.get(resources, sprite.file.string());
        // A picture on the canvas is drawn once across: its edges must not wrap round.
        glBindTexture(GL_TEXTURE_2D, picture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return {picture, UvFrame{}};
    }
    engine::log::warn("sprite {} is neither in the atlas nor a PNG picture; drawing its colour", sprite.path);
    return {};
}

void SpriteTextures::read_atlas(const engine::Resources& resources) {
    if (atlas_read_) return;
    atlas_read_ = true;
    std::string error;
    if (auto index = resources.locate(kAtlasIndex)) atlas_ = SpriteAtlas::read(*index, error);
    else error = std::string("no ") + kAtlasIndex + " in the asset folders";
    if (!atlas_) {
        engine::log::warn("canvas sprites without an atlas: {}", error);
        return;
    }
    pages_.assign(atlas_->pages().size(), 0);
}

GLuint SpriteTextures::page(std::size_t index) {
    if (index >= pages_.size()) return 0;
    if (pages_[index]) return pages_[index];
    const std::string file = atlas_->pages()[index].string();
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(file.c_str(), &width, &height, &channels, 4),
                                                      stbi_image_free);
    if (!pixels) {
        engine::log::warn("sprite atlas page {} does not load ({})", file, stbi_failure_reason());
        return 0;
    }
    // Rows go up as they are in the file, top row first: the atlas frames expect that.
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    pages_[index] = texture;
    return texture;
}

}  // namespace render
