#pragma once
// Run_Tape: records every single-player race as a run, or plays a run into the race instead of
// a player. A runtime service that takes part in the frame: runtime.service<Run_Tape>().
//
// Recording: the stage's builder calls Stage_Opens first thing, which notes what the race starts
// from (the random generator, the car, its upgrades, skins, items and the control settings). The
// HUD's control handlers, the one path every input takes to the car (on-screen buttons, keys,
// gamepad and the autoplayer all press them), report each call with Note; the tape itself reads
// the device tilt and the pointer column where the steering reads them. At the result the HUD
// calls Race_Ended; the finished run is kept (Run_Store) and its end line logged.
//
// Playing: Play(run) makes the next stage play the run. Stage_Opens then puts the player data
// and the random generator back as the run started, and every frame the tape calls the same
// handlers with the recorded values at the same point of the frame: presses before the frame's
// input is routed, the back key after the frame's updates, a focus change (which comes between
// frames) before the frame, where the replay's frame loop asks for it (Before_Frame).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/subsystem.h"
#include "race/run.h"

namespace engine {
class Runtime;
}
class Car_Ctr;
class Game_MGR;
class UI_Main;

class Run_Tape : public engine::Subsystem {
public:
    explicit Run_Tape(engine::Runtime& runtime);
    ~Run_Tape() override;

    // Before the pointer routing: a played frame's early events come where a player's presses do.
    int order() const override { return -1001; }
    void begin_frame() override;
    void end_frame() override;

    // The race stage is being built (before any of its components runs).
    void Stage_Opens(const std::string& stage);
    // A HUD control handler was called with this value.
    void Note(Run_Channel channel, int value);
    // The race reached its result with this score; the state is hashed now.
    void Race_Ended(int score);

    // The next stage plays this run (until Stop_Playing).
    void Play(Run run);
    void Stop_Playing();
    bool Playing() const { return m_Play.has_value(); }
    // The next races are the daily road of the day they start on (UTC), or normal races.
    void Plan_Daily(bool daily) { m_Planned_Daily = daily; }
    bool Planned_Daily() const { return m_Planned_Daily; }
    // Today's date (yyyymmdd) in UTC, by the clock service.
    static int Today(engine::Runtime& runtime);
    // The date of the daily road on the stage now (recorded or played), 0 for a normal race.
    int Daily_Date() const { return On_Stage() ? m_Run.Start.Daily_Date : 0; }

    // The run of the race on the stage now (recorded so far, or being played).
    const Run& Current() const { return m_Run; }
    // The end of the last race the tape saw finish (recorded or played).
    const std::optional<Run_End>& Last_End() const { return m_Last_End; }
    // The run of the race on the stage now once it has ended as a recording, else nothing.
    const Run* Finished_Recording() const { return m_Recording_Ended ? &m_Run : nullptr; }
    std::uint32_t Frame() const { return m_Frame; }

    // The random seed of a date's daily road: the same for every player that day.
    static std::uint64_t Daily_Seed(int date);
    // What the race starts from, read from the player data; and put back into it.
    static Run_Start Read_Start(const Game_MGR& game);
    static void Apply_Start(const Run_Start& start, Game_MGR& game);

    // Called by the tape's second frame hook once the frame's input has been routed.
    void Routing_Done() { m_Routed = true; }
    // A replay calls this before each frame: the calls the recorded player made between frames.
    void Before_Frame();

private:
    enum class Mode { Idle, Recording, Playing };
    bool On_Stage() const;
    UI_Main* Hud();
    void Record_Measured();
    void Apply_Due(Run_Phase phase);
    void Apply(const Run_Event& event);
    void Add_Event(Run_Channel channel, int value);
    void Record_Track();

    engine::Runtime& m_Runtime;
    Mode m_Mode = Mode::Idle;
    std::string m_Stage;
    Run m_Run;
    std::optional<Run> m_Play;
    std::optional<Run_End> m_Last_End;
    bool m_Planned_Daily = false;
    std::uint32_t m_Frame = 0;
    bool m_Routed = false;
    bool m_In_Frame = false;  // between the tape's begin and end of a frame
    bool m_Recording_Ended = false;
    std::size_t m_Next_Event = 0;    // playing: the first event not yet applied
    UI_Main* m_Hud = nullptr;        // found on the stage's first frame
    const Car_Ctr* m_Car = nullptr;  // the player's car, found once it exists
    int m_Tilt = 0, m_Pointer_X = 0;
};
