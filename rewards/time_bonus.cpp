/*
 * Pays a reward, then holds the next one back until a stored moment. Open loads the record,
 * Remaining compares its moment with the clock, and Collect pays, sets a new moment and moves the
 * cycle on. CHK_Free answers from the file without writing it, and takes the record over when one
 * was read.
 */
#include "rewards/time_bonus.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/game_mgr.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "rewards/reward_files.h"

Payment Time_Bonus::Step_Payment(int Step) {
    switch (Step) {
        case 1:
            return Payment::Gold(1000);
        case 2:
            return Payment::Item(2, 1);
        case 3:
            return Payment::Gold(2000);
        default:
            return Payment::Item(3, 1);
    }
}

void Time_Bonus::Open() {
    Time_Bonus_Data read;
    const Save_Read_Result result = Read_Reward_File(m_Runtime, FILE_NAME, read);
    if (Was_Read(result)) {
        m_TBD = read;
        if (m_TBD.m_Bonus < 0 || m_TBD.m_Bonus >= STEP_TOTAL) m_TBD.m_Bonus = 0;
        return;
    }
    if (result == Save_Read_Result::Unreadable)
        engine::log::warn("===>> [TB] {} cannot be read: the time bonus starts afresh", FILE_NAME);
    m_TBD = Time_Bonus_Data{};
    Write_Reward_File(m_Runtime, FILE_NAME, m_TBD);
}

double Time_Bonus::Remaining() const {
    // A moment already past gives a negative difference, which is held at 0.
    return std::max(0.0, m_TBD.m_Seconds - m_Runtime.service<engine::Clock>().now_seconds());
}

std::optional<Payment> Time_Bonus::Collect(Game_MGR& game) {
    if (!Ready()) return std::nullopt;
    // Taken before m_Bonus moves on, because Next_Payment reads it.
    const Payment paid = Next_Payment();
    Pay(game, paid);
    game.Save();
    // Counted from now and not from the old moment, so bonuses left uncollected do not pile up.
    m_TBD.m_Seconds = m_Runtime.service<engine::Clock>().now_seconds() + DELAY_SECONDS;
    m_TBD.m_Bonus = (m_TBD.m_Bonus + 1) % STEP_TOTAL;
    Write_Reward_File(m_Runtime, FILE_NAME, m_TBD);
    engine::log::info("===>> [TB] paid {}; next in {} s", Describe(paid), DELAY_SECONDS);
    return paid;
}

bool Time_Bonus::CHK_Free() {
    Time_Bonus_Data read;
    switch (Read_Reward_File(m_Runtime, FILE_NAME, read)) {
        case Save_Read_Result::Missing:
            return true;
        case Save_Read_Result::Unreadable:
            return false;
        default:
            break;
    }
    m_TBD = read;
    return Ready();
}

std::string Time_Bonus::Countdown_Text(double Seconds) {
    // Rounded down: 3725.9 becomes 3725 and shows 01:02:05, and the last part of a second shows
    // 00:00:00 while Ready is still false.
    const auto whole = static_cast<long long>(std::floor(std::max(0.0, Seconds)));
    return fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole % 3600 / 60, whole % 60);
}
