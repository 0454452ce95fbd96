/*
 * Keeps one-shot race state: taking a restart request or a result also clears it.
 */
#include "core/race_session.h"

#include <utility>

bool Race_Session::Begin() {
    m_Came_Back = true;
    return !std::exchange(m_Restart, false);
}

std::optional<int> Race_Session::Take_Result() {
    std::optional<int> result;
    if (m_Came_Back) result = m_Reward_Gold;
    m_Came_Back = false;
    m_Reward_Gold = 0;
    return result;
}

bool Race_Session::Count_Exit() {
    // With a maximum of 5, the fifth exit returns true and restarts the count.
    if (++m_Exit_Count < INTERSTITIAL_MAX) return false;
    m_Exit_Count = 0;
    return true;
}
