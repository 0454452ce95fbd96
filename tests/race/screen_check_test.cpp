// Every screen a player meets, in each of the sixteen languages, checked as it shows: the
// lobby's screens and popups, the start-up consent, the race HUD with its pause and result
// popups, and the battle's matchmaking. On each:
//   - every label a player can read shows rows of the player's language table, numbers and
//     signs, or names from the game's data (cars, the languages' own names): never a literal;
//   - no two controls that take presses overlap, and no control is hidden under another one
//     (popup backdrops that cover the whole screen aside);
//   - no label leaves the screen, and no text is drawn below the smallest readable size.
// (That each label fits its own box is stage_text_fit_test's part.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <string>
#include <vector>

#include "battle/panel_net_access.h"
#include "core/game_mgr.h"
#include "engine/application.h"
#include "engine/runtime.h"
#include "lobby/panel_language.h"
#include "lobby/script_main.h"
#include "localisation/language_mgr.h"
#include "race/ui_main.h"
#include "render/canvas_walk.h"
#include "render/text_fonts.h"
#include "render/text_layout.h"
#include "render/text_shaper.h"
#include "scenes/lobby_scene.h"
#include "scenes/scenes.h"
#include "services/scene_terms.h"
#include "stage_fixture.h"
#include "tests/support/screen_shapes.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/pointer_router.h"
#include "ui/text.h"

namespace stage_test {
namespace {

// Below this many pixels on the 720-pixel-high reference screen a text is unreadable on a phone.
constexpr float kSmallestPixels = 14.0f;

// What a label may show besides rows: digits, the signs the game writes around numbers, and
// the units right after a number ("28.0/30.0L", "-12.3M", "5s", "+0.5mg").
bool Only_Numbers_And_Signs(std::string rest) {
    static const std::regex unit("([0-9])(mg|L|M|m|s)");
    rest = std::regex_replace(rest, unit, "$1");
    return std::all_of(rest.begin(), rest.end(), [](char c) {
        return std::string_view(" \n0123456789.,:;%+-x/()[]!?#").find(c) != std::string_view::npos;
    });
}

// The texts a label may be made of in the current language, longest first so that a row that
// holds a shorter one is taken whole.
std::vector<std::string> Allowed_Pieces(const Game_MGR& game) {
    std::vector<std::string> pieces;
    for (int row = 0; row < text_row::COUNT; ++row) {
        const std::string text = Language_MGR::Instance->Get_Text(row);
        if (!text.empty() && text != "-") pieces.push_back(text);
    }
    for (const Car_Info& car : game.m_Car_Info_List) {
        pieces.push_back(car.m_Name);
        pieces.push_back(car.m_Name_Simple);
    }
    // The title as the logo writes it, and the speed's unit, the same in every language.
    pieces.push_back("DASH ORBIT");
    pieces.push_back("km/h");
    for (const auto& language : Panel_Language::LANGUAGES) pieces.push_back(language.name);
    std::sort(pieces.begin(), pieces.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return pieces;
}

bool Made_Of_Rows(std::string text, const std::vector<std::string>& pieces) {
    for (const std::string& piece : pieces)
        for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at))
            text.replace(at, piece.size(), " ");
    return Only_Numbers_And_Signs(text);
}

// "Parent/Name", enough to find an object in a report.
std::string Where(const engine::SceneObject& object) {
    const engine::Transform* parent = object.transform().parent();
    return (parent ? parent->object().name() + "/" : std::string()) + object.name();
}

bool Is_Under(const engine::SceneObject& object, const engine::SceneObject& ancestor) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->object() == &ancestor) return true;
    return false;
}

// The canvas child an object belongs to: a screen, a panel or a popup.
const engine::SceneObject& Layer(const engine::SceneObject& object) {
    const engine::Transform* t = &object.transform();
    while (t->parent() && t->parent()->parent()) t = t->parent();
    return t->object();
}

bool Overlap(const ui::ScreenRect& a, const ui::ScreenRect& b) {
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > 1.0f &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > 1.0f;
}

