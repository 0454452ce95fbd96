#pragma once
// Net_UI_Main: the battle's HUD on "Canvas". It is the race's UI_Main with the battle's
// differences:
//   - the car is handed to it (Net_Start) and the countdown is started by the room's shared
//     start time (Network_MGR calls Race_Ready);
//   - there are no sector gates: the sector bar counts 30 m down once and stays;
//   - an empty tank with a standing car ends the battle for both players (the result call);
//   - the end of the battle runs once, however many result calls arrive;
//   - the result's title says won or lost; a battle offers no rank and no best-score mission;
//   - pause stops only this client and Continue resumes at once; leaving goes through the room.
#include "race/ui_main.h"

class Network_MGR;

class Net_UI_Main : public UI_Main {
public:
    static constexpr float BATTLE_SECTOR_LENGTH = 30.0f;
    static constexpr const char* TITLE_WIN = "종합 점수(승리)";
    static constexpr const char* TITLE_LOSS = "종합 점수(패배)";

    Net_UI_Main() { m_Rules = Race_Rules::Battle(); }

    Network_MGR* m_Network_MGR = nullptr;
    int m_Net_Win = 0;  // 1 when this client won the battle

    void Net_Start(engine::SceneObject& GO);
    void Set_Net_Win(int Win) { m_Net_Win = Win; }

    void Race_Result() override;
    void Popup_Result() override;
    void PP_Pause_Continue() override;
    void PP_Pause_Exit() override;
    void Leave_Race(bool Interstitial_Due) override;

protected:
    void Find_Player_Car() override;
    void Create_First_Gate() override;
    void Out_Of_Fuel() override;

private:
    void Leave_Room();
};
