// Game_MGR: the player's records, their files and the index fallbacks.
#include <cstddef>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "core/edit_mgr.h"
#include "core/game_mgr.h"
#include "core/save_codec.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace {

// Index into a field table, with the fallback entry for anything outside it.
template <std::size_t N>
std::size_t Field_Index(int index, std::size_t fallback) {
    // N is cast to int so that a negative index is compared as a signed number. With four entries
    // and a fallback of 3, both -1 and 4 give 3.
    return index >= 0 && index < static_cast<int>(N) ? static_cast<std::size_t>(index) : fallback;
}

// Every record's loader reads its file afresh (a missing file leaves the record new) and logs
// its path and a missing file under its own names.
template <class Record>
Save_Read_Result Load_Record(const engine::DataFolder& Folder, const char* File, Record& Into, std::string_view Loader,
                             std::string_view Data_Name) {
    engine::log::info("===>> {}() : path : {}", Loader, Folder.path(File).string());
    Into = Record{};
    const Save_Read_Result result = Save_Codec(Folder).Read(File, Into);
    if (result == Save_Read_Result::Missing) engine::log::info("===>> {} 게임 데이터 없음.", Data_Name);
    return result;
}

template <class Record>
void Save_Record(const engine::DataFolder& Folder, const char* File, const Record& From, std::string_view Saver) {
    engine::log::info("===>> {}() : 저장함!!", Saver);
    Save_Codec(Folder).Write(File, From);
}

// The files a change across files may name in the journal.
std::vector<Save_Codec::Kind> Journal_Kinds() {
    return {Save_Codec::Kind_Of<Game_Data>(Game_MGR::FILE_GAME_DATA),
            Save_Codec::Kind_Of<Mission_Data>(Game_MGR::FILE_MISSION),
            Save_Codec::Kind_Of<Car_Skin_Data>(Game_MGR::FILE_SKIN),
            Save_Codec::Kind_Of<Once_Box_Data>(Game_MGR::FILE_ONCE_BOX)};
}

}  // namespace

// Makes a new codec for the runtime's data folder on each call.
Save_Codec Game_MGR::Codec() const { return Save_Codec(runtime().data_folder()); }

// --- accessors ------------------------------------------------------------------------------------

int Game_MGR::Get_Item(int Index) const {
    return m_GD.*Game_Data::Item_Fields[Field_Index<Game_Data::Item_Fields.size()>(Index, 3)];
}

void Game_MGR::Set_Item(int Index, int Count) {
    // The fallback holds for writes too: a Count for an unknown index replaces entry 3. Count is
    // stored as given.
    m_GD.*Game_Data::Item_Fields[Field_Index<Game_Data::Item_Fields.size()>(Index, 3)] = Count;
}

// Returns the live entry in m_GD, so a change through it counts at once but reaches the file only
// with a save. An index outside the table gives car 0, for reading and writing alike.
Car_Save_Info& Game_MGR::Get_CSI(int Car_Index) {
    return m_GD.*Game_Data::CSI_Fields[Field_Index<Game_Data::CSI_Fields.size()>(Car_Index, 0)];
}

const Car_Save_Info& Game_MGR::Get_CSI(int Car_Index) const {
    return m_GD.*Game_Data::CSI_Fields[Field_Index<Game_Data::CSI_Fields.size()>(Car_Index, 0)];
}

// The same fallback to car 0 as Get_CSI, but the entry lives in m_CSD and is written by Skin_Save,
// not by Save.
Skin_Save_Info& Game_MGR::Get_Car_Skin_Data(int Car_Index) {
    return m_CSD.*Car_Skin_Data::SSI_Fields[Field_Index<Car_Skin_Data::SSI_Fields.size()>(Car_Index, 0)];
}

const Skin_Save_Info& Game_MGR::Get_Car_Skin_Data(int Car_Index) const {
    return m_CSD.*Car_Skin_Data::SSI_Fields[Field_Index<Car_Skin_Data::SSI_Fields.size()>(Car_Index, 0)];
}

