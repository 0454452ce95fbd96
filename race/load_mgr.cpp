// Load_MGR: start-up, the road blocks, the traffic rows and the truck warning.
#include "race/load_mgr.h"

#include <algorithm>

#include "anim/animation.h"
#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "race/camera_ctr.h"
#include "race/car_ctr.h"
#include "race/run_tape.h"
#include "race/ui_main.h"

namespace {

// New blocks wait here, far behind the road's first block at z 0, until Road_Add moves them into
// place.
constexpr float Road_Parked_Z = -4500.0f;
constexpr float Truck_Marker_Ahead = 100.0f;  // the lane marker shows this far ahead of the car
constexpr int Spawn_Jitter = 30;              // traffic z varies by [-30, 30) around the row's distance
constexpr int Line_Change_Rate = 10;
constexpr int Channel_Effects = 1;
constexpr int SE_truckpass = 10;

}  // namespace

engine::SceneObject* Load_MGR::Player_Car(const engine::Runtime& Runtime) {
    const Camera_Ctr* camera = Runtime.find_component<Camera_Ctr>();
    return camera ? camera->m_GO : nullptr;
}

// --- start ------------------------------------------------------------------------------------

void Load_MGR::on_start() {
    Read_NPC_Unit_Info("NPC_Unit_Info");
    Read_NPC_Spawn_Info("NPC_Spawn_Info");
    if (m_NPC_Spawn_Info.empty()) engine::log::error("===>> Load_MGR: the spawn table has no rows: no traffic");
    // The flag lives in a runtime service rather than in this component; a 1 left there would make
    // Update_Truck_Alarm start as if a warning were already showing.
    runtime().service<Race_Session>().TRUCK_ALARM = 0;

    if (engine::SceneObject* road = runtime().find("Road")) m_NPC_MGR = road->get<NPC_MGR>();
    if (!m_NPC_MGR) engine::log::error("===>> missing: Load_MGR: Road with NPC_MGR");
    m_Car = Player_Car(runtime());
    m_Car_Ctr = m_Car ? m_Car->get<Car_Ctr>() : nullptr;
    if (!m_Car_Ctr) engine::log::error("===>> missing: Load_MGR: the player car with Car_Ctr of Camera_Ctr");

    Create_Road_Blocks();
    m_UI_Main = m_Canvas ? m_Canvas->get<UI_Main>() : nullptr;
    if (!m_UI_Main) engine::log::error("===>> missing: Load_MGR: UI_Main on m_Canvas");
    Create_Items();
    for (int i = 0; i < 3; ++i) {
        Booster_Add();
        Fuel_Add();
    }
    Find_Truck_Alarm();
    // Must follow Create_Road_Blocks, as Road_Add lays nothing without pools. With the default
    // values this puts five blocks at z 0, 50, 100, 150 and 200.
    Road_Add(m_Road_View_Total);
}

void Load_MGR::Find_Truck_Alarm() {
    m_TF_UI_Truck_Alarm = m_Canvas ? m_Canvas->transform().find("UI_Truck_Alarm") : nullptr;
    if (!m_TF_UI_Truck_Alarm) engine::log::error("===>> missing: Load_MGR: UI_Truck_Alarm under the canvas");
    engine::SceneObject* markers = runtime().find("Truck_Alarm");
    if (!markers) {
        engine::log::error("===>> missing: Load_MGR: Truck_Alarm");
        return;
    }
    // Child order decides the lane: Show_Truck_Alarm indexes this list by lane number, so
    // reordering the markers in the scene would light the wrong lanes.
    for (engine::Transform* marker : markers->transform().children())
        m_GO_Truck_Alarm_Load.push_back(&marker->object());
}

// --- road blocks ------------------------------------------------------------------------------

