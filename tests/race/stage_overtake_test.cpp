// Overtakes on the real beach stage: the cars and traffic as the stage makes them, passed side by
// side at a set gap, must score the band of that gap and must not touch at any gap above zero.
#include <gtest/gtest.h>

#include "core/game_mgr.h"
#include "physics/box_collider.h"
#include "physics/rigidbody.h"
#include "race/camera_ctr.h"
#include "race/car_ctr.h"
#include "race/car_npc.h"
#include "race/npc_mgr.h"
#include "stage_fixture.h"

namespace stage_test {
namespace {

struct Gap_Case {
    float gap;  // lateral gap between the two cars' colliders, in metres
    int band;   // 9 = perfect, k = the band of Min + trunc(b * k), 0 = the minimum
};

class Stage_Overtake : public Stage_Test {};

TEST_F(Stage_Overtake, EveryGapScoresItsBandAndNoGapAboveZeroTouches) {
    const Gap_Case cases[] = {{0.005f, 9}, {0.03f, 9}, {0.049f, 9}, {0.055f, 8},
                              {0.099f, 8}, {0.26f, 4}, {0.449f, 1}, {0.46f, 0}};
    for (const Gap_Case& c : cases) {
        SCOPED_TRACE(c.gap);
        engine::Runtime& rt = Load_Stage(7);
        Game_MGR& game = *Game_MGR::Instance;
        Car_Ctr& car = *rt.find_component<Camera_Ctr>()->m_Car_Ctr;
        for (int frame = 0; frame < 600 && game.m_State != RACE_PHASE::RACING; ++frame) rt.tick(1.0f / 60.0f);
        ASSERT_EQ(game.m_State, RACE_PHASE::RACING);

        // The player on the left lane's centre at standstill; a standing traffic car ahead
        // on its right, at the gap between the two colliders.
        const float player_x = NPC_MGR::Line_Pos[0];
        car.object().transform().set_position(engine::Vec3(player_x, 0.0f, 20.0f));
        car.object().get<physics::Rigidbody>()->set_velocity(engine::Vec3(0.0f));
        NPC_MGR& pool = *rt.find("Road")->get<NPC_MGR>();
        Car_NPC* traffic = nullptr;
        for (Car_NPC* npc : pool.m_Car_NPC_List)
            if (!npc->object().active_self() && npc->Get_Forward()) {
                traffic = npc;
                break;
            }
        ASSERT_NE(traffic, nullptr);
        const float w = car.object().get<physics::BoxCollider>()->size().x;
        const float traffic_x = player_x + w * 0.5f + c.gap + traffic->NPC_Car_Width() * 0.5f;
        traffic->object().set_active(true);
        traffic->Respawn(engine::Vec3(traffic_x, 0.0f, 60.0f), 1, 0, 0, 0);
        traffic->m_Distance_Player = -1.0e6f;  // it stands: the player never starts it
        traffic->m_bRun = false;

        const int points = car.m_OverTake_Bonus, perfect = car.m_OverTake_Perfect;
        for (int frame = 0; frame < 900 && car.Car_Pos_Z() < 75.0f; ++frame) rt.tick(1.0f / 60.0f);
        ASSERT_GE(car.Car_Pos_Z(), 75.0f);
        EXPECT_EQ(car.m_Hit_Count, 0) << "the cars must not touch";
        EXPECT_TRUE(traffic->m_bLive);
        const int min = game.m_OverTake_Score_Min, max = game.m_OverTake_Score_Max;
        const float b = static_cast<float>(max - min) / 9.0f;
        const int expected = c.band == 9 ? max : min + static_cast<int>(b * static_cast<float>(c.band));
        EXPECT_EQ(car.m_OverTake_Bonus - points, expected);
        EXPECT_EQ(car.m_OverTake_Perfect - perfect, c.band == 9 ? 1 : 0);
    }
}

}  // namespace
}  // namespace stage_test
