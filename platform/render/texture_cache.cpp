/*
 * Turns texture names into GL textures, decoding each picture on its first request and answering
 * later ones from a map. A name missing from the map goes through load, and the result is stored
 * whatever it is, so a name that failed keeps giving the white texture without another search or
 * warning. That one white texture may therefore stand behind many map entries, and it is owned
 * apart from them.
 */
#include "render/texture_cache.h"

#include <algorithm>
#include <memory>

#include <stb_image.h>

#include "engine/log.h"
#include "engine/resources.h"

namespace render {

namespace {

// Leaves the new texture bound to GL_TEXTURE_2D on the active unit, so a first request in the
// middle of drawing changes that binding.
GLuint make_texture(int width, int height, const unsigned char* rgba, bool mipmaps) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return texture;
}

}  // namespace

TextureCache::TextureCache() {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = make_texture(1, 1, white, false);
}

TextureCache::~TextureCache() {
    // Failed names hold white_ as well; it is skipped here and deleted once below.
    for (auto& [name, texture] : textures_)
        if (texture != white_) glDeleteTextures(1, &texture);
    glDeleteTextures(1, &white_);
}

GLuint TextureCache::get(const engine::Resources& resources, std::string_view name) {
    if (name.empty()) return white_;
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    GLuint texture = load(resources, name);
    textures_.emplace(std::string(name), texture);
    return texture;
}

GLuint TextureCache::load(const engine::Resources& resources, std::string_view name) {
    std::string file(name);
    if (file.find('.') == std::string::npos) file += ".png";
    auto path = resources.locate(file);
    if (!path) {
        engine::log::warn("texture {} not found in the asset folders; drawing it white", name);
        return white_;
    }
    int width = 0, height = 0, channels = 0;
    // The 4 makes stb_image deliver RGBA whatever the file holds, which the row size and the
    // upload count on.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path->c_str(), &width, &height, &channels, 4),
                                                     stbi_image_free);
    if (!pixels) {
        engine::log::warn("texture {} does not load ({}); drawing it white", path->string(), stbi_failure_reason());
        return white_;
    }
    // PNG rows run top-down and GL's bottom-up: flip, so that uv (0, 0) is the bottom-left corner.
    const auto row = static_cast<std::size_t>(width) * 4;
    // Swaps each row with its mirror: a height of 5 swaps 0 with 4 and 1 with 3, and row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.get() + y * row, pixels.get() + (y + 1) * row, pixels.get() + (height - 1 - y) * row);
    return make_texture(width, height, pixels.get(), true);
}

}  // namespace render
