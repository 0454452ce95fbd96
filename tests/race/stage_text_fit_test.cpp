// Every label of the real screens fits its rectangle as drawn, with the installed fonts: the
// race HUD with every popup shown, every lobby screen, both in each of the sixteen languages,
// and the start-up panels. Shrinking keeps text inside its box;
// this also fails when a box is so small for its text that the text would have to shrink far
// below the size it was designed at (then the box, not the text, needs changing).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.h"
#include "lobby/panel_language.h"
#include "lobby/script_main.h"
#include "localisation/language_mgr.h"
#include "render/canvas_walk.h"
#include "render/text_fonts.h"
#include "render/text_layout.h"
#include "render/text_shaper.h"
#include "scenes/lobby_scene.h"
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

// A label's ink as laid out, for comparing it with its neighbours'.
struct Placed_Ink {
    const engine::SceneObject* object;
    render_test::Ink ink;
};

// Whether two inks cover a common area of more than a pixel each way.
bool Overlap(const render_test::Ink& a, const render_test::Ink& b) {
    if (!a.any || !b.any) return false;
    const engine::Vec2 low = glm::max(a.min, b.min), high = glm::min(a.max, b.max);
    return high.x - low.x > 1.0f && high.y - low.y > 1.0f;
}

// One line per label that leaves its rectangle or had to shrink too far, and, for a screen as
// it shows (not with everything shown at once, where states that take turns meet), per two
// labels of one parent whose texts run into each other.
enum class Neighbours { Ignored, Checked };
std::string Misfits(engine::Runtime& runtime, Neighbours neighbours = Neighbours::Ignored) {
    render::FontLibrary fonts;
    render::TextShaper shaper(fonts);
    render::ShapedTextCache cache(shaper);
    render::CanvasWalker walker;
    std::string report;
    int labels = 0;
    std::vector<Placed_Ink> inks;
    for (const ui::Canvas* canvas : walker.canvases(runtime)) {
        walker.walk(
            *canvas, [&](const engine::SceneObject& object, const ui::RectLayout& layout, const render::Affine2&) {
                const auto* text = object.get<ui::Text>();
                if (!text) return;
                const render::PlacedText placed = render::place_text(cache, *text, layout);
                if (!placed.shaped) return;
                ++labels;
                const engine::Vec2 box = placed.rect.size();
                if (box.x <= 0.0f || box.y <= 0.0f) return;  // unbounded on purpose
                const render_test::Ink ink =
                    render_test::ink_on_screen(fonts, *placed.shaped, placed.rect, text->alignment, placed.scale);
                inks.push_back({&object, ink});
                const engine::Vec2 out = render_test::overflow(ink, placed.rect);
                const float share = static_cast<float>(placed.shaped->pixel_size) * placed.scale /
                                    (static_cast<float>(text->font_size) * layout.scale.y);
                if (out.x > 1.5f || out.y > 0.5f || share < kSmallestShare)
                    report += "  " + object.name() + " \"" + text->text + "\": ink " + std::to_string(out.x) +
                              " across, " + std::to_string(out.y) + " down out of " + std::to_string(box.x) + "x" +
                              std::to_string(box.y) + ", at " + std::to_string(static_cast<int>(share * 100.0f)) +
                              "% of its size\n";
            });
    }
    for (std::size_t i = 0; i < inks.size(); ++i)
        for (std::size_t j = i + 1; j < inks.size(); ++j)
            if (neighbours == Neighbours::Checked &&
                inks[i].object->transform().parent() == inks[j].object->transform().parent() &&
                Overlap(inks[i].ink, inks[j].ink))
                report += "  " + inks[i].object->name() + " \"" + inks[i].object->get<ui::Text>()->text +
                          "\" runs into " + inks[j].object->name() + " \"" + inks[j].object->get<ui::Text>()->text +
                          "\"\n";
    if (labels == 0) report += "  no label was laid out\n";
    return report;
}

class stage_Text_Fit : public Stage_Test {};

// The same screens in each language of the game.
class stage_Text_Fit_In : public Stage_Test, public ::testing::WithParamInterface<const char*> {
protected:
    void Choose_Language() { Language_MGR::Instance->Set_Languge(GetParam()); }
};

TEST_P(stage_Text_Fit_In, EveryRaceScreenLabelFitsItsBox) {
    Load_Stage(7, [this](Game_MGR&) { Choose_Language(); });
    Tick();
    ASSERT_EQ(Language_MGR::Instance->Get_Language(), GetParam());
    Run(5.0f);  // racing, past the countdown: the HUD as it shows
    const std::string racing = Misfits(runtime(), Neighbours::Checked);
    EXPECT_TRUE(racing.empty()) << racing;
    Show_Everything(runtime());
    const std::string misfits = Misfits(runtime());
    EXPECT_TRUE(misfits.empty()) << misfits;
}

TEST_P(stage_Text_Fit_In, EveryLobbyScreenLabelFitsItsBox) {
    Start_Runtime(7);
    scenes::register_all(runtime());
    ASSERT_TRUE(runtime().load_scene_now(scenes::kFirstScene));
    Tick();
    Choose_Language();
    ASSERT_TRUE(runtime().load_scene_now(scenes::kSceneMain));
    Tick(2);
    Script_Main& main = *runtime().find_component<Script_Main>();
    // Each screen as the lobby shows it, with the texts its scripts write there.
    const struct {
        const char* name;
        PP_TYPE screen;
        CARPORT_STATE view;
    } screens[] = {{"title", PP_TYPE::TITLE, CARPORT_STATE::STAND},
                   {"garage", PP_TYPE::CARPORT, CARPORT_STATE::STAND},
                   {"tuning", PP_TYPE::CARPORT, CARPORT_STATE::TUNNING},
                   {"ready", PP_TYPE::READY, CARPORT_STATE::STAND},
                   {"missions", PP_TYPE::MISSION, CARPORT_STATE::STAND},
                   {"boxes", PP_TYPE::RANDOM_CARD, CARPORT_STATE::STAND},
                   {"jewel shop", PP_TYPE::JEWEL_SHOP, CARPORT_STATE::STAND},
                   {"gold shop", PP_TYPE::GOLD_SHOP, CARPORT_STATE::STAND}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        if (screen.screen == PP_TYPE::CARPORT) main.Carport_State = screen.view;
        main.PP_Open(screen.screen);
        if (screen.screen == PP_TYPE::CARPORT) main.Carport_UI(screen.view);
        Tick(2);
        const std::string misfits = Misfits(runtime(), Neighbours::Checked);
        EXPECT_TRUE(misfits.empty()) << misfits;
    }
    // Then every popup and panel at once, the language popup included.
    Show_Everything(runtime());
    const std::string misfits = Misfits(runtime());
    EXPECT_TRUE(misfits.empty()) << misfits;
}

std::vector<const char*> Every_Language() {
    std::vector<const char*> codes;
    for (const auto& entry : Panel_Language::LANGUAGES) codes.push_back(entry.code);
    return codes;
}

INSTANTIATE_TEST_SUITE_P(race, stage_Text_Fit_In, ::testing::ValuesIn(Every_Language()),
                         [](const auto& test) { return std::string(test.param); });

TEST_F(stage_Text_Fit, EveryStartUpPanelLabelFitsItsBox) {
    Start_Runtime(7);
    scenes::register_all(runtime());
    // The managers first: the panels' labels are rows of the language table.
    ASSERT_TRUE(runtime().load_scene_now(scenes::kFirstScene));
    Tick();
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
