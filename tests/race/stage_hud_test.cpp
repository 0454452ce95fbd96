// The race HUD as the real beach stage builds it: what a player sees after a gate.
#include <gtest/gtest.h>

#include "core/game_mgr.h"
#include "race/ui_main.h"
#include "stage_fixture.h"
#include "ui/image.h"

namespace stage_test {
namespace {

class Stage_HUD : public Stage_Test {
protected:
    // The stage with its race started ("GO").
    UI_Main& Racing(engine::Runtime& rt) {
        for (int frame = 0; frame < 600 && Game_MGR::Instance->m_State != 1; ++frame) rt.tick(1.0f / 60.0f);
        EXPECT_EQ(Game_MGR::Instance->m_State, 1);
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

}  // namespace
}  // namespace stage_test
