/*
 * CHK_Attand turns the saved record into two values, whether today still pays and which slot is
 * next. Collect acts on those values alone, so it pays nothing until the check has found the day
 * collectable. It then pays, moves the slot on and stamps today's date, which the check compares
 * at the next start.
 */
#include "rewards/attendance.h"

#include "core/game_mgr.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "rewards/reward_files.h"

const Attendance::Slots& Attendance::Day_Slots() {
    static const Slots slots{Payment::Gold(1000), Payment::Jewel(5),  Payment::Gold(2000), Payment::Jewel(10),
                             Payment::Gold(3000), Payment::Jewel(15), Payment::Jewel(30)};
    return slots;
}

int Attendance::CHK_Attand() {
    if (m_Enable != NOT_CHECKED) return m_Enable;
    Atten_Data read;
    switch (Read_Reward_File(m_Runtime, FILE_NAME, read)) {
        case Save_Read_Result::Missing:
            m_AD = Atten_Data{};
            m_Day_Index = 0;
            m_Enable = COLLECTABLE;
            break;
        case Save_Read_Result::Read:
        case Save_Read_Result::Restored: {
            m_AD = read;
            // A saved slot outside 0 to 6 falls back to 0, which keeps the table lookup in Collect
            // within bounds.
            m_Day_Index = read.m_Day_Index >= 0 && read.m_Day_Index < DAY_TOTAL ? read.m_Day_Index : 0;
            const engine::LocalDateTime today = m_Runtime.service<engine::Clock>().now();
            const engine::LocalDateTime last{read.m_Year, read.m_Month, read.m_Day};
            // Only a later day pays: a clock moved back to an earlier day pays nothing again.
            const bool valid_last =
                read.m_Month >= 1 && read.m_Month <= 12 && read.m_Day >= 1 && read.m_Day <= 31 && read.m_Year >= 1;
            // A date that fails the range test counts as no earlier collection. Otherwise 31
            // December followed by 1 January pays, and the same day does not.
            m_Enable = !valid_last || today.day_number() > last.day_number() ? COLLECTABLE : COLLECTED;
            break;
        }
        case Save_Read_Result::Unreadable:
        case Save_Read_Result::Denied:
            // m_Enable stays NOT_CHECKED, so Collect refuses and the file is not overwritten.
            engine::log::warn("===>> [ATTEND] {} cannot be read: no attendance this start", FILE_NAME);
            break;
    }
    return m_Enable;
}

std::optional<Payment> Attendance::Collect(Game_MGR& game, int rate) {
    if (m_Enable != COLLECTABLE) return std::nullopt;
    m_Enable = COLLECTED;
    Payment paid = Day_Slots()[static_cast<std::size_t>(m_Day_Index)];
    // The slot was copied, so the shared table keeps its amounts: the last slot at rate 2 pays 60
    // jewels.
    paid.amount *= rate;
    Pay(game, paid);
    game.Save();
    if (m_AD) {
        // Slot 6 wraps round to 0.
        m_Day_Index = (m_Day_Index + 1) % DAY_TOTAL;
        const engine::LocalDateTime today = m_Runtime.service<engine::Clock>().now();
        m_AD->m_Day_Index = m_Day_Index;
        m_AD->m_Year = today.year;
        m_AD->m_Month = today.month;
        m_AD->m_Day = today.day;
        Write_Reward_File(m_Runtime, FILE_NAME, *m_AD);
    }
    return paid;
}
