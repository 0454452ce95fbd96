#pragma once
// Random_Box_MGR: the prices, odds and amounts of the star-card boxes, one for the whole run.
// The normal box is paid with stars, the big box with jewels; each deals a list of cards
// drawn from its four outcome weights (A, B, C, and D the rest of 100). The scene may set
// other values than the defaults below.
#include <vector>

#include "engine/component.h"

// What a card gives.
enum class RANDOM_REWARD_TYPE : int { GOLD = 0, JEWEL = 1, ITEM = 2, SKIN_OLD = 3, SKIN_NEW = 4 };

struct Ramdom_Reward_Info {
    RANDOM_REWARD_TYPE m_Reward_Type = RANDOM_REWARD_TYPE::GOLD;
};

class Random_Box_MGR : public engine::Component {
public:
    static constexpr int BOX_NORMAL = 0;
    static constexpr int BOX_BIG = 1;

    // The registered manager, or nullptr before one was created.
    static inline Random_Box_MGR* Instance = nullptr;

    int m_Need_Star = 100;
    int m_Need_Jewel = 60;
    int m_Star_Noraml_GRUP_A = 60;
    int m_Star_Noraml_GRUP_B = 30;
    int m_Star_Noraml_GRUP_C = 9;
    int m_Star_Noraml_GRUP_D = 1;
    int m_Star_Noraml_Gold_A = 1000;
    int m_Star_Noraml_Gold_B = 2000;
    int m_Star_Noraml_JEWEL = 5;
    int m_Star_Big_GRUP_A = 50;
    int m_Star_Big_GRUP_B = 35;
    int m_Star_Big_GRUP_C = 10;
    int m_Star_Big_GRUP_D = 5;
    int m_Star_Big_Gold_A = 8000;
    int m_Star_Big_Gold_B = 12000;
    int m_Star_Big_JEWEL = 8;
    int m_None_Skin_Bonus = 10000;

    // The cards of a box for the draw r (0 ... 99), in dealing order. The first big box ever
    // deals its fixed list whatever the draw.
    std::vector<RANDOM_REWARD_TYPE> Cards_For(int Box, int r, bool First_Big_Box) const;
    // A gold card's amount: Gold_A when the coin shows 1, else Gold_B.
    int Gold_Amount(int Box, int Coin) const;
    int Jewel_Amount(int Box) const;

protected:
    // The first manager registers and survives scene loads; a later one stays inert.
    void on_created() override;
    void on_destroyed() override;
};
