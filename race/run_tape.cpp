/*
 * Turns a race into a list of control events stamped with frame and phase, and feeds such a list
 * back through the same HUD handlers. Stage_Opens picks the mode and resets the state;
 * begin_frame, Routing_Done and end_frame then mark out each frame, and m_Frame advances only in
 * end_frame. Both modes share m_Run, m_Frame, m_Tilt and m_Pointer_X, so recording and playing
 * must count frames and phases alike or presses land at the wrong moment. Race_Ended, or a scene
 * other than the stage, returns the tape to idle.
 */
#include "race/run_tape.h"

#include <cmath>

#include "core/game_mgr.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "race/car_ctr.h"
#include "race/race_state_hash.h"
#include "race/run_store.h"
#include "race/ui_main.h"

namespace {

constexpr int SCHEME_TILT = 2;
constexpr int SCHEME_WHEEL = 3;

// The second frame hook: it runs after every other subsystem has begun the frame, so the tape
// knows that what the HUD reports from then on came after the input routing.
class Run_Tape_Routed : public engine::Subsystem {
public:
    explicit Run_Tape_Routed(engine::Runtime& runtime) : m_Runtime(runtime) {}
    // Run_Tape itself has order -1001, so the two hooks bracket the routing, and a call reported
    // between them is filed with it.
    int order() const override { return 1000; }
    void begin_frame() override {
        if (Run_Tape* tape = m_Runtime.find_service<Run_Tape>()) tape->Routing_Done();
    }

private:
    engine::Runtime& m_Runtime;
};

// The tilt the steering reads: hundredths of a g, truncated as the steering truncates them.
int Tilt_Hundredths(float g) { return static_cast<int>(g * 100.0f); }
// A tilt that the steering reads back as exactly `hundredths`.
float Tilt_Of(int hundredths) {
    // Half a hundredth away from zero keeps float rounding from dropping the value by one: 7
    // becomes 0.075, times 100 is about 7.5 and truncates to 7; -7 mirrors it, and 0 stays 0.
    const float half = hundredths > 0 ? 0.5f : hundredths < 0 ? -0.5f : 0.0f;
    return (static_cast<float>(hundredths) + half) / 100.0f;
}

}  // namespace

// Asking for the second hook here puts it into the frame; without it m_Routed would stay false and
// late calls would be filed under Routing.
Run_Tape::Run_Tape(engine::Runtime& runtime) : m_Runtime(runtime) { runtime.service<Run_Tape_Routed>(); }

Run_Tape::~Run_Tape() = default;

int Run_Tape::Today(engine::Runtime& runtime) {
    const engine::LocalDateTime now = runtime.service<engine::Clock>().utc_now();
    return Run_Date(now.year, now.month, now.day);
}

