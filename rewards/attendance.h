#pragma once
// The attendance rule: one reward per calendar day along a seven-day track, doubled when the
// player watches a rewarded advert. "AD.json" keeps the date of the last collection and the
// next day slot. The day is checked once per run (a day that begins while the game runs is
// noticed at the next start), as a runtime service: runtime.service<Attendance>().
#include <array>
#include <optional>

#include "rewards/payment.h"
#include "rewards/reward_records.h"

class Game_MGR;
namespace engine {
class Runtime;
}

class Attendance {
public:
    static constexpr const char* FILE_NAME = "AD.json";
    static constexpr int DAY_TOTAL = 7;
    // m_Enable: not checked yet, collected today, collectable.
    static constexpr int NOT_CHECKED = -1;
    static constexpr int COLLECTED = 0;
    static constexpr int COLLECTABLE = 1;

    // The seven day slots: gold on days 1, 3 and 5, jewels on days 2, 4, 6 and 7.
    using Slots = std::array<Payment, DAY_TOTAL>;
    static const Slots& Day_Slots();

    explicit Attendance(engine::Runtime& runtime) : m_Runtime(runtime) {}

    // Checks the day once per run and answers COLLECTABLE, COLLECTED, or NOT_CHECKED when
    // "AD.json" could not be read (no attendance this start; checked again at the next).
    int CHK_Attand();
    int Enable() const { return m_Enable; }
    int Day_Index() const { return m_Day_Index; }
    bool Collectable() const { return m_Enable == COLLECTABLE; }

    // Pays today's slot `rate` times, saves, moves to the next slot and writes "AD.json".
    // Nothing (and no change) unless today's reward is still collectable.
    std::optional<Payment> Collect(Game_MGR& game, int rate);

private:
    engine::Runtime& m_Runtime;
    std::optional<Atten_Data> m_AD;
    int m_Enable = NOT_CHECKED;
    int m_Day_Index = 0;
};
