#pragma once
// Net_UI_Main: the battle's HUD on "Canvas". It is the race's UI_Main with the battle's
// differences:
//   - the car is handed to it (Net_Start) and the countdown is started by the room's shared
//     start time (Network_MGR calls Race_Ready);
//   - there are no sector gates: the sector bar counts 30 m down once and stays;
//   - an empty tank with a standing car is reported to the room service, whose result ends the
//     battle for both players;
//   - the end of the battle runs once, however many results arrive;
//   - the result's title says won or lost as the room service decided, or that the connection
//     was lost (which ends the battle at once, won by nobody here); a battle offers no rank and
//     no best-score mission;
//   - pause stops only this client and Continue resumes at once; leaving goes through the room.
#include "core/text_rows.h"
#include "race/ui_main.h"

class Network_MGR;

class Net_UI_Main : public UI_Main {
public:
    static constexpr float BATTLE_SECTOR_LENGTH = 30.0f;
    static constexpr Text_Row TITLE_WIN = text_row::Battle_Total_Win;
    static constexpr Text_Row TITLE_LOSS = text_row::Battle_Total_Loss;

    Net_UI_Main() { m_Rules = Race_Rules::Battle(); }

    Network_MGR* m_Network_MGR = nullptr;
    int m_Net_Win = 0;  // 1 when this client won the battle

    void Net_Start(engine::SceneObject& GO);
    void Set_Net_Win(int Win) { m_Net_Win = Win; }

    // The room service can no longer be reached: a race under way ends at once, lost, and says
    // so; before the race the stage goes back to the lobby.
    void Connection_Lost();
    bool Lost_Connection() const { return m_bConnection_Lost; }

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

    bool m_bConnection_Lost = false;
};
