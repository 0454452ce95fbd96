/*
 * Works out the selected car's one-time bonus and pays it, with First_Race_Data holding a mark for
 * each paid car.
 */
#include "rewards/first_race_bonus.h"

#include <cmath>

#include "core/game_mgr.h"
#include "rewards/payment.h"
#include "rewards/reward_files.h"

int First_Race_Bonus::Gold_For(const Game_MGR& game, int Car_Index) {
    // The next car's price; the last car uses its own.
    const int priced = Car_Index + 1 < Game_MGR::CAR_TOTAL ? Car_Index + 1 : Game_MGR::CAR_TOTAL - 1;
    // Rounded down: a next car priced 10000 gives 4000 gold.
    return static_cast<int>(std::floor(static_cast<double>(game.Car_Price(priced)) * GOLD_RATE));
}

std::optional<First_Race_Bonus::Bonus> First_Race_Bonus::Due(const Game_MGR& game) {
    Read_Reward_File(m_Runtime, FILE_NAME, m_FBD);
    const int car = game.Select_Car();
    if (m_FBD.Car(car) != 0) return std::nullopt;
    return Bonus{car, Gold_For(game, car), BONUS_JEWEL};
}

std::optional<First_Race_Bonus::Bonus> First_Race_Bonus::Pay(Game_MGR& game) {
    // Due runs again here and rereads the file, so the payment does not rest on an earlier answer
    // and a marked car gets nothing.
    std::optional<Bonus> due = Due(game);
    if (!due) return std::nullopt;
    ::Pay(game, Payment::Gold(due->gold));
    ::Pay(game, Payment::Jewel(due->jewel));
    game.Save();
    m_FBD.Car(due->car) = 1;
    Write_Reward_File(m_Runtime, FILE_NAME, m_FBD);
    return due;
}
