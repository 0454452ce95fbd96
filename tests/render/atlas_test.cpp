// Reading the sprite atlas index and finding where a sprite lies on its page.
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "render/atlas.h"

namespace {

using engine::Vec2;

class render_Atlas : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name make the directory unique, so tests running side by
        // side in separate processes do not overwrite each other's index.
        dir_ = std::filesystem::temp_directory_path() /
               ("render_atlas_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path write(const std::string& json) {
        const auto file = dir_ / "ui_atlas.json";
        // The stream is a temporary that closes at the end of this statement, so the text is fully
        // on disk before the path is returned.
        std::ofstream(file) << json;
        return file;
    }
    std::filesystem::path dir_;
};

TEST_F(render_Atlas, ASpriteMapsItsCornersToItsPlaceOnItsPage) {
    const auto file = write(R"({"padding": 2, "scale": 1.0,
        "pages": [{"file": "ui_atlas.png", "width": 256, "height": 128},
                  {"file": "ui_atlas_1.png", "width": 64, "height": 64}],
        "sprites": {"Sprite/UI/icon_bgm": {"page": 0, "x": 64, "y": 32, "w": 32, "h": 16, "source_w": 32, "source_h": 16},
                    "Sprite/Flag/none": {"page": 1, "x": 0, "y": 0, "w": 64, "h": 64, "source_w": 64, "source_h": 64}}})");
    std::string error;
    const auto atlas = render::SpriteAtlas::read(file, error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(atlas->size(), 2u);
    ASSERT_EQ(atlas->pages().size(), 2u);
    // Page names in the index are relative: they are resolved against the directory that holds the
    // index.
    EXPECT_EQ(atlas->pages()[1], dir_ / "ui_atlas_1.png");

    const render::AtlasSprite* icon = atlas->find("Sprite/UI/icon_bgm");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->page, 0);
    EXPECT_EQ(icon->pixels, Vec2(32, 16));
    // The sprite's bottom-left is its page rectangle's lower left: x 64, row 48 of 128.
    EXPECT_EQ(icon->frame.map(Vec2(0, 0)), Vec2(64.0f / 256, 48.0f / 128));
    EXPECT_EQ(icon->frame.map(Vec2(1, 1)), Vec2(96.0f / 256, 32.0f / 128));
    EXPECT_EQ(atlas->find("Sprite/Flag/none")->frame.map(Vec2(0.5f)), Vec2(0.5f));
    // Names must match in full: one of these is a beginning of a stored name and the other a
    // longer form of it.
    EXPECT_EQ(atlas->find("Sprite/UI/icon_bg"), nullptr);
    EXPECT_EQ(atlas->find("Sprite/UI/icon_bgm_off"), nullptr);
}

TEST_F(render_Atlas, AMissingOrBrokenIndexSaysWhy) {
    struct Case {
        const char* json;  // nullptr: no file
        // A null here means that the index must be read without complaint.
        const char* says;
    };
    // An index with no pages and no sprites is valid, but leaving out the page list is not, and
    // neither is a sprite on page 0 when there are no pages.
    const Case cases[] = {
        {nullptr, "no sprite atlas"},
        {"{ not json", "does not read"},
        {R"({"pages": [], "sprites": {}})", nullptr},
        {R"({"pages": [], "sprites": {"S": {"page": 0, "x": 0, "y": 0, "w": 1, "h": 1}}})", "on page 0 of none"},
        {R"({"sprites": {}})", "does not read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json ? c.json : "(none)");
        // Removes what the previous row wrote. When there is no file yet, remove simply returns
        // false, so the first row needs no special case.
        std::filesystem::remove(dir_ / "ui_atlas.json");
        const auto file = c.json ? write(c.json) : dir_ / "ui_atlas.json";
        std::string error;
        const auto atlas = render::SpriteAtlas::read(file, error);
        if (!c.says) {
            ASSERT_TRUE(atlas) << error;
            EXPECT_EQ(atlas->size(), 0u);
            continue;
        }
        EXPECT_FALSE(atlas);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(render_BuiltAtlas, HoldsEveryFlagWithTheUnknownOne) {
    const std::filesystem::path index =
        std::filesystem::path(DASH_TEST_GENERATED_ASSETS_DIR) / "atlas" / "ui_atlas.json";
    // The atlas is a product of the build, so its absence skips the test and does not fail it.
    if (!std::filesystem::exists(index)) GTEST_SKIP() << "the atlas is not built";
    std::string error;
    const auto atlas = render::SpriteAtlas::read(index, error);
    ASSERT_TRUE(atlas) << error;
    for (const char* path : {"Sprite/Flag/none", "Sprite/Flag/KR", "Sprite/UI/icon_bgm"}) {
        const render::AtlasSprite* sprite = atlas->find(path);
        ASSERT_NE(sprite, nullptr) << path;
        // Maps two opposite corners. Because y is flipped, low.y is the larger of the two heights,
        // so the loop checks only that each coordinate lies on the page and not their order.
        const Vec2 low = sprite->frame.map(Vec2(0.0f)), high = sprite->frame.map(Vec2(1.0f));
        for (float c : {low.x, low.y, high.x, high.y}) {
            EXPECT_GE(c, 0.0f) << path;
            EXPECT_LE(c, 1.0f) << path;
        }
    }
}

}  // namespace
