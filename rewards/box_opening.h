#pragma once
// The rules of opening a star-card box: paying for it, dealing its cards and granting each
// card into the player data. The box panel shows what these report.
#include <vector>

#include "rewards/payment.h"
#include "rewards/random_box_mgr.h"

class Game_MGR;
namespace engine {
class Random;
}

enum class Box_Pay_Result {
    Paid,             // the price was taken and saved
    Short_Of_Stars,   // normal box: nothing happens
    Short_Of_Jewels,  // big box: the jewel shop is offered
    Unknown_Box,
};

// Takes the box's price (exactly enough is enough) and saves.
Box_Pay_Result Pay_For_Box(Game_MGR& game, const Random_Box_MGR& boxes, int Box);

// The cards of a paid box. The first big box ever deals the fixed list and marks the once
// flag (saved) before dealing; every other box draws its list from the weights.
std::vector<RANDOM_REWARD_TYPE> Deal_Box(Game_MGR& game, const Random_Box_MGR& boxes, engine::Random& random, int Box);

// One card as granted.
struct Granted_Card {
    RANDOM_REWARD_TYPE type = RANDOM_REWARD_TYPE::GOLD;  // GOLD after a skin card's gold replacement
    Payment payment;                                     // gold, jewels or the item (none for a skin card)
    bool replaced = false;                               // a skin card that no skin could take, paid as gold
    int car = -1, skin = -1;                             // the skin card's car and skin
    int level = 0;                                       // the skin's level before a level-up, or the new skin's level
    int new_level = 0;                                   // the skin's level after the card
};

// Grants one card and saves what it changed, so that a card shown is never lost.
Granted_Card Grant_Card(Game_MGR& game, const Random_Box_MGR& boxes, engine::Random& random, int Box,
                        RANDOM_REWARD_TYPE Card);
