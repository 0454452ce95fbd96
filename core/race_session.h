#pragma once
// Race_Session: what one race carries between the lobby and the race scene and back. The
// screen that starts a race sets its mode, each race scene begins the session (a restart of
// the same race is not a new play), the result hands its gold over, and the lobby takes it
// once when it opens. Race exits are counted here for the full-screen advert of every
// INTERSTITIAL_MAX-th exit, battles and races alike. A runtime service:
// runtime.service<Race_Session>(), so a new runtime starts from a fresh session. It also keeps
// the race's shared flags that the road, the traffic, the car and the HUD all read.
#include <optional>

#include "core/game_types.h"

class Race_Session {
public:
    static constexpr int INTERSTITIAL_MAX = 5;

    // Where the lobby opens: 0 just started, 1 lobby shown, 2 a race started (the garage).
    int Scene_Type = 0;
    // 1 while the oncoming-truck warning shows.
    int TRUCK_ALARM = 0;
    // 0 normally; minus the remaining time while a super rush runs.
    float SUPER_RUSH_DELAY = 0.0f;

    GAME_MODE Mode() const { return m_Mode; }
    void Set_Mode(GAME_MODE Mode) { m_Mode = Mode; }

    // The pause popup's restart: the stage loads again as the same race.
    void Ask_Restart() { m_Restart = true; }
    // A race scene starts: true for a new race (a play to count, items to use up), false
    // when it is the restart of the race before. Either way the lobby will see a race came back.
    bool Begin();

    // The gold the race paid, for the lobby's notice (the advert's second pay raises it).
    void Hand_Over_Reward(int Gold) { m_Reward_Gold = Gold; }
    int Reward_Gold() const { return m_Reward_Gold; }
    bool Race_Came_Back() const { return m_Came_Back; }
    // The lobby takes the result once: the race's gold, or nothing when no race came back.
    // Both are cleared either way, so a later lobby shows nothing again.
    std::optional<int> Take_Result();

    // Counts a race exit: true on every INTERSTITIAL_MAX-th, when a full-screen advert is due.
    bool Count_Exit();
    int Exit_Count() const { return m_Exit_Count; }

private:
    GAME_MODE m_Mode = GAME_MODE::NORMAL;
    bool m_Restart = false;
    bool m_Came_Back = false;
    int m_Reward_Gold = 0;
    int m_Exit_Count = 0;
};
