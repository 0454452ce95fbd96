#pragma once
// Edit_MGR: the designer's tuning values of the first scene. Game_MGR copies what it needs once
// at start-up. The values not given an initial value here come from the scene's tuning data
// (assets/tuning/edit_mgr.json, see Read_Manager_Tuning).
#include <vector>

#include "engine/component.h"
#include "engine/record.h"

// Per car, one level per ability (maximum speed, acceleration, booster, fuel, durability).
struct Edit_Ability_Info {
    int m_Lv_Max_Speed = 0;
    int m_Lv_Acceleration = 0;
    int m_Lv_Max_Booster = 0;
    int m_Lv_Max_Fuel = 0;
    int m_Lv_Durability = 0;
};
DASH_RECORD(Edit_Ability_Info, m_Lv_Max_Speed, m_Lv_Acceleration, m_Lv_Max_Booster, m_Lv_Max_Fuel, m_Lv_Durability)

// Per car, skin prices by skin index (only the jewel price of skin 3 is read).
struct Edit_Skin_Info {
    std::vector<int> m_Skin_Price;
};
DASH_RECORD(Edit_Skin_Info, m_Skin_Price)

// The tuning values themselves, a plain record so that the scene data can be read into it.
struct Edit_Values {
    int m_Station_Stand_Distance = 1000;
    int m_Station_Increase_Distance = 100;
    int m_Item_Drop_Total = 8;
    float m_fCharge_Rate_Booster = 0.2f;
    float m_fCharge_Rate_Fuel = 0.1f;
    float m_fStation_Rate_Fuel = 0.5f;
    int m_Station_Reward_Gold = 500;
    int m_OverTake_Score_Min = 100;
    int m_OverTake_Score_Max = 200;
    float m_fScore_to_Gold_Rate = 0.1f;
    float m_fMax_Speed_Min = 29.0f;
    float m_fMax_Speed_Rate = 0.5f;
    float m_fAcceleration_Min = 3.0f;
    float m_fAcceleration_Rate = 0.5f;
    float m_fMax_Booster_Min = 2.0f;
    float m_fMax_Booster_Rate = 0.1f;
    float m_fMax_Fuel_Min = 30.0f;
    float m_fMax_Fuel_Rate = 0.5f;
    float m_fDurability_Min = 0.0f;  // scene value
    float m_fDurability_Rate = 1.0f;
    int m_Price_Max_Speed_Min = 500;
    int m_Price_Max_Speed_Rate = 300;
    int m_Price_Price_Acceleration_Min = 400;
    int m_Price_Acceleration_Rate = 250;
    int m_Price_Max_Booster_Min = 300;
    int m_Price_Max_Booster_Rate = 200;
    int m_Price_Max_Fuel_Min = 200;
    int m_Price_Max_Fuel_Rate = 150;
    int m_Price_Durability_Min = 100;
    int m_Price_Durability_Rate = 100;
    int m_Base_Jewel = 0;                               // scene value
    int m_Base_Gold = 0;                                // scene value
    std::vector<int> m_Car_Price;                       // scene value, one per car
    std::vector<Edit_Ability_Info> m_Ability_Lv_Base;   // scene value, one per car
    std::vector<Edit_Ability_Info> m_Ability_Lv_Limit;  // scene value, one per car
    std::vector<Edit_Skin_Info> m_Skin_Price;           // scene value, one per car
    int m_Stage_Beach_Loop = 30;
    int m_Stage_Beach_Night_Loop = 30;
    int m_Stage_City_Loop = 30;
    int m_Stage_City_Night_Loop = 30;
    float m_fItem_Super_Rush_Rate = 4.0f;
    float m_fItem_Max_Booster_Rate = 2.0f;
    float m_fItem_Max_Speed_Rate = 0.1f;
    float m_fItem_Max_Fuel_Rate = 2.0f;
    float m_fBooster_Rate = 1.5f;
    float m_fSuper_Rush_Rate = 1.75f;
    float m_fSuper_Rush_Item_Time = 2.0f;
};
DASH_RECORD(Edit_Values, m_Station_Stand_Distance, m_Station_Increase_Distance, m_Item_Drop_Total,
            m_fCharge_Rate_Booster, m_fCharge_Rate_Fuel, m_fStation_Rate_Fuel, m_Station_Reward_Gold,
            m_OverTake_Score_Min, m_OverTake_Score_Max, m_fScore_to_Gold_Rate, m_fMax_Speed_Min, m_fMax_Speed_Rate,
            m_fAcceleration_Min, m_fAcceleration_Rate, m_fMax_Booster_Min, m_fMax_Booster_Rate, m_fMax_Fuel_Min,
            m_fMax_Fuel_Rate, m_fDurability_Min, m_fDurability_Rate, m_Price_Max_Speed_Min, m_Price_Max_Speed_Rate,
            m_Price_Price_Acceleration_Min, m_Price_Acceleration_Rate, m_Price_Max_Booster_Min,
            m_Price_Max_Booster_Rate, m_Price_Max_Fuel_Min, m_Price_Max_Fuel_Rate, m_Price_Durability_Min,
            m_Price_Durability_Rate, m_Base_Jewel, m_Base_Gold, m_Car_Price, m_Ability_Lv_Base, m_Ability_Lv_Limit,
            m_Skin_Price, m_Stage_Beach_Loop, m_Stage_Beach_Night_Loop, m_Stage_City_Loop, m_Stage_City_Night_Loop,
            m_fItem_Super_Rush_Rate, m_fItem_Max_Booster_Rate, m_fItem_Max_Speed_Rate, m_fItem_Max_Fuel_Rate,
            m_fBooster_Rate, m_fSuper_Rush_Rate, m_fSuper_Rush_Item_Time)

class Edit_MGR : public engine::Component, public Edit_Values {
public:
    // The registered instance, or nullptr before the first scene has made one.
    static inline Edit_MGR* Instance = nullptr;

    explicit Edit_MGR(Edit_Values values = {}) : Edit_Values(std::move(values)) {}

protected:
    // The first Edit_MGR registers and survives scene loads; a later one stays inert.
    void on_created() override;
    void on_destroyed() override;
};
