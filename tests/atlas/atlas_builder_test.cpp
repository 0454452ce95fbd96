/*
 * Runs the atlas build from SVG files on disk to the finished pages and index. Each test starts
 * with a new temporary folder holding a small assets tree, collects the sprite sources from it and
 * passes them to the build. Some tests look at the result in memory, others write it out and read
 * the PNG and JSON back. The last tests check that failures throw and that the error names the
 * sprite or file at fault.
 */
#include "tools/atlas/atlas_builder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/atlas/png_read.h"
#include "tests/atlas/temp_folder.h"

namespace atlas {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, since opening a stream does not. The stream is a temporary, so
// the file is flushed and closed before the function returns.
void write_file(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// The rectangle covers the whole picture, so each pixel, corners included, has one known colour.
std::string filled_rect(int w, int h, const char* colour) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\"><rect width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\" fill=\"" + colour + "\"/></svg>";
}

class AtlasBuild : public ::testing::Test {
protected:
    // Two files are real sprites. The text file under Sprite and the SVG outside it are there to
    // be passed over.
    void SetUp() override {
        write_file(assets() / "Sprite/UI/red_bar.svg", filled_rect(30, 20, "#ff0000"));
        write_file(assets() / "Sprite/Flag/GREEN.svg", filled_rect(16, 16, "#00ff00"));
        write_file(assets() / "Sprite/UI/readme.txt", "not a sprite");
        write_file(assets() / "Text/Other.svg", filled_rect(8, 8, "#000000"));
    }
    fs::path assets() const { return folder_.path() / "assets"; }
    fs::path output() const { return folder_.path() / "out"; }

