/*
 * Turns a list of SVG sprites into atlas pages with an index, and writes both to a folder. Every
 * sprite is rendered first, then all padded sizes are packed together, and only then are the page
 * images created and filled. The rendered pictures, padded sizes and placements all share the
 * index of the source list, which ties a picture to its name and its place. Page images and index
 * pages are kept in the same order, and writing relies on that.
 */
#include "tools/atlas/atlas_builder.h"

#include <regex>
#include <stdexcept>
#include <string>

#include "tools/atlas/colour_bleed.h"
#include "tools/atlas/page_compose.h"
#include "tools/atlas/page_packer.h"
#include "tools/atlas/png_file.h"
#include "tools/atlas/svg_render.h"

namespace atlas {
namespace {

// Far enough for bilinear sampling of a sprite drawn at up to a quarter of its size.
constexpr int kBleedPasses = 4;
constexpr const char* kIndexFile = "ui_atlas.json";

// Pages 0, 1 and 2 become ui_atlas.png, ui_atlas_1.png and ui_atlas_2.png. The pattern in
// write_atlas has to match this naming.
std::string page_file(std::size_t page) {
    return page == 0 ? "ui_atlas.png" : "ui_atlas_" + std::to_string(page) + ".png";
}

}  // namespace

BuiltAtlas build_atlas(const std::vector<SpriteSource>& sources, const AtlasOptions& options) {
    std::vector<RenderedSvg> rendered;
    rendered.reserve(sources.size());
    std::vector<PackSize> padded;
    for (const SpriteSource& source : sources) {
        rendered.push_back(render_svg_file(source.file, options.scale));
        RgbaImage& image = rendered.back().image;
        // Done before placing, so the edge pixels repeated into the padding carry the bled colour
        // too.
        bleed_colour_into_transparent(image, kBleedPasses);
        // Padding counts on both sides: a 128x128 sprite with padding 2 is packed as 132x132.
        padded.push_back({image.width + 2 * options.padding, image.height + 2 * options.padding});
    }

    // The packer refuses oversized rectangles as well, but it knows only their sizes; checking
    // here lets the error name the sprite.
    for (std::size_t i = 0; i < padded.size(); ++i)
        if (padded[i].width > options.max_page_size || padded[i].height > options.max_page_size)
            throw std::runtime_error(sources[i].resource_path + " with its padding is larger than an atlas page of " +
                                     std::to_string(options.max_page_size));
    const PackResult packed = pack_pages(padded, options.max_page_size);

    BuiltAtlas atlas;
    atlas.index.padding = options.padding;
    atlas.index.scale = options.scale;
    for (std::size_t page = 0; page < packed.pages.size(); ++page) {
        atlas.index.pages.push_back({page_file(page), packed.pages[page].width, packed.pages[page].height});
        atlas.pages.emplace_back(packed.pages[page].width, packed.pages[page].height);
    }
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const Placement& at = packed.placements[i];
        const RenderedSvg& sprite = rendered[i];
        // The packer gives the corner of the padded rectangle, while the index needs the sprite's
        // own corner: a placement at 132 with padding 2 gives 134.
        const int x = at.x + options.padding;
        const int y = at.y + options.padding;
        place_with_extruded_edges(atlas.pages[at.page], sprite.image, x, y, options.padding);
        atlas.index.sprites[sources[i].resource_path] = AtlasEntry{
            at.page, x, y, sprite.image.width, sprite.image.height, sprite.source_width, sprite.source_height};
    }
    return atlas;
}

void write_atlas(const BuiltAtlas& atlas, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (std::size_t page = 0; page < atlas.pages.size(); ++page)
        write_png(atlas.pages[page], folder / atlas.index.pages[page].file);
    write_atlas_index(atlas.index, folder / kIndexFile);

    // At most six digits keep std::stoul in range. The unnumbered ui_atlas.png does not match, so
    // it is not removed here.
    const std::regex extra_page(R"(ui_atlas_(\d{1,6})\.png)");
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::smatch match;
        const std::string name = entry.path().filename().string();
        // With two pages in the atlas, ui_atlas_1.png stays and ui_atlas_2.png goes.
        if (std::regex_match(name, match, extra_page) && std::stoul(match[1].str()) >= atlas.pages.size())
            std::filesystem::remove(entry.path());
    }
}

}  // namespace atlas
