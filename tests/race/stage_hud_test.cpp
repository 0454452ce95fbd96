// The race HUD as the real beach stage builds it: what a player sees after a gate.
#include <gtest/gtest.h>

#include "core/game_mgr.h"
#include "lobby/script_main.h"
#include "race/camera_ctr.h"
#include "race/car_ctr.h"
#include "race/ui_main.h"
#include "stage_fixture.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/text.h"

namespace stage_test {
namespace {

class Stage_HUD : public Stage_Test {
protected:
    // The stage with its race started ("GO").
    UI_Main& Racing(engine::Runtime& rt) {
        for (int frame = 0; frame < 600 && Game_MGR::Instance->m_State != RACE_PHASE::RACING; ++frame)
            rt.tick(1.0f / 60.0f);
        EXPECT_EQ(Game_MGR::Instance->m_State, RACE_PHASE::RACING);
        return *rt.find_component<UI_Main>();
    }
};

TEST_F(Stage_HUD, TheStarsOfAGateShowOpaqueOnceTheyHavePoppedIn) {
    engine::Runtime& rt = Load_Stage(7);
    UI_Main& ui = Racing(rt);
    ui.Car_Time_Goal();  // within 50 s: three stars
    Run(0.7f);           // every star has popped in, the popup still holds
    engine::Transform* stars = rt.find("Canvas")->transform().find("UI_Sector/Stars");
    ASSERT_NE(stars, nullptr);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        engine::SceneObject& star = stars->child(i)->object();
        EXPECT_TRUE(star.active_in_hierarchy());
        const ui::Image* image = star.transform().child(0)->object().get<ui::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_FLOAT_EQ(image->color.w, 1.0f) << "a star left transparent is not seen";
        EXPECT_NEAR(star.transform().local_scale().x, 1.0f, 1e-4f);
    }
}

// The low-fuel warning is written beside the gauge while it runs (for a player who cannot hear
// the alarm or tell the gauge's colours), in the player's language, and goes with a refuel.
TEST_F(Stage_HUD, ALowTankIsAlsoWrittenBesideTheFuelGauge) {
    engine::Runtime& rt = Load_Stage(7);
    UI_Main& ui = Racing(rt);
    engine::Transform* low = rt.find("Canvas")->transform().find("UI_Fuel/Text_Low_Fuel");
    ASSERT_NE(low, nullptr);
    Run(0.5f);
    EXPECT_FALSE(low->object().active_in_hierarchy());
    ui.m_fFuel_Curr = UI_Main::FUEL_ALARM_LEVEL - 0.5f;
    Run(0.2f);
    EXPECT_TRUE(low->object().active_in_hierarchy());
    EXPECT_EQ(low->object().get<ui::Text>()->text, "Low fuel");
    ui.Fuel_Get(20);
    Run(0.2f);
    EXPECT_FALSE(low->object().active_in_hierarchy());
}

bool Under(const engine::SceneObject& object, const engine::SceneObject& root) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->object() == &root) return true;
    return false;
}

TEST_F(Stage_HUD, TheRankPopupsButtonCoversNoText) {
    engine::Runtime& rt = Load_Stage(7);
    Run(0.5f);  // the HUD has started (and hidden its popups)
    engine::SceneObject& canvas = *rt.find("Canvas");
    engine::SceneObject& rank = canvas.transform().find("UI_Rank")->object();
    engine::SceneObject& panel = rank.transform().find("Panel_Rank")->object();
    rank.set_active(true);
    for (engine::Transform* child : panel.transform().children()) child->object().set_active(true);
    Run(4.0f);  // the popup has slid in and shown everything
    engine::SceneObject& button = panel.transform().find("Btn_Rank")->object();

    // The popup may be a canvas of its own.
    const ui::Canvas* drawn = canvas.get<ui::Canvas>();
    for (const engine::Transform* t = &panel.transform(); t; t = t->parent())
        if (const ui::Canvas* own = t->object().get<ui::Canvas>()) {
            drawn = own;
            break;
        }
    const std::vector<ui::CanvasItem> items = drawn->draw_list();
    ui::ScreenRect ok{};
    for (const ui::CanvasItem& item : items)
        if (item.object == &button) ok = item.layout.screen_rect();
    ASSERT_GT(ok.size().x, 0.0f) << items.size() << " items; button shown " << button.active_in_hierarchy();
    int texts = 0;
    for (const ui::CanvasItem& item : items) {
        const ui::Text* text = item.object->get<ui::Text>();
        if (!text || text->text.empty() || !Under(*item.object, panel) || Under(*item.object, button)) continue;
        ++texts;
        const ui::ScreenRect r = item.layout.screen_rect();
        const bool overlaps = r.min.x < ok.max.x && ok.min.x < r.max.x && r.min.y < ok.max.y && ok.min.y < r.max.y;
        EXPECT_FALSE(overlaps) << item.object->name() << " \"" << text->text << "\" lies under the OK button";
    }
    EXPECT_GE(texts, 3) << "the title, the rank lines and the explanation were looked at";
}

}  // namespace
}  // namespace stage_test