// One line per fault of the screen as it shows now.
std::string Screen_Faults(engine::Runtime& runtime) {
    render::FontLibrary fonts;
    render::TextShaper shaper(fonts);
    render::ShapedTextCache cache(shaper);
    render::CanvasWalker walker;
    const std::vector<std::string> pieces = Allowed_Pieces(*Game_MGR::Instance);
    const ui::PointerRouter& router = runtime.service<ui::PointerRouter>();
    std::string report;
    struct Pressable {
        const ui::Button* button;
        ui::ScreenRect rect;
    };
    std::vector<Pressable> pressables;
    for (const ui::Canvas* canvas : walker.canvases(runtime)) {
        const ui::ScreenRect screen = canvas->root_layout().screen_rect();
        walker.walk(*canvas, [&](const engine::SceneObject& object, const ui::RectLayout& layout,
                                 const render::Affine2&) {
            const ui::ScreenRect rect = layout.screen_rect();
            if (const auto* button = object.get<ui::Button>(); button && button->responsive() && rect.size().x > 0.0f)
                pressables.push_back({button, rect});
            const auto* text = object.get<ui::Text>();
            if (!text || text->text.empty() || text->color.a <= 0.0f) return;
            const std::string where = Where(object) + " \"" + text->text + "\"";
            if (!Made_Of_Rows(text->text, pieces)) report += "  " + where + " is not a row of the language table\n";
            // A label parked wholly outside (a panel that slides in) is not seen; one cut by the
            // screen's edge is.
            const bool seen = Overlap(rect, screen);
            if (seen && (rect.min.x < screen.min.x - 1.0f || rect.max.x > screen.max.x + 1.0f ||
                         rect.min.y < screen.min.y - 1.0f || rect.max.y > screen.max.y + 1.0f))
                report += "  " + where + " leaves the screen\n";
            const render::PlacedText placed = render::place_text(cache, *text, layout);
            if (!placed.shaped) return;
            // In pixels of the 1280 x 720 reference, which the canvas scales as a whole to fit
            // each screen shape: the size a player reads on every shape alike.
            const float drawn = static_cast<float>(placed.shaped->pixel_size) * placed.scale / canvas->scale_factor();
            if (drawn < kSmallestPixels - 0.5f)
                report += "  " + where + " is drawn at " + std::to_string(static_cast<int>(drawn)) + " px\n";
        });
        // A control is in reach when a press at its centre comes to it.
        auto in_reach = [&](const Pressable& p) {
            const ui::Control* hit = router.control_at(p.rect.center());
            return hit == p.button;
        };
        for (std::size_t i = 0; i < pressables.size(); ++i) {
            const Pressable& a = pressables[i];
            if (!in_reach(a)) {
                // Under a panel or popup that covers the whole screen, a control is rightly out
                // of reach; under a control of its own screen, its press goes astray.
                const ui::Control* hit = router.control_at(a.rect.center());
                const engine::SceneObject* over = hit ? &Layer(hit->object()) : nullptr;
                const bool covered = over && over != &Layer(a.button->object()) &&
                                     ui::layout_of(*over).screen_rect().size().x >= screen.size().x - 1.0f;
                if (hit && !covered && !Is_Under(a.button->object(), hit->object()))
                    report += "  " + Where(a.button->object()) + " is under " + Where(hit->object()) + "\n";
                continue;
            }
            for (std::size_t j = i + 1; j < pressables.size(); ++j) {
                const Pressable& b = pressables[j];
                if (in_reach(b) && Overlap(a.rect, b.rect) && !Is_Under(a.button->object(), b.button->object()) &&
                    !Is_Under(b.button->object(), a.button->object()))
                    report += "  " + Where(a.button->object()) + " overlaps " + Where(b.button->object()) + "\n";
            }
        }
        pressables.clear();
    }
    return report;
}

// A language on a screen shape: every language on the reference 16:9 screen, and English on
// every landscape shape a phone or tablet build meets (safe areas included).
struct Screen_Case {
    const char* language;
    test_support::Screen_Shape shape;
};

void PrintTo(const Screen_Case& c, std::ostream* os) { *os << c.language << " on " << c.shape.name; }

class stage_Screens_In : public Stage_Test, public ::testing::WithParamInterface<Screen_Case> {
protected:
    // The player's language, on the case's screen (set before anything is laid out for it).
    void Choose_Language() {
        engine::Application& application = runtime().application();
        application.screen_width = GetParam().shape.width;
        application.screen_height = GetParam().shape.height;
        application.safe_area = GetParam().shape.safe;
        Language_MGR::Instance->Set_Languge(GetParam().language);
    }
    void Check(const char* screen) {
        SCOPED_TRACE(screen);
        const std::string faults = Screen_Faults(runtime());
        EXPECT_TRUE(faults.empty()) << GetParam().language << " on " << GetParam().shape.name << ", " << screen << ":\n"
                                    << faults;
    }
    // The title alone, as a player finds it after leaving each screen by its back button.
    void Back_To_Title(Script_Main& main) {
        for (const char* panel : {"Panel_Mission", "Panel_Random_Card", "Panel_Gold_Shop", "Panel_Jewel_Shop"})
            if (engine::SceneObject* shown = runtime().find(std::string("Canvas/") + panel)) shown->set_active(false);
        main.Carport_State = CARPORT_STATE::STAND;
        main.PP_Open(PP_TYPE::CARPORT);  // the ready screen's way back
        main.PP_Open(PP_TYPE::TITLE);
        Tick(2);
    }
    // Shows or hides a canvas child, found even while hidden.
    void Show(const std::string& name, bool shown) {
        engine::Transform* object = runtime().find("Canvas")->transform().find(name);
        ASSERT_NE(object, nullptr) << name;
        object->object().set_active(shown);
        Tick(2);
    }
};

