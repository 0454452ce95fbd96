#pragma once
// The shops' offers. The gold shop exchanges jewels for gold in six offers whose rate grows
// with the size (about 500 gold a jewel for the smallest, the rate of a pre-race item, up to
// 750 for the largest); each shop also pays a fixed amount for a watched rewarded advert.
// No offer costs real money.
#include <array>

class Game_MGR;

struct Gold_Offer {
    int gold = 0;   // gold received
    int price = 0;  // jewels paid
    int bonus = 0;  // the part of `gold` above the base rate, shown as "[bonus Bonus]"
};

class Shop_Offers {
public:
    static constexpr int SLOT_MAX = 6;
    static constexpr int AD_OFFER = 10;     // the rewarded-advert offer's button index
    static constexpr int TIME_BONUS = 100;  // the jewel shop's time-bonus button index
    static constexpr int GOLD_AD_REWARD = 1500;
    static constexpr int JEWEL_AD_REWARD = 3;

    static const std::array<Gold_Offer, SLOT_MAX>& Gold_Offers();

    enum class Buy_Result { Bought, Short_Of_Jewels, Input_Locked, Unknown_Offer };
    // Buys gold offer `index`: exactly enough jewels is enough; saves. Nothing while an
    // advert runs (the Input_Lock is held).
    static Buy_Result Buy_Gold(Game_MGR& game, int index);
};