// 15 is the last of the sixteen missions, and Get_Mission_Info falls back to its last row too, so
// a bad index meets matching data and table entries.
Mission_Sub_Data& Game_MGR::Get_Mission_Data(int Mission_Index) {
    return m_MD.*Mission_Data::Sub_Fields[Field_Index<Mission_Data::Sub_Fields.size()>(Mission_Index, 15)];
}

const Mission_Sub_Data& Game_MGR::Get_Mission_Data(int Mission_Index) const {
    return m_MD.*Mission_Data::Sub_Fields[Field_Index<Mission_Data::Sub_Fields.size()>(Mission_Index, 15)];
}

// --- Game_Data ----------------------------------------------------------------------------------------

void Game_MGR::Load() {
    engine::log::info("===>> Load() : path : {}", runtime().data_folder().path(FILE_GAME_DATA).string());
    Codec().Replay_Journal(Journal_Kinds());
    // Masked counters the file lacks must read as 0, so the fresh record holds 0 masked.
    Game_Data read;
    read.m_Gold = read.m_Jewel = read.m_Star_Count = COUNTER_MASK;
    switch (Codec().Read(FILE_GAME_DATA, read)) {
        case Save_Read_Result::Read:
        case Save_Read_Result::Restored:
            m_GD = read;
            Check_Game_Data_Ranges();
            Apply_Sound_Switches();
            break;
        case Save_Read_Result::Missing:
            engine::log::info("===>> 게임 데이터 없음.");
            New_Player();
            break;
        case Save_Read_Result::Unreadable:
            engine::log::warn("===>> [SAVE] no good copy of {} is left: starting as a new player", FILE_GAME_DATA);
            New_Player();
            break;
        case Save_Read_Result::Denied:
            Cannot_Read_Saves(FILE_GAME_DATA);
            return;
    }
    Mission_Load();
    Skin_Load();
    Start_Once_Load();
}

// Needs Edit_MGR::Instance and a filled car table: the first gives the starting jewels and gold,
// the second the start levels that Buy_Car copies.
void Game_MGR::New_Player() {
    m_GD = Game_Data{};
    m_GD.m_Select_Car = 0;
    m_GD.m_bMusic = true;
    m_GD.m_bSound = true;
    m_GD.m_Game_UI_Camera = CAMERA_MODE::BACK;
    m_GD.m_Game_UI_Auto = 1;
    m_GD.m_Game_UI_Tilt = 0;
    m_GD.m_Game_UI_Sensitivity = 3;
    // Every car gets its first skin now, owned or not, because Buy_Car grants none.
    for (int car = 0; car < CAR_TOTAL; ++car) Get_CSI(car).m_Skin_0 = 1;
    // Has to follow the reset above, which would wipe the ownership and the levels. Car 0 is also
    // the one selected.
    Buy_Car(0);
    Jewel(Edit_MGR::Instance->m_Base_Jewel);
    Gold(Edit_MGR::Instance->m_Base_Gold);
    for (int item = 0; item < ITEM_TOTAL; ++item) Set_Item(item, 1);
    Star_Count(STAR_MAX - 1);
    // Comes last so that the first file already holds the car, the items and the counters.
    Save();
}

void Game_MGR::Cannot_Read_Saves(std::string_view File) {
    // Playing on would write a new record over the one that may not be read: the game stops.
    runtime().application().fail(
        fmt::format("the save {} in {} may not be read (check its permissions); nothing "
                    "was changed",
                    File, runtime().data_folder().root().string()));
}

void Game_MGR::Save() {
    if (!Joins_Change(CHANGED_GD)) Save_Record(runtime().data_folder(), FILE_GAME_DATA, m_GD, "Save");
}

void Game_MGR::Save_Race_Result() {
    engine::log::info("===>> Save() : 저장함!!");
    engine::log::info("===>> Mission_Save() : 저장함!!");
    Change change(*this);
    Save();
    Mission_Save();
}

bool Game_MGR::Joins_Change(Change_File File) {
    if (m_Change_Depth == 0) return false;
    m_Changed |= File;
    return true;
}

Game_MGR::Change::~Change() {
    if (--m_Game.m_Change_Depth == 0) m_Game.Write_Change();
}

