// Every label of the real screens fits its rectangle as drawn, with the installed fonts: the
// race HUD with every popup shown, and the start-up panels. Shrinking keeps text inside its box;
// this also fails when a box is so small for its text that the text would have to shrink far
// below the size it was designed at (then the box, not the text, needs changing).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.h"
#include "render/canvas_walk.h"
#include "render/text_fonts.h"
#include "render/text_layout.h"
#include "render/text_shaper.h"
#include "scenes/scenes.h"
#include "stage_fixture.h"
#include "tests/render/ink_bounds.h"
#include "ui/text.h"

namespace stage_test {
namespace {

// Shown below this share of its design size, a label is unreadable next to its neighbours.
constexpr float kSmallestShare = 0.6f;

// Shows every object under the canvases, hidden popups included.
void Show_Everything(engine::Runtime& runtime) {
    std::vector<engine::Transform*> open;
    for (const auto& object : runtime.objects())
        if (object->get<ui::Canvas>()) open.push_back(&object->transform());
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        t->object().set_active(true);
        for (engine::Transform* child : t->children()) open.push_back(child);
    }
}

// One line per label that leaves its rectangle or had to shrink too far.
std::string Misfits(engine::Runtime& runtime) {
    render::FontLibrary fonts;
    render::TextShaper shaper(fonts);
    render::ShapedTextCache cache(shaper);
    render::CanvasWalker walker;
    std::string report;
    int labels = 0;
    for (const ui::Canvas* canvas : walker.canvases(runtime)) {
        walker.walk(*canvas, [&](const engine::SceneObject& object, const ui::RectLayout& layout, const render::Affine2&) {
            const auto* text = object.get<ui::Text>();
            if (!text) return;
            const render::PlacedText placed = render::place_text(cache, *text, layout);
            if (!placed.shaped) return;
            ++labels;
            const engine::Vec2 box = placed.rect.size();
            if (box.x <= 0.0f || box.y <= 0.0f) return;  // unbounded on purpose
            const engine::Vec2 out = render_test::overflow(
                render_test::ink_on_screen(fonts, *placed.shaped, placed.rect, text->alignment, placed.scale),
                placed.rect);
            const float share = static_cast<float>(placed.shaped->pixel_size) * placed.scale /
                                (static_cast<float>(text->font_size) * layout.scale.y);
            if (out.x > 1.5f || out.y > 0.5f || share < kSmallestShare)
                report += "  " + object.name() + " \"" + text->text + "\": ink " + std::to_string(out.x) + " across, " +
                          std::to_string(out.y) + " down out of " + std::to_string(box.x) + "x" +
                          std::to_string(box.y) + ", at " + std::to_string(static_cast<int>(share * 100.0f)) +
                          "% of its size\n";
        });
    }
    if (labels == 0) report += "  no label was laid out\n";
    return report;
}

class stage_Text_Fit : public Stage_Test {};

TEST_F(stage_Text_Fit, EveryRaceScreenLabelFitsItsBox) {
    Load_Stage();
    Tick();
    Show_Everything(runtime());
    const std::string misfits = Misfits(runtime());
    EXPECT_TRUE(misfits.empty()) << misfits;
}

TEST_F(stage_Text_Fit, EveryStartUpPanelLabelFitsItsBox) {
    Start_Runtime(7);
    scenes::register_all(runtime());
    for (const char* scene : {"Scene_Terms", "Scene_Loading"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(runtime().load_scene_now(scene));
        Show_Everything(runtime());
        const std::string misfits = Misfits(runtime());
        EXPECT_TRUE(misfits.empty()) << misfits;
    }
}

}  // namespace
}  // namespace stage_test
