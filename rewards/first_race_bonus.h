#pragma once
// The first-race bonus: gold and jewels paid once per car, the first time the player comes
// back from a race with it. "FBD.json" marks the cars already paid. A runtime service:
// runtime.service<First_Race_Bonus>().
#include <optional>

#include "rewards/reward_records.h"

class Game_MGR;
namespace engine {
class Runtime;
}

class First_Race_Bonus {
public:
    static constexpr const char* FILE_NAME = "FBD.json";
    static constexpr int BONUS_JEWEL = 30;
    static constexpr float GOLD_RATE = 0.4f;  // of the next car's price

    struct Bonus {
        int car = 0;
        int gold = 0;
        int jewel = 0;
    };

    explicit First_Race_Bonus(engine::Runtime& runtime) : m_Runtime(runtime) {}

    // Reads "FBD.json" (a broken file keeps the record already held) and gives the selected
    // car's bonus when it is still unpaid.
    std::optional<Bonus> Due(const Game_MGR& game);
    // Pays the selected car's bonus once: saves the player data, then marks the car and writes
    // "FBD.json". Nothing when it was paid already.
    std::optional<Bonus> Pay(Game_MGR& game);

    static int Gold_For(const Game_MGR& game, int Car_Index);
    const First_Race_Data& Record() const { return m_FBD; }

private:
    engine::Runtime& m_Runtime;
    First_Race_Data m_FBD;
};
