// Canvas vertices and their draws, without GL: pictures in draw order go into one draw until a
// texture finds no free slot.
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "render/canvas_batch.h"
#include "tests/support/heap_counter.h"

namespace {

using engine::Vec2;
using engine::Vec4;
using render::Affine2;
using render::CanvasBatcher;

// Feeds quads and fans to a CanvasBatcher and compares the draws, vertices and indices it builds
// with values worked out by hand. Each batcher test calls begin with the glyph texture, adds
// shapes, then reads the results. The last test uses no batcher: it checks how two Affine2
// rotations combine.
constexpr std::uint32_t kGlyphs = 7;

const std::array<Vec2, 4> kCorners{Vec2(0, 0), Vec2(10, 0), Vec2(10, 10), Vec2(0, 10)};
const std::array<Vec2, 4> kUvs{Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};

// The quads differ in nothing but their texture, so a split into several draws can come from the
// textures alone.
void quads(CanvasBatcher& batch, std::initializer_list<std::uint32_t> textures) {
    for (std::uint32_t texture : textures) batch.quad(texture, kCorners, kUvs, Vec4(1.0f), Affine2{});
}

TEST(render_CanvasBatch, PicturesShareADrawUntilATextureFindsNoSlot) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> textures;            // one quad each, in order
        // Slot 0 holds the glyph texture even in a draw that shows no glyphs, and slots left over
        // read 0. For {1, 2, 3, 4, 1}, textures 1 to 3 fill the free slots, 4 finds none and opens
        // a second draw in slot 1, and the last 1 takes slot 2 there.
        std::vector<std::vector<std::uint32_t>> draws;  // the textures of each draw, slot by slot
        std::vector<int> quads_per_draw;
    };
    const Case cases[] = {
        {"text and plain colours only", {kGlyphs, kGlyphs, kGlyphs}, {{kGlyphs, 0, 0, 0}}, {3}},
        {"three sprite textures besides the glyphs", {kGlyphs, 1, 2, 3, kGlyphs, 2}, {{kGlyphs, 1, 2, 3}}, {6}},
        {"a fourth texture starts a draw", {1, 2, 3, 4, 1}, {{kGlyphs, 1, 2, 3}, {kGlyphs, 4, 1, 0}}, {3, 2}},
        {"back and forth between two pages", {1, 2, 1, 2, 1, 2}, {{kGlyphs, 1, 2, 0}}, {6}},
    };
    // One batcher serves all the cases, so begin must drop what the case before left behind.
    CanvasBatcher batch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        batch.begin(kGlyphs);
        for (std::uint32_t texture : c.textures) quads(batch, {texture});
        ASSERT_EQ(batch.draws().size(), c.draws.size());
        std::uint32_t next_index = 0;
        for (std::size_t d = 0; d < c.draws.size(); ++d) {
            const render::CanvasDraw& draw = batch.draws()[d];
            EXPECT_EQ(std::vector<std::uint32_t>(draw.textures.begin(), draw.textures.end()), c.draws[d]);
            // In the case with two draws the first has 3 quads, so the second starts at index 18
            // and has 12 indices.
            EXPECT_EQ(draw.first_index, next_index) << "draws follow each other in order";
            EXPECT_EQ(draw.index_count, static_cast<std::uint32_t>(c.quads_per_draw[d] * 6));
            next_index += draw.index_count;
        }
        // A split repeats no vertices: five quads give 20 in either case.
        EXPECT_EQ(batch.vertices().size(), c.textures.size() * 4);
        EXPECT_EQ(batch.indices().size(), next_index);
    }
}

TEST(render_CanvasBatch, VerticesNameTheirTextureSlotAndCarryTheColourAndPlace) {
    CanvasBatcher batch;
    batch.begin(kGlyphs);
    batch.quad(5, kCorners, kUvs, Vec4(1.0f, 0.5f, 0.0f, 2.0f), Affine2::rotation_about(Vec2(0.0f), 1.5707963f));
    quads(batch, {kGlyphs});
    const auto& v = batch.vertices();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].slot, 1.0f);
    EXPECT_EQ(v[4].slot, 0.0f) << "the glyph atlas is slot 0";
    // 0.5 becomes 128, so 127.5 is rounded up, and the alpha of 2 is cut to 255.
    EXPECT_EQ(v[0].color, (std::array<std::uint8_t, 4>{255, 128, 0, 255})) << "channels are held to 0..1";
    // Turned a quarter about the origin: (10, 0) goes to (0, 10).
    EXPECT_NEAR(v[1].position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v[1].position.y, 10.0f, 1e-4f);
    EXPECT_EQ(v[1].uv, Vec2(1.0f, 0.0f));
}

TEST(render_CanvasBatch, FansBecomeTrianglesAroundTheirFirstPoint) {
    CanvasBatcher batch;
    batch.begin(kGlyphs);
    const std::vector<Vec2> fan{Vec2(5, 5), Vec2(5, 0), Vec2(10, 0), Vec2(10, 10), Vec2(0, 10), Vec2(0, 5)};
    batch.fan(kGlyphs, fan, fan, Vec4(1.0f), Affine2{});
    // Two points enclose no triangle, so this fan must add neither indices nor vertices.
    const std::vector<Vec2> too_few{Vec2(0), Vec2(1)};
    batch.fan(kGlyphs, too_few, too_few, Vec4(1.0f), Affine2{});
    EXPECT_EQ(batch.indices(), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5}));
    EXPECT_EQ(batch.vertices().size(), 6u);
}

TEST(render_CanvasBatch, ASteadyFrameAllocatesNothing) {
    CanvasBatcher batch;
    // These frames let the storage grow to its full size. Four textures compete for three free
    // slots, so the list of draws grows along with the vertices.
    for (int frame = 0; frame < 3; ++frame) {
        batch.begin(kGlyphs);
        for (int i = 0; i < 200; ++i) quads(batch, {kGlyphs, 1, 2, 3, 4});
    }
    const std::uint64_t before = test_support::heap_allocations();
    batch.begin(kGlyphs);
    for (int i = 0; i < 200; ++i) quads(batch, {kGlyphs, 1, 2, 3, 4});
    EXPECT_EQ(test_support::heap_allocations() - before, 0u);
}

TEST(render_Affine2, RotationsComposeDownTheTree) {
    // A quarter turn about (10, 0), then a half turn about the origin.
    const Affine2 inner = Affine2::rotation_about(Vec2(10.0f, 0.0f), 1.5707963f);
    const Affine2 outer = Affine2::rotation_about(Vec2(0.0f), 3.1415927f);
    // The argument of after is applied first: (20, 0) turns about (10, 0) to (10, 10), and the
    // half turn takes that to (-10, -10).
    const Vec2 p = outer.after(inner).apply(Vec2(20.0f, 0.0f));
    const Vec2 expected = outer.apply(inner.apply(Vec2(20.0f, 0.0f)));
    EXPECT_NEAR(p.x, expected.x, 1e-4f);
    EXPECT_NEAR(p.y, expected.y, 1e-4f);
    EXPECT_NEAR(p.x, -10.0f, 1e-4f);
    EXPECT_NEAR(p.y, -10.0f, 1e-4f);
    EXPECT_TRUE(Affine2{}.is_translation());
    EXPECT_FALSE(inner.is_translation());
}

}  // namespace
