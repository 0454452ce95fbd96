/*
 * Turns the frame's canvases into one list of textured triangles and draws it with GL. prepare()
 * does the CPU half: build() empties the batch, the walker hands over each object with its layout
 * and rotation, images and texts append their quads or fans, and the result goes into the frame's
 * fingerprint. draw() then uploads that same batch and issues its draws, so it shows whatever the
 * last prepare() or build() left there. Since nothing is depth tested, the order of appending is
 * the order of overlap.
 */
#include "render/canvas_pass.h"

#include "render/frame_fingerprint.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "engine/runtime.h"
#include "render/canvas_shaders.h"
#include "render/gl_program.h"
#include "render/text_layout.h"
#include "ui/image.h"
#include "ui/text.h"

namespace render {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

const void* byte_offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Grows a buffer's store when the frame needs more, and orphans it each frame so that the
// driver can keep the last frame's data for draws still in flight.
void upload(GLenum target, const void* data, std::size_t bytes, std::size_t& capacity) {
    // At least doubles, so a slowly growing canvas does not resize each frame: with a capacity of
    // 1000, 1100 bytes give 2000, while 5000 bytes give 5000. It never shrinks.
    if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
    // Allocates the whole capacity rather than `bytes`, so the store keeps one size from frame to
    // frame; the next call fills just the part in use.
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// The outline is the text drawn four times, shifted diagonally, under the text itself.
constexpr std::array<Vec2, 4> kOutlineShifts{Vec2(1.0f, 1.0f), Vec2(1.0f, -1.0f), Vec2(-1.0f, 1.0f),
                                             Vec2(-1.0f, -1.0f)};

}  // namespace

// Relies on the order of the members in the class: fonts_ is declared before shaper_, and shaper_
// before texts_, so each one exists before it is handed on.
CanvasPass::CanvasPass() : shaper_(fonts_), texts_(shaper_), glyphs_(fonts_) {}

// The GL objects are made after the program has built. On failure the destructor therefore runs
// with names that are still 0, which the glDelete calls ignore.
std::unique_ptr<CanvasPass> CanvasPass::create(GlslTarget target, std::string& error) {
    std::unique_ptr<CanvasPass> pass(new CanvasPass());
    pass->program_ = GlProgram::build(target, kCanvasVertexShader, kCanvasFragmentShader, {}, error);
    if (!pass->program_) return nullptr;
    const GlProgram& p = *pass->program_;
    p.use();
    // Slot n of a CanvasDraw is read from texture unit n, the unit submit() binds it to. The
    // program keeps these values, so setting them once is enough, but it must be in use while they
    // are set.
    glUniform1i(p.uniform("u_glyphs"), 0);
    glUniform1i(p.uniform("u_texture1"), 1);
    glUniform1i(p.uniform("u_texture2"), 2);
    glUniform1i(p.uniform("u_texture3"), 3);
    pass->screen_uniform_ = p.uniform("u_screen");

    glGenVertexArrays(1, &pass->vertex_array_);
    glGenBuffers(1, &pass->vertex_buffer_);
    glGenBuffers(1, &pass->index_buffer_);
    glBindVertexArray(pass->vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, pass->vertex_buffer_);
    // The vertex array remembers this binding, which is why submit() never binds the index buffer
    // itself. The GL_ARRAY_BUFFER binding is not remembered; each glVertexAttribPointer call below
    // captures it instead.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pass->index_buffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(CanvasVertex));
    for (GLuint location : {kAttribCanvasPosition, kAttribCanvasUv, kAttribCanvasColor, kAttribCanvasSlot})
        glEnableVertexAttribArray(location);
    glVertexAttribPointer(kAttribCanvasPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          byte_offset(offsetof(CanvasVertex, position)));
    glVertexAttribPointer(kAttribCanvasUv, 2, GL_FLOAT, GL_FALSE, stride, byte_offset(offsetof(CanvasVertex, uv)));
    // GL_TRUE scales the bytes to 0..1 for the shader: 255 arrives as 1.0 and 51 as 0.2.
    glVertexAttribPointer(kAttribCanvasColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          byte_offset(offsetof(CanvasVertex, color)));
    glVertexAttribPointer(kAttribCanvasSlot, 1, GL_FLOAT, GL_FALSE, stride, byte_offset(offsetof(CanvasVertex, slot)));
    glBindVertexArray(0);
    return pass;
}

CanvasPass::~CanvasPass() {
    glDeleteVertexArrays(1, &vertex_array_);
    glDeleteBuffers(1, &vertex_buffer_);
    glDeleteBuffers(1, &index_buffer_);
}

// The overlay comes after build(), which would otherwise clear it, and before the fingerprint, so
// that a changed overlay line changes the fingerprint too.
void CanvasPass::prepare(FrameContext& frame, FrameFingerprint& fingerprint) {
    build(frame.runtime);
    if (frame.overlay_text && !frame.overlay_text->empty()) add_overlay(*frame.overlay_text, frame.height);
    fingerprint.add(batch_.vertices());
    fingerprint.add(batch_.indices());
    fingerprint.add(batch_.draws());
}

void CanvasPass::draw(FrameContext& frame) { submit(frame); }

// On a screen 720 high with a line height of 20, one line of text spans y 694 to 714 and its band
// 692 to 716. The player's text scale is not applied here.
void CanvasPass::add_overlay(const std::string& text, int screen_height) {
    constexpr int kPixels = 16;
    constexpr float kMargin = 6.0f;
    const ShapedText& shaped = texts_.get(text, kPixels);
    float width = 0.0f;
    for (const ShapedLine& line : shaped.lines) width = std::max(width, line.width);
    const float top = static_cast<float>(screen_height) - kMargin;
    const ui::ScreenRect rect{Vec2(kMargin, top - shaped.line_height * static_cast<float>(shaped.lines.size())),
                              Vec2(kMargin + width, top)};
    // A dark band under the line, so that it reads over any picture.
    const Vec2 pad(4.0f, 2.0f);
    const Vec2 low = rect.min - pad, high = rect.max + pad;
    const Vec2 white = GlyphAtlas::white_texel();
    batch_.quad(glyphs_.texture(), {low, Vec2(high.x, low.y), high, Vec2(low.x, high.y)}, {white, white, white, white},
                Vec4(0.0f, 0.0f, 0.0f, 0.6f), Affine2{});
    add_glyphs(shaped, ui::TextAlign::UpperLeft, rect, 1.0f, Vec2(0.0f), Vec4(1.0f), Affine2{});
}

// Makes no draw itself, so stats_.draws stays 0 until submit() fills it in.
void CanvasPass::build(engine::Runtime& runtime) {
    stats_ = {};
    text_scale_ = runtime.application().text_scale;
    glyphs_.begin_frame();
    texts_.next_frame();
    batch_.begin(glyphs_.texture());
    const engine::Resources& resources = runtime.resources();
    for (const ui::Canvas* canvas : walker_.canvases(runtime)) {
        walker_.walk(*canvas,
                     [&](const engine::SceneObject& object, const ui::RectLayout& layout, const Affine2& to_screen) {
                         if (const auto* image = object.get<ui::Image>(); image && image->enabled())
                             add_image(*image, layout, to_screen, resources);
                         // Added after the image, so an object that has both shows its text on
                         // top.
                         if (const auto* text = object.get<ui::Text>(); text && text->enabled())
                             add_text(*text, layout, to_screen);
                     });
    }
    stats_.vertices = static_cast<int>(batch_.vertices().size());
}

void CanvasPass::add_image(const ui::Image& image, const ui::RectLayout& layout, const Affine2& to_screen,
                           const engine::Resources& resources) {
    const Vec4 color = image.draw_color();
    const ui::ScreenRect rect = layout.screen_rect();
    // Leaves before the sprite is resolved, so an invisible image costs no texture lookup and is
    // not counted.
    if (color.a <= 0.0f || image.fill_amount() <= 0.0f || rect.size().x <= 0.0f || rect.size().y <= 0.0f) return;
    SpriteTexture picture;
    if (image.sprite) picture = sprites_.resolve(resources, *image.sprite);
    // With a zero axis every uv maps to the white texel, so an image without a picture becomes a
    // plain rectangle of its colour and the code below needs no special case.
    if (!picture.texture) picture = {glyphs_.texture(), {GlyphAtlas::white_texel(), Vec2(0.0f)}};
    ++stats_.images;

    // Shown whole, or cut along one axis (a gauge): a rectangle, with no shape to work out.
    const float a = image.fill_amount();
    // The same fractions cut both the rectangle and the uvs, so the picture is cropped, not
    // squeezed. A fill of 0.3 on a rectangle from x 100 to 300 shows 240 to 300 from the right,
    // otherwise 100 to 160.
    Vec2 uv_min(0.0f), uv_max(1.0f);
    if (a < 1.0f && image.fill_method == ui::FillMethod::Horizontal) {
        if (image.fill_origin == ui::FillOrigin::Right)
            uv_min.x = 1.0f - a;
        else
            uv_max.x = a;
    } else if (a < 1.0f && image.fill_method == ui::FillMethod::Vertical) {
        if (image.fill_origin == ui::FillOrigin::Top)
            uv_min.y = 1.0f - a;
        else
            uv_max.y = a;
    }
    // A full radial image also takes this way; just a partly filled one needs the fan.
    if (a >= 1.0f || image.fill_method != ui::FillMethod::Radial360) {
        const Vec2 size = rect.size();
        const Vec2 low = rect.min + uv_min * size, high = rect.min + uv_max * size;
        const std::array<Vec2, 4> corners{low, Vec2(high.x, low.y), high, Vec2(low.x, high.y)};
        const std::array<Vec2, 4> uvs{picture.frame.map(uv_min), picture.frame.map(Vec2(uv_max.x, uv_min.y)),
                                      picture.frame.map(uv_max), picture.frame.map(Vec2(uv_min.x, uv_max.y))};
        batch_.quad(picture.texture, corners, uvs, color, to_screen);
        return;
    }
    const ui::FillShape shape = image.fill_shape(rect);
    std::array<Vec2, 8> uvs{};
    // Caps the shape at the eight entries of the local array; neither span passed on is longer
    // than n.
    const std::size_t n = std::min(shape.uvs.size(), uvs.size());
    for (std::size_t i = 0; i < n; ++i) uvs[i] = picture.frame.map(shape.uvs[i]);
    batch_.fan(picture.texture, std::span<const Vec2>(shape.points.data(), std::min(shape.points.size(), n)),
               std::span<const Vec2>(uvs).first(n), color, to_screen);
}

void CanvasPass::add_text(const ui::Text& text, const ui::RectLayout& layout, const Affine2& to_screen) {
    const Vec4 color = text.draw_color();
    if (color.a <= 0.0f) return;
    const PlacedText placed = place_text(texts_, text, layout, text_scale_);
    if (!placed.shaped) return;
    ++stats_.texts;
    if (text.outline) {
        // The outline fades with its text: alphas of 0.5 and 0.8 give 0.4.
        const Vec4 outline_color(Vec3(text.outline->color), text.outline->color.a * color.a);
        // The distance is scaled with the layout. Its signs do not matter, since the four shifts
        // cover all diagonals: (2, -2) and (-2, 2) give the same four copies.
        const Vec2 distance = text.outline->distance * layout.scale;
        for (const Vec2& shift : kOutlineShifts)
            add_glyphs(*placed.shaped, text.alignment, placed.rect, placed.scale, shift * distance, outline_color,
                       to_screen);
    }
    add_glyphs(*placed.shaped, text.alignment, placed.rect, placed.scale, Vec2(0.0f), color, to_screen);
}

void CanvasPass::add_glyphs(const ShapedText& shaped, ui::TextAlign alignment, const ui::ScreenRect& rect, float scale,
                            Vec2 offset, Vec4 color, const Affine2& to_screen) {
    // Unrotated text at its drawn size sits on whole pixels, so that it stays crisp.
    const bool snap = to_screen.is_translation() && scale == 1.0f;
    for (std::size_t line = 0; line < shaped.lines.size(); ++line) {
        Vec2 origin = line_origin(shaped, line, rect, alignment, scale) + offset;
        // Rounds the line's origin, not each glyph, so the spacing inside the line stays as
        // shaped.
        if (snap) origin = glm::round(origin);
        const ShapedLine& l = shaped.lines[line];
        for (std::uint32_t i = l.first; i < l.first + l.count; ++i) {
            const ShapedGlyph& glyph = shaped.glyphs[i];
            const GlyphImage* image = glyphs_.get(glyph.face, glyph.glyph, shaped.pixel_size);
            // Skipping a glyph does not move the others, as each position is taken from the line's
            // origin and not summed up here.
            if (!image || image->size.x <= 0.0f) continue;
            const Vec2 top_left = origin + (glyph.position + image->bearing) * scale;
            const Vec2 size = image->size * scale;
            const std::array<Vec2, 4> corners{Vec2(top_left.x, top_left.y - size.y), top_left + Vec2(size.x, -size.y),
                                              top_left + Vec2(size.x, 0.0f), top_left};
            // Corners run from the bottom left, but texel y grows downwards, so the bottom corners
            // take texel_max.y. For texels (40, 60) to (50, 72) the bottom left gets (40, 72) and
            // the top left (40, 60).
            const std::array<Vec2, 4> uvs{Vec2(image->texel_min.x, image->texel_max.y), image->texel_max,
                                          Vec2(image->texel_max.x, image->texel_min.y), image->texel_min};
            batch_.quad(glyphs_.texture(), corners, uvs, color, to_screen);
            ++stats_.glyphs;
        }
    }
}

void CanvasPass::submit(FrameContext& frame) {
    const std::vector<CanvasDraw>& draws = batch_.draws();
    stats_.draws = static_cast<int>(draws.size());
    if (draws.empty()) return;
    program_->use();
    glUniform2f(screen_uniform_, static_cast<float>(frame.width), static_cast<float>(frame.height));
    // Must come before the uploads: the index upload goes to the element buffer of the bound
    // vertex array.
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    upload(GL_ARRAY_BUFFER, batch_.vertices().data(), batch_.vertices().size() * sizeof(CanvasVertex),
           vertex_capacity_);
    upload(GL_ELEMENT_ARRAY_BUFFER, batch_.indices().data(), batch_.indices().size() * sizeof(std::uint32_t),
           index_capacity_);

    // Quads overlap in batch order, so depth must not reject any, and either winding has to show.
    // These settings and the blending remain in force after the pass.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Straight alpha over the picture; the framebuffer's own alpha stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Starts at 0 because other passes may have changed the units, so the first draw binds all
    // four slots. If the glyph atlas is 7, a draw with {7, 9, 0, 0} binds 7, 9, 7, 7, and a
    // following {7, 12, 0, 0} rebinds unit 1 alone.
    std::array<GLuint, kCanvasTextureSlots> bound{};
    for (const CanvasDraw& draw : draws) {
        for (std::size_t slot = 0; slot < kCanvasTextureSlots; ++slot) {
            const GLuint texture = draw.textures[slot] ? draw.textures[slot] : glyphs_.texture();
            if (bound[slot] == texture) continue;
            glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + slot));
            glBindTexture(GL_TEXTURE_2D, texture);
            bound[slot] = texture;
        }
        // The offset is in bytes: first index 600 becomes 2400. The indices count from the start
        // of the shared vertex buffer, as no base vertex is given.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.index_count), GL_UNSIGNED_INT,
                       byte_offset(draw.first_index * sizeof(std::uint32_t)));
        ++frame.draw_calls;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
}

}  // namespace render