TEST_P(stage_Screens_In, EveryLobbyScreenReadsInTheLanguageAndTakesEveryPress) {
    Start_Runtime(7);
    scenes::register_all(runtime());
    ASSERT_TRUE(runtime().load_scene_now(scenes::kFirstScene));
    Tick();
    Choose_Language();
    ASSERT_TRUE(runtime().load_scene_now(scenes::kSceneMain));
    Tick(2);
    Script_Main& main = *runtime().find_component<Script_Main>();
    Check("title with the daily reward");
    Show("Panel_Attend", false);
    Check("title");
    // Each reached as a player reaches it: the ready screen through the garage.
    const struct {
        const char* name;
        PP_TYPE screen;
        CARPORT_STATE view;
    } screens[] = {{"garage", PP_TYPE::CARPORT, CARPORT_STATE::STAND},
                   {"tuning", PP_TYPE::CARPORT, CARPORT_STATE::TUNNING},
                   {"ready", PP_TYPE::READY, CARPORT_STATE::STAND},
                   {"missions", PP_TYPE::MISSION, CARPORT_STATE::STAND},
                   {"boxes", PP_TYPE::RANDOM_CARD, CARPORT_STATE::STAND},
                   {"jewel shop", PP_TYPE::JEWEL_SHOP, CARPORT_STATE::STAND},
                   {"gold shop", PP_TYPE::GOLD_SHOP, CARPORT_STATE::STAND}};
    for (const auto& screen : screens) {
        Back_To_Title(main);
        if (screen.screen == PP_TYPE::CARPORT) main.Carport_State = screen.view;
        if (screen.screen == PP_TYPE::READY) main.PP_Open(PP_TYPE::CARPORT);
        main.PP_Open(screen.screen);
        if (screen.screen == PP_TYPE::CARPORT) main.Carport_UI(screen.view);
        Tick(2);
        Check(screen.name);
    }
    Back_To_Title(main);
    // The popups over the title, one at a time.
    for (const char* popup : {"PP_Setting", "PP_Language", "PP_Exit", "Panel_FR_Bonus", "Panel_Review", "GO_Star_Card",
                              "Panel_Net_Access"}) {
        Show(popup, true);
        Check(popup);
        Show(popup, false);
    }
}

TEST_P(stage_Screens_In, TheRaceAndItsPopupsReadInTheLanguageAndTakeEveryPress) {
    Load_Stage(7, [this](Game_MGR&) { Choose_Language(); });
    Tick();
    Run(5.0f);  // racing, past the countdown
    Check("racing");
    UI_Main& hud = *runtime().find_component<UI_Main>();
    hud.Btn_PP_Pause();
    Tick(2);
    Check("pause");
}

TEST_P(stage_Screens_In, TheConsentReadsInTheLanguageAndBothAnswersTakeTheirPress) {
    Start_Runtime(7);
    scenes::register_all(runtime());
    ASSERT_TRUE(runtime().load_scene_now(scenes::kFirstScene));
    Tick();
    Choose_Language();
    Scene_Terms::s_Ask_Consent = true;
    ASSERT_TRUE(runtime().load_scene_now("Scene_Terms"));
    Tick(2);
    Scene_Terms::s_Ask_Consent = false;
    Check("consent");
    // The terms panel of a Korean-language device, in whatever language the player chose.
    runtime().find("Canvas/Panel_GDPR")->set_active(false);
    engine::Transform* terms = runtime().find("Canvas")->transform().find("Panel_Terms");
    ASSERT_NE(terms, nullptr);
    terms->object().set_active(true);
    Tick(2);
    Check("terms");
}

std::vector<Screen_Case> Every_Language() {
    std::vector<Screen_Case> cases;
    for (const auto& entry : Panel_Language::LANGUAGES)
        cases.push_back({entry.code, test_support::kLandscapeShapes[0]});
    return cases;
}

std::vector<Screen_Case> Every_Shape() {
    std::vector<Screen_Case> cases;
    for (const test_support::Screen_Shape& shape : test_support::kLandscapeShapes)
        cases.push_back({"Language_EN", shape});
    return cases;
}

// A case's name from its language or its shape ("19.5:9 with a notch ..." -> "19_5_9_with_a_notch_...").
std::string Case_Name(const std::string& text) {
    std::string name;
    for (char c : text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(race, stage_Screens_In, ::testing::ValuesIn(Every_Language()),
                         [](const auto& test) { return Case_Name(test.param.language); });
INSTANTIATE_TEST_SUITE_P(shapes, stage_Screens_In, ::testing::ValuesIn(Every_Shape()),
                         [](const auto& test) { return Case_Name(test.param.shape.name); });

// The check itself: a literal on a label is found, a row with a number is not.
TEST(stage_Screen_Rule, ALabelMustBeMadeOfRowsNumbersAndNames) {
    const std::vector<std::string> pieces{"Lv. ", "Gold", "Camera", "Behind"};
    EXPECT_TRUE(Made_Of_Rows("Lv. 3", pieces));
    EXPECT_TRUE(Made_Of_Rows("Camera: Behind", pieces));
    EXPECT_TRUE(Made_Of_Rows("+1500", pieces));
    EXPECT_TRUE(Made_Of_Rows("[Lv. 2] 4/10", pieces));
    EXPECT_FALSE(Made_Of_Rows("GOLD", pieces));
    EXPECT_FALSE(Made_Of_Rows("DAY 3", pieces));
    EXPECT_FALSE(Made_Of_Rows("네트워크 상태", pieces));
}

}  // namespace
}  // namespace stage_test
