/*
 * Pays the star-card reward and moves its cycle on. Open spends the stars and keeps the paid
 * opening in m_Open, which Pay_Again and Close rely on; without a paid opening both do nothing.
 */
#include "rewards/star_card.h"

#include "core/game_mgr.h"
#include "engine/runtime.h"
#include "rewards/reward_files.h"

Payment Star_Card::Step_Payment(int Step) {
    switch (Step) {
        case 1:
            return Payment::Gold(3000);
        case 2:
            return Payment::Jewel(5);
        case 3:
            return Payment::Item(1, 1);
        default:
            return Payment::Item(0, 1);
    }
}

Star_Card::Opening Star_Card::Open(Game_MGR& game) {
    if (Read_Reward_File(m_Runtime, FILE_NAME, m_SC) == Save_Read_Result::Missing)
        Write_Reward_File(m_Runtime, FILE_NAME, m_SC);
    Opening opening;
    // A stored step outside 0 ... 3 is treated as step 0, so the later steps work from a valid
    // one.
    opening.step = m_SC.m_Select_Index >= 0 && m_SC.m_Select_Index < STEP_TOTAL ? m_SC.m_Select_Index : 0;
    // Read before the stars are spent, so the view shows the count that earned the reward.
    opening.stars = game.Star_Count();
    m_Open.reset();
    m_Paid_Again = false;
    m_Value_Total = 0;
    if (game.runtime().service<Wallet>().Spend(Price::Star(Game_MGR::STAR_MAX)) != Spend_Result::Done) return opening;

    opening.paid = true;
    opening.payment = Step_Payment(opening.step);
    Pay(game, opening.payment);
    game.Save();
    m_Value_Total = opening.payment.amount;
    m_Open = opening;
    return opening;
}

std::optional<Payment> Star_Card::Pay_Again(Game_MGR& game) {
    if (!m_Open || m_Paid_Again) return std::nullopt;
    m_Paid_Again = true;
    Pay(game, m_Open->payment);
    game.Save();
    m_Value_Total += m_Open->payment.amount;
    return m_Open->payment;
}

void Star_Card::Close(bool By_Tap) {
    if (!m_Open) return;
    if (By_Tap) {
        // Counts from the step actually paid; after step 3, (3 + 1) % 4 returns to 0.
        m_SC.m_Select_Index = (m_Open->step + 1) % STEP_TOTAL;
        Write_Reward_File(m_Runtime, FILE_NAME, m_SC);
    }
    m_Open.reset();
}