void Load_MGR::Create_Road_Blocks() {
    // One entry per sample, even for a missing one, so that an index here stays equal to the block
    // type. A missing sample leaves an empty pool, which Road_Add skips.
    m_Road_Block_Info.assign(m_GO_Road_Sample.size(), {});
    for (std::size_t i = 0; i < m_GO_Road_Sample.size(); ++i) {
        if (!m_GO_Road_Sample[i]) {
            engine::log::error("===>> missing: Load_MGR: m_GO_Road_Sample[{}]", i);
            continue;
        }
        for (int j = 0; j < m_Road_Block_Total; ++j) {
            engine::SceneObject* block = runtime().instantiate(
                *m_GO_Road_Sample[i], engine::Vec3(0.0f, 0.0f, Road_Parked_Z), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
            if (!block) continue;
            if (i != 0) block->set_active(false);  // only the first type shows at the start
            m_Road_Block_Info[i].m_Road_List.push_back(block);
        }
    }
}

int Load_MGR::Stage_Loop() const {
    const Game_MGR* game = Game_MGR::Instance;
    if (!game) return 0;
    // Any other stage number falls back to the beach loop. The 0 returned without a game manager
    // makes Road_Add change type at every block.
    switch (game->m_Select_Stage) {
        case 1:
            return game->m_Stage_Beach_Night_Loop;
        case 2:
            return game->m_Stage_City_Loop;
        case 3:
            return game->m_Stage_City_Night_Loop;
        default:
            return game->m_Stage_Beach_Loop;
    }
}

void Load_MGR::Road_Add(int Road_View_Total) {
    // The index is raised before it is compared, so the first type gets `loop` blocks and each
    // later type one more. With a loop of 3, blocks 0 to 2 are of type 0, blocks 3 to 6 of type 1,
    // and then the type changes again, wrapping round to 0 after the last.
    if (m_Road_Block_Info.empty()) return;
    const int loop = Stage_Loop();
    for (int n = 0; n < Road_View_Total; ++n) {
        // Counts every slot, including one skipped for an empty pool, so a missing type leaves a
        // gap and does not shift the blocks after it.
        const int c = m_Road_Count++;
        if (++m_Road_Block_Loop_Index > loop) {
            m_Road_Block_Type = (m_Road_Block_Type + 1) % static_cast<int>(m_Road_Block_Info.size());
            m_Road_Block_Loop_Index = 0;
            // Pools other than the first were created inactive and are switched on here. The
            // previous type stays active, since its blocks may still be in view.
            for (engine::SceneObject* block :
                 m_Road_Block_Info[static_cast<std::size_t>(m_Road_Block_Type)].m_Road_List)
                block->set_active(true);
        }
        Road_Block_Info& pool = m_Road_Block_Info[static_cast<std::size_t>(m_Road_Block_Type)];
        if (pool.m_Road_List.empty()) continue;
        // The pool is used in a ring, so the block moved is the one laid longest ago in this type.
        // The pool must therefore be large enough that this block is already behind the car.
        pool.m_Road_List[static_cast<std::size_t>(pool.Road_Index)]->transform().set_position(
            engine::Vec3(0.0f, 0.0f, m_fRoad_Pos_Z + m_fRoad_Length * static_cast<float>(c)));
        pool.Road_Index = (pool.Road_Index + 1) % static_cast<int>(pool.m_Road_List.size());
    }
}

// --- every frame ------------------------------------------------------------------------------

float Load_MGR::Car_Z() const { return m_Car_Ctr ? m_Car_Ctr->Car_Pos_Z() : 0.0f; }

void Load_MGR::on_frame() {
    // Without a player car this is 0, so with the default distances neither road nor traffic is
    // ever added.
    const float car_z = Car_Z();
    // With the defaults, passing z 50 raises the target to 100 and lays the sixth block at z 250.
    // At most one block is laid per frame; a car that crosses two lengths at once is caught up
    // with on the next frame.
    if (car_z > m_fRoad_Target_Length) {
        m_fRoad_Target_Length += m_fRoad_Length;
        Road_Add(1);
    }
    Shuffle_Lines();
    Update_Truck_Alarm();
    // Compares with the previous row's z, so a new row is made once the car passes the last one.
    // The check for an empty table guards the indexing in Spawn_Row.
    if (m_fNPC_On_Distance < car_z && !m_NPC_Spawn_Info.empty()) Spawn_Row();
    Recycle_Missed(m_Item_Booster, &Load_MGR::Booster_Add);
    Recycle_Missed(m_Item_Fuel, &Load_MGR::Fuel_Add);
}

void Load_MGR::Shuffle_Lines() {
    // Starting from 0, 1, 2, 3 and only swapping keeps this a permutation, so two slots of a row
    // never share a lane. The draws are taken every frame, whether or not a row spawns; changing
    // their number shifts all later draws from the runtime's generator.
    for (int k = 0; k < NPC_MGR::LINE_TOTAL; ++k) m_Line_Random[static_cast<std::size_t>(k)] = k;
    for (int k = 0; k < NPC_MGR::LINE_TOTAL; ++k)
        std::swap(m_Line_Random[static_cast<std::size_t>(k)],
                  m_Line_Random[static_cast<std::size_t>(runtime().random().range(0, NPC_MGR::LINE_TOTAL))]);
}

// --- traffic rows -----------------------------------------------------------------------------

engine::Random& Load_MGR::Row_Random() {
    const Run_Tape* tape = runtime().find_service<Run_Tape>();
    const int date = tape ? tape->Daily_Date() : 0;
    if (date == 0) return runtime().random();
    // Uses the row count before Spawn_Row raises it: the day's first row is seeded with the daily
    // seed + 0, the second with + 1.
    m_Daily_Row_Random.reseed(Run_Tape::Daily_Seed(date) + static_cast<std::uint64_t>(m_Rows_Spawned));
    // Put back in order first, because the shuffle would otherwise depend on what the per-frame
    // shuffle left here.
    for (int k = 0; k < NPC_MGR::LINE_TOTAL; ++k) m_Line_Random[static_cast<std::size_t>(k)] = k;
    for (int k = 0; k < NPC_MGR::LINE_TOTAL; ++k)
        std::swap(m_Line_Random[static_cast<std::size_t>(k)],
                  m_Line_Random[static_cast<std::size_t>(m_Daily_Row_Random.range(0, NPC_MGR::LINE_TOTAL))]);
    return m_Daily_Row_Random;
}

void Load_MGR::Spawn_Row() {
    // Has to come before the row count goes up, since the daily seed includes it, and before the
    // lanes are read, since it may reshuffle them.
    engine::Random& random = Row_Random();
    const int row_number = m_Rows_Spawned++;
    const NPC_SPAWN_INFO& row = m_NPC_Spawn_Info[static_cast<std::size_t>(m_Spawn_Distance_Index)];
    // Distances add up: with the last row at 400 and a Distance of 120, this row stands at 520 and
    // the next one is due when the car passes 520.
    m_fNPC_On_Distance += static_cast<float>(row.Distance);
    const float spawn_z = m_fNPC_On_Distance;

    // A truck row creates only its trucks, together, once the warning can show.
    bool trucks = false;
    // One truck turns the whole row into a truck row. {0, 3, -1, 0} flags slots 0 and 3, and the
    // car in slot 1 is not created. Update_Truck_Alarm picks the flags up on a later frame.
    for (std::size_t k = 0; k < row.Line.size(); ++k) {
        if (row.Line[k] != 0) continue;
        trucks = true;
        m_CHK_Truck_Alarm = 1;
        m_Truck_Alarm_Z = spawn_z;
        m_CHK_Trucl_Alarm_Line[k] = 1;
    }
    for (std::size_t k = 0; k < row.Line.size() && !trucks && m_NPC_MGR; ++k) {
        if (row.Line[k] < 0) continue;
        if (row.Line[k] >= static_cast<int>(m_NPC_Unit_Info.size())) {
            engine::log::error("===>> Load_MGR: spawn row {} names unit row {}, which does not exist",
                               m_Spawn_Distance_Index, row.Line[k]);
            continue;
        }
        const NPC_UNIT_INFO& unit = m_NPC_Unit_Info[static_cast<std::size_t>(row.Line[k])];
        const int lane = m_Line_Random[k];
        // Drawn only for cars that are really created, after the empty and invalid slots are
        // skipped. A row at 400 places its cars from 370 to 429.
        const int jitter = random.range(-Spawn_Jitter, Spawn_Jitter);
        // A Line_Change of 3 gives rate 10 and delay 3; 0 gives 0 for both.
        const int rate = unit.Line_Change >= 1 ? Line_Change_Rate : 0;
        const int delay = unit.Line_Change >= 1 ? unit.Line_Change : 0;
        m_NPC_MGR->Car_Create(NPC_MGR::Line_Pos[static_cast<std::size_t>(lane)], spawn_z + static_cast<float>(jitter),
                              lane, unit.Model, 0, rate, delay, delay);
        // Row_Random returns the daily generator only on the daily road, so comparing addresses
        // tells which kind of race this is.
        if (&random == &m_Daily_Row_Random && Game_MGR::Instance &&
            spawn_z <= Game_MGR::Instance->Time_Attack_Distance())
            engine::log::info("===>> [DAILY] traffic row {}: lane {} at {}", row_number, lane, spawn_z + jitter);
    }

    const int count = static_cast<int>(m_NPC_Spawn_Info.size());
    // With 100 rows, the index goes from 99 back to 66, and rows 66 to 99 repeat. A table of
    // LOOP_ROWS rows or fewer starts again from its first row.
    if (++m_Spawn_Distance_Index >= count) m_Spawn_Distance_Index = std::max(count - LOOP_ROWS, 0);
}

// --- truck warning ----------------------------------------------------------------------------

void Load_MGR::Update_Truck_Alarm() {
    Race_Session& race = runtime().service<Race_Session>();
    // TRUCK_ALARM is 0 when idle and 1 while a warning shows. A pending truck is taken up only
    // when idle, so a row flagged during a warning waits for that one to end.
    if (race.TRUCK_ALARM == 0 && m_CHK_Truck_Alarm == 1) {
        m_CHK_Truck_Alarm = 0;
        // During a super rush the road is being cleared: the pending truck is dropped, lanes and all.
        if (race.SUPER_RUSH_DELAY != 0.0f)
            Clear_Truck_Lines();
        else
            Show_Truck_Alarm();
    } else if (race.TRUCK_ALARM == 1 && !(m_NPC_MGR && m_NPC_MGR->IsNPC_Truck())) {
        // Reached once the traffic pool reports no truck, or at once on the next frame when there
        // is no pool.
        if (Game_MGR::Instance) Game_MGR::Instance->Play_Sound(Channel_Effects, SE_truckpass, false, false);
        race.TRUCK_ALARM = 0;
        // Back to idle: the on-screen warning goes too, or its animation would flash and beep
        // for the rest of the race.
        Hide_Truck_Warning();
        Hide_Truck_Markers();
    }
}

void Load_MGR::Show_Truck_Alarm() {
    engine::log::info("===>> oncoming truck at {:.0f}, the car at {:.0f}", m_Truck_Alarm_Z, Car_Z());
    runtime().service<Race_Session>().TRUCK_ALARM = 1;
    if (m_TF_UI_Truck_Alarm) {
        m_TF_UI_Truck_Alarm->object().set_active(true);
        if (anim::Animation* ani = Truck_Alarm_Animation()) ani->play();
    }
    Hide_Truck_Markers();
    const float car_z = Car_Z();
    for (std::size_t k = 0; k < m_CHK_Trucl_Alarm_Line.size(); ++k) {
        if (m_CHK_Trucl_Alarm_Line[k] != 1) continue;
        // Each flag is used up here, so the next truck row starts without old lanes.
        m_CHK_Trucl_Alarm_Line[k] = 0;
        const int lane = m_Line_Random[k];
        // A lane without a marker still gets its truck; only the sign on the road is left out.
        if (static_cast<std::size_t>(lane) < m_GO_Truck_Alarm_Load.size()) {
            engine::Transform& marker = m_GO_Truck_Alarm_Load[static_cast<std::size_t>(lane)]->transform();
            marker.object().set_active(true);
            const engine::Vec3 at = marker.position();
            // Only z changes, so each marker keeps the lane position it has in the scene. With the
            // car at 1200 it shows at 1300.
            marker.set_position(engine::Vec3(at.x, at.y, car_z + Truck_Marker_Ahead));
        }
        if (m_NPC_MGR)
            m_NPC_MGR->Car_Create(NPC_MGR::Line_Pos[static_cast<std::size_t>(lane)], m_Truck_Alarm_Z, lane,
                                  NPC_MGR::TRUCK_MODEL, 0, 0, 0, 0);
    }
}

void Load_MGR::Truck_Reset() {
    // Drops both a pending warning and one already showing. Trucks already handed to the traffic
    // pool are not touched here.
    m_CHK_Truck_Alarm = 0;
    Clear_Truck_Lines();
    runtime().service<Race_Session>().TRUCK_ALARM = 0;
    Hide_Truck_Warning();
    Hide_Truck_Markers();
}

void Load_MGR::Hide_Truck_Warning() {
    if (!m_TF_UI_Truck_Alarm) return;
    m_TF_UI_Truck_Alarm->object().set_active(false);
    if (anim::Animation* ani = Truck_Alarm_Animation()) ani->stop();
}

anim::Animation* Load_MGR::Truck_Alarm_Animation() const {
    // The animation is expected on the first child; if another child is put before it, the warning
    // may show without its animation.
    if (!m_TF_UI_Truck_Alarm || m_TF_UI_Truck_Alarm->child_count() == 0) return nullptr;
    return m_TF_UI_Truck_Alarm->child(0)->object().get<anim::Animation>();
}

// A cancelled truck must not leave its lanes behind for the next truck row: together they
// could close every lane.
void Load_MGR::Clear_Truck_Lines() { m_CHK_Trucl_Alarm_Line.fill(0); }

void Load_MGR::Hide_Truck_Markers() {
    for (engine::SceneObject* marker : m_GO_Truck_Alarm_Load) marker->set_active(false);
}
