#pragma once
// The canvas stage of the frame: every active canvas back to front over the 3D picture, with
// its images (sprites from the atlas or their own pictures, tinted and filled part way) and
// texts (shaped and drawn through the glyph atlas, with an outline when asked), in the layout
// the canvas layer computes for the window. Everything goes into one vertex buffer that is
// reused each frame and is drawn in as few draws as the texture slots allow (one, unless a
// frame shows sprites from more than three textures in turn). Needs a current GL context.
#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "render/canvas_batch.h"
#include "render/canvas_walk.h"
#include "render/frame_pass.h"
#include "render/glyph_atlas.h"
#include "render/shader_prelude.h"
#include "render/sprite_textures.h"
#include "render/text_fonts.h"
#include "render/text_shaper.h"
#include "ui/text.h"

namespace engine {
class Resources;
}
namespace ui {
class Image;
class Text;
}  // namespace ui

namespace render {

class GlProgram;

struct CanvasStats {
    int draws = 0;
    int images = 0;
    int texts = 0;
    int glyphs = 0;  // quads of glyphs, outlines included
    int vertices = 0;
};

class CanvasPass final : public FramePass {
public:
    // None, with the reason in `error`, when its shader does not build.
    static std::unique_ptr<CanvasPass> create(GlslTarget target, std::string& error);
    CanvasPass(const CanvasPass&) = delete;
    CanvasPass& operator=(const CanvasPass&) = delete;
    ~CanvasPass() override;

    Stage stage() const override { return Stage::Canvas; }
    void prepare(FrameContext& frame, FrameFingerprint& fingerprint) override;
    void draw(FrameContext& frame) override;

    // The frame's work on the CPU alone (walking, shaping, batching), for measuring it.
    void build(engine::Runtime& runtime);
    const CanvasStats& stats() const { return stats_; }
    TextShaper& shaper() { return shaper_; }
    // The sprite atlas to draw from, decoding already (see AtlasPages).
    void use_atlas(std::shared_ptr<AtlasPages> atlas) { sprites_.use_atlas(std::move(atlas)); }
    const ShapedTextCache& shaped_texts() const { return texts_; }

private:
    CanvasPass();
    void add_image(const ui::Image& image, const ui::RectLayout& layout, const Affine2& to_screen,
                   const engine::Resources& resources);
    void add_text(const ui::Text& text, const ui::RectLayout& layout, const Affine2& to_screen);
    void add_glyphs(const ShapedText& shaped, ui::TextAlign alignment, const ui::ScreenRect& rect, float scale,
                    engine::Vec2 offset, engine::Vec4 color, const Affine2& to_screen);
    // One line at the top left over everything, on a dark band.
    void add_overlay(const std::string& text, int screen_height);
    void submit(FrameContext& frame);

    std::unique_ptr<GlProgram> program_;
    GLint screen_uniform_ = -1;
    GLuint vertex_array_ = 0;
    GLuint vertex_buffer_ = 0;
    GLuint index_buffer_ = 0;
    std::size_t vertex_capacity_ = 0;
    std::size_t index_capacity_ = 0;

    FontLibrary fonts_;
    TextShaper shaper_;
    ShapedTextCache texts_;
    float text_scale_ = 1.0f;  // the player's text size, read once per frame
    GlyphAtlas glyphs_;
    SpriteTextures sprites_;
    CanvasWalker walker_;
    CanvasBatcher batch_;
    CanvasStats stats_;
};

}  // namespace render
