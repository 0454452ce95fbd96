/*
 * Finds and reads the atlas index, then decodes every page on its own asynchronous task. Each
 * future sits at its page's index, and take() hands the result over by move. Without an atlas no
 * task starts, and error() holds the reason.
 */
#include "render/atlas_pages.h"

#include <stb_image.h>

#include "engine/resources.h"

namespace render {

namespace {

constexpr const char* kAtlasIndex = "atlas/ui_atlas.json";

DecodedImage decode(const std::string& file) {
    DecodedImage image;
    int channels = 0;
    // The 4 makes stb_image deliver four channels whatever the file holds, and its own free
    // function goes along as the deleter.
    image.rgba = {stbi_load(file.c_str(), &image.width, &image.height, &channels, 4), stbi_image_free};
    if (!image.rgba) image.error = stbi_failure_reason();
    return image;
}

}  // namespace

std::shared_ptr<AtlasPages> AtlasPages::start(const engine::Resources& resources) {
    std::shared_ptr<AtlasPages> pages(new AtlasPages());
    if (auto index = resources.locate(kAtlasIndex))
        pages->atlas_ = SpriteAtlas::read(*index, pages->error_);
    else
        pages->error_ = std::string("no ") + kAtlasIndex + " in the asset folders";
    if (!pages->atlas_) return pages;
    for (const std::filesystem::path& page : pages->atlas_->pages())
        pages->pages_.push_back(std::async(std::launch::async, decode, page.string()));
    return pages;
}

AtlasPages::~AtlasPages() {
    // A decode still running finishes before its pixels go.
    for (auto& page : pages_)
        if (page.valid()) page.wait();
}

DecodedImage AtlasPages::take(std::size_t page) {
    // get() leaves the future invalid, so a second take of the same page ends here, as does an
    // index past the last page.
    if (page >= pages_.size() || !pages_[page].valid()) {
        DecodedImage none;
        none.error = "the page was taken already";
        return none;
    }
    return pages_[page].get();
}

}  // namespace render
