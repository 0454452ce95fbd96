#pragma once
// Daily_Run_Upload: once a daily-road race has ended, its run goes to the game service, which
// replays it and ranks the replayed score on the day's board (the track stays home: the service
// drives its own). It lives on the persistent managers, so an answer that comes after the race
// has gone back to the lobby is still heard. Signed with the ranking signing key under the player's ranking id; without
// either, or offline, nothing is sent. The answer is only logged: the board is the service's.
#include <optional>

#include "engine/component.h"
#include "engine/routine.h"
#include "race/run.h"

class Daily_Run_Upload : public engine::Component {
protected:
    void on_frame() override;

private:
    engine::Routine Upload(Run run);

    std::optional<Run_End> m_Sent;  // the end of the last run sent
};
