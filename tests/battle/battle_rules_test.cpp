// Rules of the battle that need no scene.
#include <gtest/gtest.h>

#include "battle/net_npc.h"

namespace {

// A placed traffic car belongs to the lane its x falls in; a border belongs to the lane left of it.
TEST(Net_NPC_Lane, TheLaneOfAPlacedCarFollowsItsX) {
    const struct {
        float x;
        int lane;
    } cases[] = {{-3.55f, 0}, {-2.46f, 0}, {-2.45f, 0}, {-2.44f, 1}, {0.0f, 1}, {0.01f, 2},
                 {2.45f, 2},  {2.46f, 3},  {3.55f, 3},  {-40.0f, 0}, {40.0f, 3}};
    for (const auto& c : cases) EXPECT_EQ(Net_NPC::Lane_Of(c.x), c.lane) << "x = " << c.x;
}

}  // namespace