    TempFolder folder_;
};

TEST_F(AtlasBuild, FindsTheSvgFilesUnderSpriteByResourcePath) {
    const auto sources = find_sprite_sources(assets());
    ASSERT_EQ(sources.size(), 2u);
    // Flag comes before UI although red_bar was written first, so the order follows the path. The
    // extension is dropped and the case of the letters kept.
    EXPECT_EQ(sources[0].resource_path, "Sprite/Flag/GREEN");
    EXPECT_EQ(sources[1].resource_path, "Sprite/UI/red_bar");
    EXPECT_EQ(sources[1].file, assets() / "Sprite/UI/red_bar.svg");
    EXPECT_THROW(find_sprite_sources(folder_.path() / "missing"), std::runtime_error);
}

TEST_F(AtlasBuild, WritesPagesAndAnIndexThatFindEachSpritesPixels) {
    // Default options are used here, so the padding of 2 and the scale of 1 checked below are the
    // defaults.
    write_atlas(build_atlas(find_sprite_sources(assets()), AtlasOptions{}), output());
    const AtlasIndex index = read_atlas_index(output() / "ui_atlas.json");
    EXPECT_EQ(index.padding, 2);
    ASSERT_EQ(index.pages.size(), 1u);
    EXPECT_EQ(index.pages[0].file, "ui_atlas.png");
    const RgbaImage page = read_png(output() / "ui_atlas.png");
    EXPECT_EQ(page.width, index.pages[0].width);
    EXPECT_EQ(page.height, index.pages[0].height);

    struct Expected {
        const char* path;
        int w, h;
        Rgba colour;
    };
    for (const Expected& e : {Expected{"Sprite/UI/red_bar", 30, 20, {255, 0, 0, 255}},
                              Expected{"Sprite/Flag/GREEN", 16, 16, {0, 255, 0, 255}}}) {
        SCOPED_TRACE(e.path);
        // Stops here if the path is not indexed, because at() below would throw.
        ASSERT_EQ(index.sprites.count(e.path), 1u);
        // With a padding of 2 the ring runs from x - 2 to x + w + 1, so the loops touch its
        // outermost pixels as well as the sprite's own corners.
        const AtlasEntry& entry = index.sprites.at(e.path);
        EXPECT_EQ(entry.w, e.w);
        EXPECT_EQ(entry.h, e.h);
        EXPECT_DOUBLE_EQ(entry.source_w, e.w);
        // the sprite's corners and the padding ring around it show its colour
        for (int y : {entry.y - 2, entry.y, entry.y + entry.h - 1, entry.y + entry.h + 1})
            for (int x : {entry.x - 2, entry.x, entry.x + entry.w - 1, entry.x + entry.w + 1})
                EXPECT_EQ(pixel(page, x, y), e.colour) << x << "," << y;
    }
    EXPECT_EQ(index.sprites.size(), 2u);
}

TEST_F(AtlasBuild, ScaleDrawsLargerAndKeepsTheSourceSize) {
    AtlasOptions options;
    options.scale = 2.0;
    const BuiltAtlas built = build_atlas(find_sprite_sources(assets()), options);
    // The 30x20 bar is drawn at 60x40, while the source size stays in the units of the SVG.
    const AtlasEntry& entry = built.index.sprites.at("Sprite/UI/red_bar");
    EXPECT_EQ(entry.w, 60);
    EXPECT_EQ(entry.h, 40);
    EXPECT_DOUBLE_EQ(entry.source_w, 30);
    EXPECT_DOUBLE_EQ(entry.source_h, 20);
    EXPECT_DOUBLE_EQ(built.index.scale, 2.0);
}

TEST_F(AtlasBuild, SpritesBeyondOnePageGoOnFurtherPagesAndOldPagesAreRemoved) {
    // With 2 pixels of padding on each side a square takes 104, so a 256 page holds two across and
    // two down. Six squares cannot fit on one page.
    for (int i = 0; i < 6; ++i)
        write_file(assets() / ("Sprite/UI/big_" + std::to_string(i) + ".svg"), filled_rect(100, 100, "#0000ff"));
    // Must exist before write_atlas runs, which has to delete it because this atlas has no page 7.
    // The notes file starts the same way but has no page number, so it must survive.
    write_file(output() / "ui_atlas_7.png", "left over from a larger atlas");
    write_file(output() / "ui_atlas_notes.png", "not a page name");
    AtlasOptions options;
    options.max_page_size = 256;
    const BuiltAtlas built = build_atlas(find_sprite_sources(assets()), options);
    // Guards the look at pages[1] below.
    ASSERT_GE(built.pages.size(), 2u);
    write_atlas(built, output());
    for (std::size_t page = 0; page < built.pages.size(); ++page)
        EXPECT_TRUE(fs::exists(output() / built.index.pages[page].file)) << page;
    EXPECT_EQ(built.index.pages[1].file, "ui_atlas_1.png");
    EXPECT_FALSE(fs::exists(output() / "ui_atlas_7.png"));
    EXPECT_TRUE(fs::exists(output() / "ui_atlas_notes.png"));
    for (const auto& [path, entry] : built.index.sprites) {
        const AtlasPage& page = built.index.pages.at(static_cast<std::size_t>(entry.page));
        // The 2 is the default padding, which has to fit on the page along with the sprite.
        EXPECT_LE(entry.x + entry.w + 2, page.width) << path;
        EXPECT_LE(entry.y + entry.h + 2, page.height) << path;
    }
}

TEST_F(AtlasBuild, ASpriteThatCannotBeDrawnOrPlacedIsNamed) {
    // Wider than the 256 page even before padding is added.
    write_file(assets() / "Sprite/UI/huge.svg", filled_rect(300, 10, "#ffffff"));
    AtlasOptions small;
    small.max_page_size = 256;
    // Caught by hand rather than with EXPECT_THROW because the message is checked too. ADD_FAILURE
    // records the failure and goes on without throwing.
    try {
        build_atlas(find_sprite_sources(assets()), small);
        ADD_FAILURE() << "a sprite wider than the page was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Sprite/UI/huge"), std::string::npos) << error.what();
    }

    // Cut off in the middle of a tag, so it cannot be parsed. huge.svg is still in the folder, but
    // the error has to name this file.
    write_file(assets() / "Sprite/UI/broken.svg", "<svg width=");
    try {
        build_atlas(find_sprite_sources(assets()), AtlasOptions{});
        ADD_FAILURE() << "a broken SVG was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("broken.svg"), std::string::npos) << error.what();
    }
}

TEST(AtlasIndexFile, ReadingAMissingOrForeignFileFails) {
    TempFolder folder;
    EXPECT_THROW(read_atlas_index(folder.path() / "none.json"), std::runtime_error);
    // Valid JSON of the wrong shape: pages is a number here. It has to fail with the same
    // exception type as a missing file.
    write_file(folder.path() / "other.json", R"({"pages": 3})");
    EXPECT_THROW(read_atlas_index(folder.path() / "other.json"), std::runtime_error);
}

}  // namespace
}  // namespace atlas
