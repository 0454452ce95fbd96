#pragma once
// The jewel shop's time bonus: a free reward every ten hours, cycling through a fuel item,
// 1000 gold, a maximum-speed item and 2000 gold. "TB.json" keeps the moment (local calendar
// seconds) from which the next one can be collected, so the wait runs while the game is
// closed; moving the device clock back lengthens it, forward shortens it.
// A runtime service: runtime.service<Time_Bonus>().
#include <optional>
#include <string>

#include "rewards/payment.h"
#include "rewards/reward_records.h"

class Game_MGR;
namespace engine {
class Runtime;
}

class Time_Bonus {
public:
    static constexpr const char* FILE_NAME = "TB.json";
    static constexpr double DELAY_SECONDS = 36000.0;  // ten hours
    static constexpr int STEP_TOTAL = 4;

    static Payment Step_Payment(int Step);

    explicit Time_Bonus(engine::Runtime& runtime) : m_Runtime(runtime) {}

    // The shop opens: reads "TB.json" (a missing or broken file starts a new record, ready
    // now, and writes it).
    void Open();
    // Seconds left before the next bonus (0: ready), from the clock service.
    double Remaining() const;
    bool Ready() const { return Remaining() <= 0.0; }
    // The reward that is ready or waited for.
    int Step() const { return m_TBD.m_Bonus; }
    Payment Next_Payment() const { return Step_Payment(m_TBD.m_Bonus); }
    // Pays the ready reward, saves, starts the next wait and writes "TB.json"; nothing while
    // the wait runs.
    std::optional<Payment> Collect(Game_MGR& game);

    // Whether the bonus is ready, for the top bar's pulsing button: no file yet counts as
    // ready, a broken file as not.
    bool CHK_Free();

    // "HH:MM:SS" of the whole seconds left.
    static std::string Countdown_Text(double Seconds);

private:
    engine::Runtime& m_Runtime;
    Time_Bonus_Data m_TBD;
};
