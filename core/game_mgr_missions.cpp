// Game_MGR: the mission table, levels and the completion check.
#include "core/game_mgr.h"
#include "core/text_rows.h"
#include "engine/log.h"

namespace {

// One row of the mission table: title text, reward kind, threshold step, gold step.
struct Mission_Row {
    Text_Row Title;
    int Reward_Type;
    int Step;  // level k needs Step * (k+1)(k+2)/2
    int Gold;  // gold missions pay Gold * (k+1); jewel missions pay k + 2
};

constexpr int Pays_Gold = Mission_Info::REWARD_GOLD;
constexpr int Pays_Jewels = Mission_Info::REWARD_JEWEL;

constexpr Mission_Row Mission_Rows[] = {
    {text_row::Mission_0, Pays_Gold, 5, 300},       // races finished
    {text_row::Mission_1, Pays_Gold, 5000, 200},    // best race score
    {text_row::Mission_2, Pays_Gold, 50000, 300},   // total race score
    {text_row::Mission_3, Pays_Gold, 50, 200},      // road items picked up
    {text_row::Mission_4, Pays_Gold, 10, 300},      // upgrades bought
    {text_row::Mission_5, Pays_Gold, 1, 500},       // skins bought or unlocked
    {text_row::Mission_6, Pays_Gold, 5, 500},       // pre-race items used
    {text_row::Mission_7, Pays_Jewels, 5, 0},       // most perfect overtakes in a race
    {text_row::Mission_8, Pays_Jewels, 100, 0},     // perfect overtakes in total
    {text_row::Mission_9, Pays_Gold, 1, 200},       // most sectors in a race
    {text_row::Mission_10, Pays_Gold, 20, 300},     // sectors in total
    {text_row::Mission_11, Pays_Gold, 10, 200},     // crashes in total
    {text_row::Mission_12, Pays_Jewels, 2000, 0},   // longest race distance
    {text_row::Mission_13, Pays_Jewels, 20000, 0},  // total race distance
    {text_row::Mission_14, Pays_Jewels, 3000, 0},   // best overtake score in a race
    {text_row::Mission_15, Pays_Jewels, 30000, 0},  // overtake score in total
};

}  // namespace

void Game_MGR::Build_Mission_Table() {
    m_Mission_Total = static_cast<int>(std::size(Mission_Rows));
    m_Mission_Info.clear();
    for (const Mission_Row& row : Mission_Rows) {
        Mission_Info info;
        info.Mission_Title = row.Title;
        info.Mission_Reward_Type = row.Reward_Type;
        int threshold = 0;
        for (int k = 0; k < Mission_Info::LV_TOTAL; ++k) {
            threshold += row.Step * (k + 1);  // cumulative: the counter is never reset
            Mission_Lv_Info& level = info.m_Mission_Lv[static_cast<std::size_t>(k)];
            level.Mission_Clear_Count = threshold;
            level.Mission_Reward_Value = row.Reward_Type == Pays_Gold ? row.Gold * (k + 1) : k + 2;
        }
        m_Mission_Info.push_back(info);
    }
}

const Mission_Info& Game_MGR::Get_Mission_Info(int Mission_Index) const {
    if (Mission_Index < 0 || Mission_Index >= static_cast<int>(m_Mission_Info.size()))
        return m_Mission_Info.at(m_Mission_Info.size() - 1);
    return m_Mission_Info[static_cast<std::size_t>(Mission_Index)];
}

void Game_MGR::Set_Mission_Lv(int Mission_Index, int Mission_Lv) {
    if (Mission_Lv >= Mission_Info::LV_TOTAL) {
        Get_Mission_Data(Mission_Index).m_Mission_Lv = Mission_Info::LV_TOTAL;
        engine::log::info("===>> [MISSION] Mission_Index : {}, 최고 레벨 : {}", Mission_Index, Mission_Info::LV_TOTAL);
        return;
    }
    Get_Mission_Data(Mission_Index).m_Mission_Lv = Mission_Lv;
}

bool Game_MGR::CHK_Mission_Complete() const {
    for (int m = 0; m < m_Mission_Total; ++m) {
        const int level = Get_Mission_Lv(m);
        if (level < 0 || level >= Mission_Info::LV_TOTAL) continue;
        const Mission_Lv_Info& next = Get_Mission_Info(m).m_Mission_Lv[static_cast<std::size_t>(level)];
        if (Get_Mission_Count(m) >= next.Mission_Clear_Count) return true;
    }
    return false;
}
