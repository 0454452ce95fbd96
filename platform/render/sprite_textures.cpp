/*
 * Finds the texture and frame for a sprite and remembers the answer by path. A first request goes
 * through look_up, which tries the atlas, then a PNG file, then settles for no texture. Atlas
 * pages are uploaded when a sprite first needs them. The atlas is read once, and the page lists
 * are sized then, so use_atlas has to come before the first resolve.
 */
#include "render/sprite_textures.h"

#include <memory>

#include "engine/log.h"
#include "engine/resources.h"

namespace render {

SpriteTextures::~SpriteTextures() {
    for (GLuint page : pages_)
        if (page) glDeleteTextures(1, &page);
}

SpriteTexture SpriteTextures::resolve(const engine::Resources& resources, const engine::Sprite& sprite) {
    if (auto it = resolved_.find(sprite.path); it != resolved_.end()) return it->second;
    const SpriteTexture found = look_up(resources, sprite);
    // Failures are kept as well, so a sprite without a texture is looked up and warned about once,
    // not every frame.
    resolved_.emplace(sprite.path, found);
    return found;
}

SpriteTexture SpriteTextures::look_up(const engine::Resources& resources, const engine::Sprite& sprite) {
    read_atlas(resources);
    // If the page yields no texture, control falls through to the sprite's own PNG.
    if (const AtlasSprite* placed = atlas_ && atlas_->atlas() ? atlas_->atlas()->find(sprite.path) : nullptr)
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
    // Set before the attempt, so a failed atlas is not tried again. The page lists then stay
    // empty.
    atlas_read_ = true;
    if (!atlas_) atlas_ = AtlasPages::start(resources);
    if (!atlas_->atlas()) {
        engine::log::warn("canvas sprites without an atlas: {}", atlas_->error());
        return;
    }
    pages_.assign(atlas_->atlas()->pages().size(), 0);
    page_failed_.assign(pages_.size(), false);
}

GLuint SpriteTextures::page(std::size_t index) {
    // A negative page number cast to size_t becomes huge and is caught by this bound.
    if (index >= pages_.size() || page_failed_[index]) return 0;
    if (pages_[index]) return pages_[index];
    const DecodedImage pixels = atlas_->take(index);
    if (!pixels.rgba) {
        engine::log::warn("sprite atlas page {} does not load ({})", atlas_->atlas()->pages()[index].string(),
                          pixels.error);
        // Later sprites on this page get 0 at once, without another take() or warning.
        page_failed_[index] = true;
        return 0;
    }
    // Rows go up as they are in the file, top row first: the atlas frames expect that.
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.rgba.get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps; without this
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    pages_[index] = texture;
    return texture;
}

}  // namespace render