namespace stage_test {
namespace {

TEST_F(Stage_HUD, LeavingARaceLandsInTheLobbyWithItsControls) {
    engine::Runtime& rt = Load_Stage(7);
    Run(0.5f);
    rt.load_scene("Scene_Main");  // what the collect button and the pause exit load
    Run(0.5f);
    EXPECT_EQ(rt.scene_name(), "Scene_Main");
    ASSERT_NE(rt.find_component<Script_Main>(), nullptr) << "the lobby runs, not an empty screen";
    // Back from a race the garage opens, with its way on to the next race.
    const engine::SceneObject* next = rt.find("Btn_Next");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->active_in_hierarchy()) << "the player has a button to press";
}

}  // namespace
}  // namespace stage_test

namespace stage_test {
namespace {

// Every image under root that shows shows a sprite: a picture without one is a plain box.
std::string Images_Without_Sprites(const engine::Transform& root) {
    std::string missing;
    const ui::Image* image = root.object().get<ui::Image>();
    if (image && root.object().active_in_hierarchy() && !image->sprite && image->color.w > 0.0f)
        missing += root.object().name() + " ";
    for (const engine::Transform* child : root.children()) missing += Images_Without_Sprites(*child);
    return missing;
}

TEST_F(Stage_HUD, ThePauseIconsAndTheOvertakePopupShowTheirSprites) {
    engine::Runtime& rt = Load_Stage(7);
    for (int frame = 0; frame < 600 && Game_MGR::Instance->m_State != RACE_PHASE::RACING; ++frame)
        rt.tick(1.0f / 60.0f);
    UI_Main& ui = *rt.find_component<UI_Main>();
    ui.Btn_PP_Pause();
    Run(0.1f);
    engine::Transform* pause = rt.find("Canvas")->transform().find("UI_Pause");
    ASSERT_NE(pause, nullptr);
    for (int scheme = 0; scheme < 4; ++scheme) {  // each steering scheme shows its own icons
        SCOPED_TRACE(scheme);
        std::string missing;  // the popup's own dimming backdrop is a plain colour on purpose
        for (const engine::Transform* child : pause->children()) missing += Images_Without_Sprites(*child);
        EXPECT_EQ(missing, "");
        ui.Btn_PP_Setting_Tilt();
    }
    ui.PP_Pause_Continue();
    Run(3.5f);

    Car_Ctr& car = *rt.find_component<Camera_Ctr>()->m_Car_Ctr;
    car.Floating_Text(true, 0.02f);
    Run(0.1f);
    std::string missing;
    for (engine::SceneObject* text : car.m_PFT) missing += Images_Without_Sprites(text->transform());
    EXPECT_EQ(missing, "");
}

TEST_F(Stage_HUD, EveryHudTextHasAnOutlineThatReadsOverTheRoad) {
    engine::Runtime& rt = Load_Stage(7);
    Run(0.5f);
    std::string weak;
    for (const auto& object : rt.objects()) {
        const ui::Text* text = object->get<ui::Text>();
        if (!text) continue;
        if (!text->outline || text->outline->color.w < 0.7f) weak += object->name() + " ";
    }
    EXPECT_EQ(weak, "") << "texts without a strong outline";
}

}  // namespace
}  // namespace stage_test