void Game_MGR::Write_Change() {
    std::vector<Save_Codec::Entry> entries;
    if (m_Changed & CHANGED_GD) entries.push_back(Save_Codec::Entry_Of(FILE_GAME_DATA, m_GD));
    if (m_Changed & CHANGED_MS) entries.push_back(Save_Codec::Entry_Of(FILE_MISSION, m_MD));
    if (m_Changed & CHANGED_SKIN) entries.push_back(Save_Codec::Entry_Of(FILE_SKIN, m_CSD));
    if (m_Changed & CHANGED_ONCE_BOX) entries.push_back(Save_Codec::Entry_Of(FILE_ONCE_BOX, m_OBD));
    m_Changed = 0;
    engine::log::info("===>> [SAVE] one change: {} files", entries.size());
    if (entries.size() == 1)
        Codec().Write_Entry(entries.front());
    else if (!entries.empty())
        Codec().Write_Together(entries);
}

// --- the other records -------------------------------------------------------------------------------

void Game_MGR::Mission_Load() {
    if (Load_Record(runtime().data_folder(), FILE_MISSION, m_MD, "Mission_Load", "Mission_Data") ==
        Save_Read_Result::Denied)
        Cannot_Read_Saves(FILE_MISSION);
    Check_Mission_Ranges();
}

void Game_MGR::Mission_Save() {
    if (!Joins_Change(CHANGED_MS)) Save_Record(runtime().data_folder(), FILE_MISSION, m_MD, "Mission_Save");
}

void Game_MGR::Skin_Load() {
    if (Load_Record(runtime().data_folder(), FILE_SKIN, m_CSD, "Skin_Load", "Skin_Data") == Save_Read_Result::Denied)
        Cannot_Read_Saves(FILE_SKIN);
    Check_Skin_Ranges();
}

void Game_MGR::Skin_Save() {
    if (!Joins_Change(CHANGED_SKIN)) Save_Record(runtime().data_folder(), FILE_SKIN, m_CSD, "Skin_Save");
}

void Game_MGR::Start_Once_Load() {
    if (Load_Record(runtime().data_folder(), FILE_ONCE_BOX, m_OBD, "Start_Once_Load", "Start_Once_Load") ==
        Save_Read_Result::Denied)
        Cannot_Read_Saves(FILE_ONCE_BOX);
}

void Game_MGR::Start_Once_Save() {
    if (!Joins_Change(CHANGED_ONCE_BOX)) Save_Record(runtime().data_folder(), FILE_ONCE_BOX, m_OBD, "Start_Once_Save");
}

// --- policy answers: read afresh on every call -----------------------------------------------------

int Game_MGR::Policy_Load_Term() {
    // After this call m_Policy_Data always holds a value, since each branch of Policy_Load assigns
    // or creates one; the dereference below depends on that.
    Policy_Load();
    return m_Policy_Data->m_Term;
}

int Game_MGR::Policy_Load_GDPR() {
    Policy_Load();
    return m_Policy_Data->m_GDPR;
}

// Writes the whole record, so the GDPR answer goes out as well, with the value it has in memory.
// If nothing was loaded or saved before, that is its initial value.
void Game_MGR::Policy_Save_Term(int Value) {
    if (!m_Policy_Data) m_Policy_Data.emplace();
    m_Policy_Data->m_Term = Value;
    Codec().Write(FILE_POLICY, *m_Policy_Data);
}

// The mirror of Policy_Save_Term: the term answer in memory is written along with the new one.
void Game_MGR::Policy_Save_GDPR(int Value) {
    if (!m_Policy_Data) m_Policy_Data.emplace();
    m_Policy_Data->m_GDPR = Value;
    Codec().Write(FILE_POLICY, *m_Policy_Data);
}

void Game_MGR::Policy_Load() {
    Policy_Data read;
    switch (Codec().Read(FILE_POLICY, read)) {
        case Save_Read_Result::Read:
        case Save_Read_Result::Restored:
        case Save_Read_Result::Missing:
            m_Policy_Data = read;
            break;
        case Save_Read_Result::Unreadable:
        case Save_Read_Result::Denied:
            if (!m_Policy_Data) m_Policy_Data.emplace();  // keep the answers in memory
            break;
    }
}
