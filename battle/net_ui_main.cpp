/*
 * Ends a battle through the room instead of deciding it on this client. An empty tank is reported
 * to Network_MGR, a lost connection ends the race here as a loss, and Race_Result lets only the
 * first ending through to UI_Main. Popup_Result then picks the title from m_Net_Win and
 * m_bConnection_Lost, so both must be set before Race_Result is called. Every way out of the stage
 * goes through Leave_Room.
 */
#include "battle/net_ui_main.h"

#include "battle/net_car.h"
#include "battle/network_mgr.h"
#include "core/game_mgr.h"
#include "core/text_rows.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "race/hud_sound.h"
#include "race/hud_text.h"
#include "ui/text.h"

void Net_UI_Main::Find_Player_Car() {
    // Looks up only the manager; the car pointers are filled by Net_Start.
    if (engine::SceneObject* manager = runtime().find("Network_MGR")) m_Network_MGR = manager->get<Network_MGR>();
    if (!m_Network_MGR) engine::log::warn("===>> [HUD] missing: Network_MGR");
}

void Net_UI_Main::Net_Start(engine::SceneObject& GO) {
    m_Car = &GO;
    m_Car_Ctr = GO.get<Net_Car>();
}

void Net_UI_Main::Create_First_Gate() {
    const float length = runtime().service<Race_Session>().Mode() == GAME_MODE::BATTLE
                             ? BATTLE_SECTOR_LENGTH
                             : static_cast<float>(Game_MGR::Instance->Fuel_Station_Distance());
    // All four distances start equal, so the bar begins with the full length ahead: 30 in a
    // battle.
    m_fSector_Distance_Curr = m_fSector_Length = m_fSector_Distance_Finsh = m_fTime_Goal_Distance = length;
}

void Net_UI_Main::Out_Of_Fuel() {
    // Without a manager or a car there is nobody to report to, so the battle ends locally with
    // m_Net_Win as it stands.
    if (m_Network_MGR && m_Car)
        m_Network_MGR->Net_Race_Result(net::FinishKind::EmptyTank, m_Car->transform().position());
    else
        Race_Result();
}

void Net_UI_Main::Connection_Lost() {
    if (!m_bLife || m_bConnection_Lost) return;  // the battle is over already
    m_bConnection_Lost = true;
    // Cleared before Race_Result, which reads it for the log, so an ending by lost connection
    // counts as a loss.
    m_Net_Win = 0;
    if (Game_MGR::Instance->m_State == RACE_PHASE::READY) {
        Leave_Room();  // nothing raced yet: back to the lobby
        return;
    }
    Race_Result();
}

void Net_UI_Main::Race_Result() {
    // A second result call (the opponent leaving after the result, say) changes nothing.
    if (!m_bLife) return;
    // Cleared before the base call, so a result arriving during it already finds the battle over.
    m_bLife = false;
    engine::log::info("===>> [NET] battle over: {}", m_Net_Win == 1       ? "won"
                                                     : m_bConnection_Lost ? "lost (connection lost)"
                                                                          : "lost");
    UI_Main::Race_Result();
}

void Net_UI_Main::Popup_Result() {
    // The base runs first because the title it leaves in the panel is replaced below.
    UI_Main::Popup_Result();
    engine::SceneObject* title = Find_Under(Result_Panel(), "Text_Title_Str");
    auto* text = title ? title->get<ui::Text>() : nullptr;
    if (!text) return;
    // The lost connection is tested first and so outranks a win or loss.
    text->text = Language_Text(m_bConnection_Lost ? text_row::Battle_Connection_Lost
                               : m_Net_Win == 1   ? TITLE_WIN
                                                  : TITLE_LOSS);
}

void Net_UI_Main::PP_Pause_Continue() {
    Play_HUD_Sound(HUD_SOUND::Btn_Sound);
    if (m_UI_Pause) m_UI_Pause->set_active(false);
    Race_Resume_Finish();
}

void Net_UI_Main::PP_Pause_Exit() {
    Play_HUD_Sound(HUD_SOUND::Btn_Sound);
    // Set before leaving, so the time scale is normal whichever way Leave_Room takes.
    runtime().set_time_scale(1.0f);
    Leave_Room();
}

// A battle goes back to the lobby through the room (its rules show no interstitial).
void Net_UI_Main::Leave_Race(bool /*Interstitial_Due*/) { Leave_Room(); }

void Net_UI_Main::Leave_Room() {
    if (m_Network_MGR)
        m_Network_MGR->LeaveRoom();
    else
        runtime().load_scene("Scene_Main");
}
