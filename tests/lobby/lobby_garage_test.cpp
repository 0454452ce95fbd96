// The garage's showroom: the car list's locks, the ability bars, the show car in its skin and
// turning it with a finger.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "anim/animation.h"
#include "core/game_mgr.h"
#include "engine/render_data.h"
#include "lobby/script_main.h"
#include "lobby_fixture.h"
#include "ui/image.h"

namespace lobby_test {
namespace {

using Phase = engine::PointerEvent::Phase;

std::string Car(int car) { return "PP_Carport/Panel_Select/Scroll/Car_List/Car_" + std::to_string(car); }

class Garage_Test : public Lobby_Test {
protected:
    // Waits for the camera to settle, so that the car's place on the screen no longer shifts when
    // a finger aims at it.
    void Open_Garage(int gold) {
        Load_Lobby([=](Game_MGR& game) { game.Gold(gold); });
        Tap("UI_Main/Panel_Menu/Btn_Start");
        Settle();
    }
    float Yaw() const { return main().m_Car_Show_GO->transform().euler().y; }
    // Each event gets a frame of its own, so the distance of a Move is the distance covered in one
    // frame.
    void Finger(Phase phase, engine::Vec2 at) {
        runtime().input().push_pointer({0, phase, at});
        Tick();
    }
};

// Car 1 costs 30000: one gold less shows the poor lock, the exact price the rich one.
TEST_F(Garage_Test, ALockedCarShowsWhetherItsPriceIsInReach) {
    Open_Garage(29999);
    EXPECT_FALSE(Active(Car(0) + "/Lock")) << "the first car is never locked";
    EXPECT_TRUE(Active(Car(1) + "/Lock/Lock_Poor"));
    EXPECT_FALSE(Active(Car(1) + "/Lock/Lock_Rich"));
    game().Gold(30000);
    // No frame runs between the new balance and the checks, so this call alone has to switch the
    // locks.
    main().Refresh_Gold();
    EXPECT_FALSE(Active(Car(1) + "/Lock/Lock_Poor"));
    ASSERT_TRUE(Active(Car(1) + "/Lock/Lock_Rich"));
    EXPECT_TRUE(runtime().find("Canvas/" + Car(1) + "/Lock/Lock_Rich")->get<anim::Animation>()->is_playing());
    EXPECT_TRUE(Active(Car(2) + "/Lock/Lock_Poor"));
}

TEST_F(Garage_Test, TheAbilityBarsStartFromTheirOffsets) {
    Open_Garage(5000);
    auto fill = [this](const char* bar) {
        return runtime()
            .find(std::string("Canvas/PP_Carport/Panel_Display/Bar_") + bar + "/Fill")
            ->get<ui::Image>()
            ->fill_amount();
    };
    // Speed is drawn from an offset of 100 on a scale of 200, so level 0 fills half the bar and
    // level 12 fills 112 / 200 = 0.56. Booster has no offset: level 10 fills 10 / 100 = 0.1.
    EXPECT_FLOAT_EQ(fill("SPEED"), 100.0f / 200.0f);
    EXPECT_FLOAT_EQ(fill("BOOSTER"), 0.0f);
    Tap(Car(1));  // not owned: its start levels, 12 and 10
    EXPECT_FLOAT_EQ(fill("SPEED"), 112.0f / 200.0f);
    EXPECT_FLOAT_EQ(fill("BOOSTER"), 10.0f / 100.0f);
}

TEST_F(Garage_Test, TheShowCarWearsTheSkinOnShow) {
    // The skin is owned and selected before the lobby loads, so the car must already wear it when
    // it is first shown; the garage is never opened.
    Load_Lobby([](Game_MGR& game) {
        game.Set_Skin(0, 2, 1);
        game.Set_Select_Skin(0, 2);
    });
    engine::SceneObject* paint = main().m_Car_Show_GO->transform().find("Car/Body/Paint")
                                     ? &main().m_Car_Show_GO->transform().find("Car/Body/Paint")->object()
                                     : nullptr;
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->get<engine::MeshRenderer>()->materials.at(0)->name, game().Car_Skin_Path(0, 2));
    EXPECT_EQ(main().m_Car_Show_GO->tag(), "Player");
    EXPECT_EQ(main().m_Car_Show_GO->transform().parent(), &main().m_Car_Show->transform());
}

TEST_F(Garage_Test, AFingerTurnsTheCarAndItCoastsToAStop) {
    Open_Garage(5000);
    const std::optional<engine::Vec2> car = main().Car_Screen_Point();
    ASSERT_TRUE(car);
    const engine::Vec2 on_car = *car + engine::Vec2(0.0f, 20.0f);
    const float start = Yaw();
    Finger(Phase::Down, on_car);
    ASSERT_TRUE(main().m_bTouch_Car);
    Finger(Phase::Move, on_car - engine::Vec2(60.0f, 0.0f));  // 60 pixels left in one frame
    // The turn is pixels times 10 times the frame time: 60 * 10 / 60 = 10 degrees. The remainder
    // folds the difference into -180 to 180, so a turn from 355 to 5 still counts as 10.
    EXPECT_NEAR(std::remainder(Yaw() - start, 360.0f), 60.0f * 10.0f / 60.0f, 0.01f);
    Finger(Phase::Up, on_car - engine::Vec2(60.0f, 0.0f));
    EXPECT_LE(main().m_fMouse_Delta, 20.0f) << "a fast swipe coasts with at most 20";
    Run(0.5f);
    // From 20, half a second at 20 per second leaves 10. One frame takes off about 0.33, which the
    // tolerance of 0.5 covers.
    EXPECT_NEAR(main().m_fMouse_Delta, 10.0f, 0.5f) << "the coasting slows by 20 per second";
    // Brings the coasting to 1.1 seconds, just past the 1 second that a start at 20 needs to reach
    // zero.
    Run(0.6f);
    EXPECT_EQ(main().m_fMouse_Delta, 0.0f);
    const float stopped = Yaw();
    Run(0.3f);
    EXPECT_EQ(Yaw(), stopped);
}

TEST_F(Garage_Test, AFingerBesideTheCarTurnsNothing) {
    Open_Garage(5000);
    const float start = Yaw();
    Finger(Phase::Down, engine::Vec2(40.0f, 400.0f));
    EXPECT_FALSE(main().m_bTouch_Car);
    // On the car these 40 pixels would turn it by almost 7 degrees. The touch began beside it, so
    // neither the move nor the release may have an effect.
    Finger(Phase::Move, engine::Vec2(0.0f, 400.0f));
    Finger(Phase::Up, engine::Vec2(0.0f, 400.0f));
    Run(0.3f);
    EXPECT_EQ(Yaw(), start);
}

}  // namespace
}  // namespace lobby_test
