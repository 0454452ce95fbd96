#include "app/autoplay_battle.h"

#include "battle/panel_net_access.h"
#include "core/game_mgr.h"
#include "engine/runtime.h"
#include "lobby/go_star_card.h"
#include "lobby/panel_attend.h"
#include "lobby/panel_fr_bonus.h"
#include "lobby/panel_review.h"
#include "lobby/script_main.h"
#include "ui/input_field.h"

namespace app {

namespace {
constexpr int kTapFinger = 0;
constexpr double kTapPause = 0.6;  // real seconds between presses
constexpr const char* kBattleButton = "Canvas/UI_Main/Panel_Menu/Btn_Battle";
constexpr const char* kConnectButton = "Canvas/Panel_Net_Access/Panel_Box/Btn_Connect";

// A popup over the title (the day's reward, a bonus, the review prompt, the star card) is the
// lobby driver's to answer before the battle button can be pressed.
bool Title_Popup_Open(const Script_Main& main) {
    auto open = [](const Lobby_Panel* panel) { return panel && panel->Get_Visible(); };
    return open(main.m_Ctr_Attend) || open(main.m_PP_FE_Bonus) || open(main.m_Panel_Review) ||
           open(main.m_CS_Star_Card);
}
}  // namespace

void Battle_Lobby_Driver::scene_started(Autoplay_Frame& frame) {
    m_Lobby.scene_started(frame);
    engine::SceneObject* canvas = frame.runtime.find("Canvas");
    engine::Transform* panel = canvas ? canvas->transform().find("Panel_Net_Access") : nullptr;
    m_Panel = panel ? panel->object().get<Panel_Net_Access>() : nullptr;
    m_Connect_Pressed = false;
    m_Next_Tap = frame.runtime.time().real_time + kTapPause;
}

void Battle_Lobby_Driver::drive(Autoplay_Frame& frame) {
    engine::Runtime& rt = frame.runtime;
    if (rt.time().real_time < m_Next_Tap) return;
    if (m_Panel && m_Panel->object().active_in_hierarchy()) {
        if (m_Connect_Pressed) return;  // searching: the room takes it to the stage
        if (m_Panel->m_In_T && m_Panel->m_In_T->text().empty()) m_Panel->m_In_T->set_text(m_Nickname);
        if (frame.hands.tap(kTapFinger, kConnectButton)) {
            m_Connect_Pressed = true;
            m_Next_Tap = rt.time().real_time + kTapPause;
        }
        return;
    }
    auto* main = rt.find_component<Script_Main>();
    if (main && main->m_PP_TYPE_Current == PP_TYPE::TITLE && !main->m_bBuy_Action && !Title_Popup_Open(*main)) {
        if (frame.hands.tap(kTapFinger, kBattleButton)) m_Next_Tap = rt.time().real_time + kTapPause;
        return;
    }
    m_Lobby.drive(frame);
}

}  // namespace app