std::uint64_t Run_Tape::Daily_Seed(int date) {
    // SplitMix64 of the date: neighbouring days get unrelated roads.
    std::uint64_t z = static_cast<std::uint64_t>(date) + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Fills in only what the game data holds; Stage_Opens adds the version, stage, name, date, random
// state and step phase.
Run_Start Run_Tape::Read_Start(const Game_MGR& game) {
    Run_Start start;
    start.Select_Car = game.Select_Car();
    start.UI_Auto = game.Game_UI_Auto();
    start.UI_Tilt = game.Game_UI_Tilt();
    start.UI_Sensitivity = game.Game_UI_Sensitivity();
    start.UI_Camera = game.Game_UI_Camera();
    for (int item = 0; item < Run_Start::ITEMS; ++item)
        start.Item_Select[static_cast<std::size_t>(item)] = game.Get_Item_Select(item);
    for (int index = 0; index < Run_Start::CARS; ++index) {
        Run_Car& car = start.Cars[static_cast<std::size_t>(index)];
        const Car_Save_Info& info = game.Get_CSI(index);
        car.My = info.m_My;
        car.Select_Skin = info.m_Select_Skin;
        // The tables of member pointers tie index i to a named save field. Apply_Start uses the
        // same tables, so the order in a run matches in both directions.
        for (std::size_t i = 0; i < car.Skin.size(); ++i) car.Skin[i] = info.*Car_Save_Info::Skin_Fields[i];
        for (std::size_t i = 0; i < car.Ability.size(); ++i) car.Ability[i] = info.*Car_Save_Info::Ability_Fields[i];
        const Skin_Save_Info& levels = game.Get_Car_Skin_Data(index);
        for (std::size_t i = 0; i < car.Skin_Lv.size(); ++i) car.Skin_Lv[i] = levels.*Skin_Save_Info::Lv_Fields[i];
    }
    return start;
}

// Overwrites the selection, settings and every car's data in the live game, so a caller that needs
// the old values must take them with Read_Start first.
void Run_Tape::Apply_Start(const Run_Start& start, Game_MGR& game) {
    game.Select_Car(start.Select_Car);
    game.Game_UI_Auto(start.UI_Auto);
    game.Game_UI_Tilt(start.UI_Tilt);
    game.Game_UI_Sensitivity(start.UI_Sensitivity);
    game.Game_UI_Camera(start.UI_Camera);
    for (int item = 0; item < Run_Start::ITEMS; ++item)
        game.Set_Item_Select(item, start.Item_Select[static_cast<std::size_t>(item)]);
    for (int index = 0; index < Run_Start::CARS; ++index) {
        const Run_Car& car = start.Cars[static_cast<std::size_t>(index)];
        Car_Save_Info& info = game.Get_CSI(index);
        info.m_My = car.My;
        info.m_Select_Skin = car.Select_Skin;
        for (std::size_t i = 0; i < car.Skin.size(); ++i) info.*Car_Save_Info::Skin_Fields[i] = car.Skin[i];
        for (std::size_t i = 0; i < car.Ability.size(); ++i) info.*Car_Save_Info::Ability_Fields[i] = car.Ability[i];
        Skin_Save_Info& levels = game.Get_Car_Skin_Data(index);
        for (std::size_t i = 0; i < car.Skin_Lv.size(); ++i) levels.*Skin_Save_Info::Lv_Fields[i] = car.Skin_Lv[i];
    }
}

// --- the stage ------------------------------------------------------------------------------------

void Run_Tape::Stage_Opens(const std::string& stage) {
    m_Stage = stage;
    m_Frame = 0;
    m_Recording_Ended = false;
    m_Next_Event = 0;
    // These point into the previous scene's objects, so they are dropped and looked up again.
    m_Hud = nullptr;
    m_Car = nullptr;
    m_Tilt = 0;
    m_Pointer_X = 0;
    Game_MGR* game = Game_MGR::Instance;
    if (!game) {
        m_Mode = Mode::Idle;
        return;
    }
    if (m_Play) {
        m_Mode = Mode::Playing;
        // A copy, so that the same run plays again if the stage reopens before Stop_Playing.
        m_Run = *m_Play;
        m_Run.Track.clear();  // the replay drives its own
        Apply_Start(m_Run.Start, *game);
        m_Runtime.random().restore(m_Run.Start.Random_State);
        m_Runtime.set_fixed_step_phase(m_Run.Start.Step_Phase);
        return;
    }
    m_Mode = Mode::Recording;
    m_Run = Run{};
    const int daily_date = m_Planned_Daily ? Today(m_Runtime) : 0;
    // Must come before the random state is read below: the run then stores the seeded state, and a
    // replay restores it without needing the date.
    if (daily_date != 0) m_Runtime.random().reseed(Daily_Seed(daily_date));
    m_Run.Start = Read_Start(*game);
    m_Run.Start.Game_Version = m_Runtime.application().version;
    m_Run.Start.Stage = stage;
    if (m_Runtime.settings().has("PlayerName")) m_Run.Start.Player_Name = m_Runtime.settings().get_string("PlayerName");
    m_Run.Start.Daily_Date = daily_date;
    m_Run.Start.Random_State = m_Runtime.random().state();
    m_Run.Start.Step_Phase = m_Runtime.fixed_step_phase();
}

bool Run_Tape::On_Stage() const { return m_Mode != Mode::Idle && m_Runtime.scene_name() == m_Stage; }

UI_Main* Run_Tape::Hud() {
    if (!m_Hud) m_Hud = m_Runtime.find_component<UI_Main>();
    return m_Hud;
}

void Run_Tape::Play(Run run) { m_Play = std::move(run); }

void Run_Tape::Stop_Playing() {
    m_Play.reset();
    if (m_Mode == Mode::Playing) m_Mode = Mode::Idle;
}

// --- the frame ------------------------------------------------------------------------------------

void Run_Tape::Before_Frame() {
    // end_frame has already advanced m_Frame, so a call made between frames belongs to the frame
    // about to start, both when recorded and when played.
    if (m_Mode == Mode::Playing && On_Stage()) Apply_Due(Run_Phase::Before_Frame);
}

void Run_Tape::begin_frame() {
    m_Routed = false;
    m_In_Frame = true;
    if (!On_Stage()) {
        m_Mode = Mode::Idle;
        m_Hud = nullptr;
        return;
    }
    if (m_Mode == Mode::Recording) {
        Record_Measured();
        return;
    }
    // Comes first so that this frame's tilt and column are in m_Tilt and m_Pointer_X before they
    // go to the input. They are written every frame because events exist only for changes.
    Apply_Due(Run_Phase::Routing);
    engine::Input& input = m_Runtime.input();
    engine::Vec3 tilt = input.acceleration();
    tilt.x = Tilt_Of(m_Tilt);
    input.set_acceleration(tilt);
    input.set_pointer_position(engine::Vec2(static_cast<float>(m_Pointer_X), input.pointer_position().y));
}

void Run_Tape::end_frame() {
    m_In_Frame = false;
    if (!On_Stage()) return;
    // Must precede the increment, since events are matched against m_Frame.
    if (m_Mode == Mode::Playing) Apply_Due(Run_Phase::After_Updates);
    if (m_Frame % Run_Track_Point::TRACK_STEP == 0) Record_Track();
    ++m_Frame;
    m_Routed = false;
}

void Run_Tape::Record_Measured() {
    const Game_MGR* game = Game_MGR::Instance;
    if (!game) return;
    const engine::Input& input = m_Runtime.input();
    // Only the control that the current scheme uses is recorded, and only when it changes. The
    // first comparison is with the 0 set by Stage_Opens, which is also where a replay starts.
    if (game->Game_UI_Tilt() == SCHEME_TILT) {
        const int tilt = Tilt_Hundredths(input.acceleration().x);
        if (tilt != m_Tilt) Add_Event(Run_Channel::Tilt, tilt);
        m_Tilt = tilt;
    } else if (game->Game_UI_Tilt() == SCHEME_WHEEL) {
        const int column = static_cast<int>(input.pointer_position().x);
        if (column != m_Pointer_X) Add_Event(Run_Channel::Pointer_X, column);
        m_Pointer_X = column;
    }
}

void Run_Tape::Record_Track() {
    // One point every TRACK_STEP frames from the first, so point k is frame k * TRACK_STEP.
    if (!m_Car) m_Car = m_Runtime.find_component<Car_Ctr>();
    if (!m_Car) {
        // Repeating the last point, or a zero point at the start, keeps the index tied to the
        // frame while no car exists.
        m_Run.Track.push_back(m_Run.Track.empty() ? Run_Track_Point{} : m_Run.Track.back());
        return;
    }
    const engine::Vec3 at = m_Car->object().transform().position();
    // Stored in hundredths, rounded to nearest: 12.34 becomes 1234.
    m_Run.Track.push_back({static_cast<int>(std::lround(at.x * 100.0f)), static_cast<int>(std::lround(at.z * 100.0f))});
}

void Run_Tape::Note(Run_Channel channel, int value) {
    // Handlers called by Apply report here too; the mode test keeps a replay from adding to the
    // events it is reading.
    if (m_Mode == Mode::Recording && On_Stage()) Add_Event(channel, value);
}

void Run_Tape::Add_Event(Run_Channel channel, int value) {
    // Measured controls are read at the frame's start, before the routing.
    const bool measured = channel == Run_Channel::Tilt || channel == Run_Channel::Pointer_X;
    // A press during the routing is filed under Routing, one after Routing_Done under
    // After_Updates, and one between end_frame and the next begin_frame under Before_Frame.
    const Run_Phase phase = measured      ? Run_Phase::Routing
                            : !m_In_Frame ? Run_Phase::Before_Frame
                            : m_Routed    ? Run_Phase::After_Updates
                                          : Run_Phase::Routing;
    m_Run.Events.push_back(Run_Event{m_Frame, channel, phase, value});
}

void Run_Tape::Apply_Due(Run_Phase phase) {
    const std::vector<Run_Event>& events = m_Run.Events;
    // The events of one phase of a frame keep their order among themselves.
    for (std::size_t i = m_Next_Event; i < events.size() && events[i].Frame == m_Frame; ++i)
        if (events[i].Phase == phase) Apply(events[i]);
    // The phases of a frame scan the same stretch of events, so the start index moves only after
    // the last phase. If frame 5 holds a Routing and an After_Updates event, moving on after
    // Routing would lose the second. This relies on the events being in frame order.
    if (phase == Run_Phase::After_Updates)
        while (m_Next_Event < events.size() && events[m_Next_Event].Frame <= m_Frame) ++m_Next_Event;
}

void Run_Tape::Apply(const Run_Event& event) {
    // Measured values are held here until begin_frame writes them to the input, so they need no
    // HUD.
    if (event.Channel == Run_Channel::Tilt) {
        m_Tilt = event.Value;
        return;
    }
    if (event.Channel == Run_Channel::Pointer_X) {
        m_Pointer_X = event.Value;
        return;
    }
    UI_Main* hud = Hud();
    if (!hud) return;
    const bool on = event.Value != 0;
    switch (event.Channel) {
        case Run_Channel::Left:
            hud->Btn_UI_Left(on);
            break;
        case Run_Channel::Right:
            hud->Btn_UI_Right(on);
            break;
        case Run_Channel::Accel:
            hud->Btn_UI_Accel(on);
            break;
        case Run_Channel::Brake:
            hud->Btn_UI_Brake(on);
            break;
        case Run_Channel::Booster:
            hud->Btn_UI_Booster(on);
            break;
        case Run_Channel::Handle:
            hud->Btn_UI_Handle(on);
            break;
        // From here on each event stands for one press and its value is ignored.
        case Run_Channel::Camera:
            hud->Btn_UI_Camera();
            break;
        case Run_Channel::Pause:
            hud->Btn_PP_Pause();
            break;
        case Run_Channel::Continue:
            hud->PP_Pause_Continue();
            break;
        case Run_Channel::Setting_Accel:
            hud->Btn_PP_Setting_Accel();
            break;
        case Run_Channel::Setting_Tilt:
            hud->Btn_PP_Setting_Tilt();
            break;
        case Run_Channel::Setting_Sensitivity:
            hud->Btn_PP_Setting_Sensitivity();
            break;
        default:
            break;
    }
}

// --- the end ----------------------------------------------------------------------------------------

void Run_Tape::Race_Ended(int score) {
    // The mode is idle after the first call, so a repeated call for the same race does nothing.
    if (!On_Stage()) return;
    const Run_End end{m_Frame, Race_State_Hash(m_Runtime), score};
    m_Last_End = end;
    engine::log::info("===>> [RUN] {}", Run_End_Line(end));
    if (m_Mode == Mode::Recording) {
        // A played run keeps its recorded End, so Current().End can be compared with Last_End
        // after a replay.
        m_Run.End = end;
        m_Recording_Ended = true;
        if (!m_Runtime.data_folder().root().empty()) {
            Run_Store(m_Runtime.data_folder().root()).Keep(m_Run, Today(m_Runtime));
        }
    }
    // What comes after the result (the reward, the way out) is no part of the run.
    m_Mode = Mode::Idle;
}
