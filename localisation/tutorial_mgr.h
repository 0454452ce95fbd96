#pragma once
// Tutorial_MGR: the first-run tutorial's steps, each remembered for good in "TI.json" (the
// save-file codec of the game). The lobby, the race HUD, the player car's pick-ups and the rank
// display perform the steps and set the flags; every step saves right after setting its flag.
#include "engine/component.h"
#include "engine/record.h"

// The saved record: 0 = step not done, 1 = done.
struct Tutorial_Info {
    int m_Btn_Start_Title = 0;
    int m_Btn_Start_Cargo = 0;
    int m_Btn_Start_Ready = 0;
    int m_Btn_Upgrade = 0;
    int m_Btn_Left = 0;
    int m_Btn_Right = 0;
    int m_Btn_Nitro = 0;
    int m_Item_Get = 0;
    int m_Race = 0;
    int m_Rank = 0;
};
DASH_RECORD(Tutorial_Info, m_Btn_Start_Title, m_Btn_Start_Cargo, m_Btn_Start_Ready, m_Btn_Upgrade, m_Btn_Left,
            m_Btn_Right, m_Btn_Nitro, m_Item_Get, m_Race, m_Rank)

class Tutorial_MGR : public engine::Component {
public:
    static constexpr const char* FILE_TUTORIAL = "TI.json";

    // The single manager, or nullptr before one was created.
    static inline Tutorial_MGR* Instance = nullptr;

    Tutorial_Info m_TI;

    void Save();
    void Load();

    int Tuto_Btn_Title() const { return m_TI.m_Btn_Start_Title; }
    void Tuto_Btn_Title(int Value) { m_TI.m_Btn_Start_Title = Value; }
    int Tuto_Btn_Cargo() const { return m_TI.m_Btn_Start_Cargo; }
    void Tuto_Btn_Cargo(int Value) { m_TI.m_Btn_Start_Cargo = Value; }
    int Tuto_Btn_Ready() const { return m_TI.m_Btn_Start_Ready; }
    void Tuto_Btn_Ready(int Value) { m_TI.m_Btn_Start_Ready = Value; }
    int Tuto_Btn_Upgrade() const { return m_TI.m_Btn_Upgrade; }
    void Tuto_Btn_Upgrade(int Value) { m_TI.m_Btn_Upgrade = Value; }
    int Tuto_Btn_Left() const { return m_TI.m_Btn_Left; }
    void Tuto_Btn_Left(int Value) { m_TI.m_Btn_Left = Value; }
    int Tuto_Btn_Right() const { return m_TI.m_Btn_Right; }
    void Tuto_Btn_Right(int Value) { m_TI.m_Btn_Right = Value; }
    int Tuto_Btn_Nitro() const { return m_TI.m_Btn_Nitro; }
    void Tuto_Btn_Nitro(int Value) { m_TI.m_Btn_Nitro = Value; }
    int Tuto_Item_Get() const { return m_TI.m_Item_Get; }
    void Tuto_Item_Get(int Value) { m_TI.m_Item_Get = Value; }
    int Tuto_Race() const { return m_TI.m_Race; }
    void Tuto_Race(int Value) { m_TI.m_Race = Value; }
    int Tuto_Rank() const { return m_TI.m_Rank; }
    void Tuto_Rank(int Value) { m_TI.m_Rank = Value; }

protected:
    // The first manager registers, survives scene loads and loads the file; a later one stays inert.
    void on_created() override;
    void on_destroyed() override;
};
