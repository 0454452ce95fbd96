#pragma once
// The catalogues Game_MGR builds in code at start-up: cars, the per-level ability table,
// traffic-car abilities and missions.
#include <array>
#include <string>
#include <vector>

#include "core/text_row.h"
#include "engine/math.h"

// Abilities, in this order in every ability array: 0 maximum speed, 1 acceleration,
// 2 booster capacity, 3 fuel capacity, 4 durability (fuel lost per crash).
inline constexpr int ABILITY_TYPE_TOTAL = 5;

// One car of the catalogue.
struct Car_Info {
    engine::Vec3 m_Camera_Pos{0.0f};  // race camera position of the back view
    engine::Vec3 m_Camera_Aim{0.0f};  // and its aim point
    std::string m_Name;
    std::string m_Name_Simple;
    int m_Price = 0;                                        // gold
    std::array<int, ABILITY_TYPE_TOTAL> m_Ability{};        // levels of a newly bought car
    std::array<int, ABILITY_TYPE_TOTAL> m_Ability_Limit{};  // highest level of each ability
    std::vector<int> m_Price_Skin;                          // by skin index, SKIN_TOTAL entries
};

// One level of the ability table: the value of each ability at this level and the gold price
// of reaching it.
struct Car_Ability {
    std::array<float, ABILITY_TYPE_TOTAL> m_fAbility{};
    std::array<int, ABILITY_TYPE_TOTAL> m_Price{};
};

// Driving values of one traffic-car kind.
struct NPC_Ability {
    float m_fLine_Chanage_Delay = 0.0f;
    float m_fSpeed_Max = 0.0f;
    float m_fAccel_Max = 0.0f;
    float m_fHandling = 0.0f;
    float m_fBrake = 0.0f;
};

struct Mission_Lv_Info {
    int Mission_Clear_Count = 0;   // counter value needed
    int Mission_Reward_Value = 0;  // amount paid
};

struct Mission_Info {
    static constexpr int LV_TOTAL = 10;
    static constexpr int REWARD_JEWEL = 1;
    static constexpr int REWARD_GOLD = 2;

    Text_Row Mission_Title{0};    // language table row
    int Mission_Reward_Type = 0;  // REWARD_JEWEL or REWARD_GOLD
    std::array<Mission_Lv_Info, LV_TOTAL> m_Mission_Lv{};
};
