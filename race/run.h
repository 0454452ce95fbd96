#pragma once
// A run: what a single-player race started from and what the player did in it, frame by frame,
// so that the race can be played again exactly (a replay, a ghost, a check of a claimed score).
//
// The inputs are kept as changes: an event says that one control took a new value at one frame
// (run-length over the controls' held states), so a three-minute race is a few kilobytes.
// Frames are the race's fixed 1/60 s frames counted from the stage's opening.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the race reads of one car's record: ownership, the chosen skin, the owned skins, the
// ability levels and the skin levels (the score bonuses count every owned car and skin).
struct Run_Car {
    static constexpr int SKINS = 10;
    static constexpr int ABILITIES = 5;
    static constexpr int SKIN_LEVELS = 8;
    int My = 0;
    int Select_Skin = 0;
    std::array<int, SKINS> Skin{};
    std::array<int, ABILITIES> Ability{};
    std::array<int, SKIN_LEVELS> Skin_Lv{};
    bool operator==(const Run_Car&) const = default;
};

struct Run_Start {
    static constexpr int CARS = 9;
    static constexpr int ITEMS = 4;
    std::string Game_Version;
    std::string Stage;
    std::string Player_Name;  // the racer's nickname, shown on a ghost's name tag ("" unknown)
    int Daily_Date = 0;       // yyyymmdd (UTC) for the daily road, 0 for a normal race
    std::uint64_t Random_State = 0;
    double Step_Phase = 0.0;  // the runtime's fixed-step phase when the stage opened
    int Select_Car = 0;
    int UI_Auto = 1, UI_Tilt = 0, UI_Sensitivity = 3, UI_Camera = 0;
    std::array<int, ITEMS> Item_Select{};
    std::array<Run_Car, CARS> Cars{};
    bool operator==(const Run_Start&) const = default;
};

// The controls a run records. Held controls carry 0 or 1; Tilt is the device tilt in hundredths
// of a g (what the tilt steering reads); Pointer_X the pointer's whole pixel column (what the
// steering wheel reads). Camera, Pause, Continue and the pause popup's control settings are
// presses (value 1).
enum class Run_Channel : std::uint8_t {
    Left,
    Right,
    Accel,
    Brake,
    Booster,
    Handle,
    Camera,
    Pause,
    Continue,
    Setting_Accel,
    Setting_Tilt,
    Setting_Sensitivity,
    Tilt,
    Pointer_X,
    Count
};

// When in its frame a control took its value, so that a replay makes the call at the same point.
enum class Run_Phase : std::uint8_t {
    Routing,        // while the frame's input was routed (a press)
    After_Updates,  // after the frame's physics steps (the back key, read by the HUD's update)
    Before_Frame,   // between frames, before the frame began (the window's focus)
    Count
};

struct Run_Event {
    std::uint32_t Frame = 0;
    Run_Channel Channel = Run_Channel::Left;
    Run_Phase Phase = Run_Phase::Routing;
    int Value = 0;
    bool operator==(const Run_Event&) const = default;
};

// Where the player's car was at the end of every TRACK_STEP-th frame, in centimetres: what a
// ghost drives. A replay records its own, so a ghost served by the game service is the track
// the service replayed, never the one an upload claims.
struct Run_Track_Point {
    static constexpr std::uint32_t TRACK_STEP = 10;
    int X_Cm = 0;
    int Z_Cm = 0;
    bool operator==(const Run_Track_Point&) const = default;
};

// The race's end as the race itself saw it.
struct Run_End {
    std::uint32_t Frames = 0;  // frames from the stage's opening to the result
    std::uint64_t Hash = 0;    // Race_State_Hash at the result
    int Score = 0;             // the final score with its bonuses
    bool operator==(const Run_End&) const = default;
};

struct Run {
    Run_Start Start;
    std::vector<Run_Event> Events;  // in frame order
    Run_End End;
    std::vector<Run_Track_Point> Track;
    bool operator==(const Run&) const = default;
};

// The run file: "DORUN", a format version, then varints (see run.cpp).
std::string Encode_Run(const Run& run);
// The run, or nothing with the reason (a file of another format or version, or cut short).
std::optional<Run> Decode_Run(std::string_view bytes, std::string& reason);

// The line a finished race logs and a replay prints: "race end: hash 0x... score N".
std::string Run_End_Line(const Run_End& end);
