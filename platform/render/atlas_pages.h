#pragma once
// The sprite atlas with its pages decoded on worker threads: started before the window opens,
// so that the pages' pixels are ready (or nearly) when the canvas first draws a sprite. Pure
// CPU work, without GL; the canvas pass uploads the pixels it takes.
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render/atlas.h"

namespace engine {
class Resources;
}

namespace render {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::unique_ptr<std::uint8_t, void (*)(void*)> rgba{nullptr, nullptr};  // rows top first
    std::string error;                                                      // why there are no pixels
};

class AtlasPages {
public:
    // Reads the atlas index of the asset folders and starts decoding every page; an atlas that
    // is missing or unreadable leaves atlas() empty, with the reason in error().
    static std::shared_ptr<AtlasPages> start(const engine::Resources& resources);
    AtlasPages(const AtlasPages&) = delete;
    AtlasPages& operator=(const AtlasPages&) = delete;
    ~AtlasPages();

    const std::optional<SpriteAtlas>& atlas() const { return atlas_; }
    const std::string& error() const { return error_; }
    // The page's pixels, waiting for its decode when it is not done; once per page.
    DecodedImage take(std::size_t page);

private:
    AtlasPages() = default;

    std::optional<SpriteAtlas> atlas_;
    std::string error_;
    std::vector<std::future<DecodedImage>> pages_;
};

}  // namespace render
