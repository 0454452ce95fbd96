/*
 * Each step makes at most one tap and tells the lobby driver whether to hold still for that frame.
 * The handlers are asked in turn, popups first, then the settings, an open shop and last the
 * garage, and the first to return true ends the step. An errand spans several steps: the garage
 * code taps the button for a shop, and a later step that finds that panel current makes the
 * purchase there. The flags they share keep an errand from starting over within a visit.
 */
#include "app/autoplay_rewards.h"

#include "core/game_mgr.h"
#include "engine/runtime.h"
#include "lobby/go_star_card.h"
#include "lobby/panel_attend.h"
#include "lobby/panel_fr_bonus.h"
#include "lobby/panel_random_card.h"
#include "lobby/panel_review.h"
#include "lobby/panel_setting.h"
#include "lobby/script_main.h"
#include "rewards/random_box_mgr.h"
#include "rewards/shop_offers.h"
#include "rewards/time_bonus.h"
#include "ui/button.h"

namespace app {

namespace {

bool Shown(engine::Runtime& rt, const std::string& path) { return rt.find(path) != nullptr; }

}  // namespace

// The camera count and the support request are not cleared here, so progress in the settings
// outlasts this reset.
void Reward_Errands::Visit_Started() { m_Star_Done = m_Box_Done = m_Gold_Done = m_Gift_Done = m_Bought = false; }

bool Reward_Errands::Step(Autoplay_Frame& frame, Script_Main& Main, const Tap_Fn& Tap) {
    if (!frame.runtime.service<Input_Lock>().Open()) return true;  // an advert runs
    if (Popups(frame, Main, Tap)) return true;
    if (Settings(frame, Main, Tap)) return true;
    if (Side_Panels(Main, Tap)) return true;
    return Garage_Errands(Main, Tap);
}

bool Reward_Errands::Popups(Autoplay_Frame& frame, Script_Main& Main, const Tap_Fn& Tap) {
    engine::Runtime& rt = frame.runtime;
    if (Main.m_Ctr_Attend && Main.m_Ctr_Attend->Get_Visible())
        return Tap(Shown(rt, "Canvas/Panel_Attend/Button_OK") ? "Canvas/Panel_Attend/Button_OK"
                                                              : "Canvas/Panel_Attend/Btn_Back");
    if (Main.m_Panel_Review && Main.m_Panel_Review->Get_Visible()) return Tap("Canvas/Panel_Review/Btn_X");
    // Until m_bTouch is set this yields true without a tap, so the step waits and no later handler
    // acts. The star card below waits on its own flag in the same way.
    if (Main.m_PP_FE_Bonus && Main.m_PP_FE_Bonus->Get_Visible())
        return !Main.m_PP_FE_Bonus->m_bTouch || Tap("Canvas/Panel_FR_Bonus");
    if (Main.m_CS_Star_Card && Main.m_CS_Star_Card->Get_Visible())
        return !Main.m_CS_Star_Card->m_bCHK_Touch || Tap("Canvas/GO_Star_Card");
    return false;
}

bool Reward_Errands::Settings(Autoplay_Frame& frame, Script_Main& Main, const Tap_Fn& Tap) {
    Panel_Setting* setting = Main.m_Ctr_Setting;
    if (!setting) return false;
    if (!setting->Get_Visible()) {
        if (frame.runtime.service<Run_Notes>().settings_done || Main.m_PP_TYPE_Current != PP_TYPE::TITLE) return false;
        return Tap("Canvas/UI_Main/Btn_Setting");
    }
    // The camera goes round its three views back to the one it had.
    if (m_Camera_Presses < Game_MGR::Instance->Game_UI_Camera_Total()) {
        // Counted whether or not the tap succeeds, so a failed press cannot hold the errand here.
        ++m_Camera_Presses;
        return Tap("Canvas/PP_Setting/Panel_Switches/Btn_Camera");
    }
    if (!m_CS_Asked) {
        m_CS_Asked = true;
        return Tap("Canvas/PP_Setting/Btn_CS");
    }
    // The request is waited out and its result panel closed first; only then is the errand marked
    // done for the run and the settings left.
    if (setting->routine_running(Panel_Setting::ROUTINE_CS)) return true;
    if (Shown(frame.runtime, "Canvas/PP_Setting/PP_CS_Result")) return Tap("Canvas/PP_Setting/PP_CS_Result");
    frame.runtime.service<Run_Notes>().settings_done = true;
    return Tap("Canvas/PP_Setting/Btn_Back");
}

bool Reward_Errands::Side_Panels(Script_Main& Main, const Tap_Fn& Tap) {
    const Game_MGR& game = *Game_MGR::Instance;
    switch (Main.m_PP_TYPE_Current) {
        case PP_TYPE::RANDOM_CARD: {
            Panel_Random_Card* boxes = Main.m_Ctr_Random_Card;
            if (!boxes) return false;
            if (boxes->m_bIs_Selection) return !boxes->m_bReward_Next || Tap("Canvas/Panel_Random_Card/Panel_Result");
            // The flag set with this tap also stops Garage_Errands from returning for another box
            // in the same visit.
            if (!m_Box_Done && Random_Box_MGR::Instance && game.Star_Count() >= Random_Box_MGR::Instance->m_Need_Star) {
                m_Box_Done = true;
                return Tap("Canvas/Panel_Random_Card/Panel_Center/Slot_0/Btn_Buy");
            }
            return false;  // the lobby driver leaves by the back button
        }
        case PP_TYPE::GOLD_SHOP:
            // Garage_Errands clears m_Bought just before it taps a shop's button, so one trip
            // makes one purchase attempt; after that, false hands control back to the lobby
            // driver.
            if (m_Bought) return false;
            m_Bought = true;
            return Tap("Canvas/Panel_Gold_Shop/Panel_Offers/Btn_Slot_0/Btn_Buy");
        case PP_TYPE::JEWEL_SHOP:
            if (m_Bought) return false;
            m_Bought = true;
            return Shown(Main.runtime(), "Canvas/Panel_Jewel_Shop/Panel_Offers/Btn_Slot_Time_Bonus/T_Bonus") &&
                   Tap("Canvas/Panel_Jewel_Shop/Panel_Offers/Btn_Slot_Time_Bonus/T_Bonus");
        default:
            return false;
    }
}

bool Reward_Errands::Garage_Errands(Script_Main& Main, const Tap_Fn& Tap) {
    if (Main.m_PP_TYPE_Current != PP_TYPE::CARPORT || Main.Carport_State != CARPORT_STATE::STAND) return false;
    const Game_MGR& game = *Game_MGR::Instance;
    if (!m_Star_Done && game.Star_Count() >= Game_MGR::STAR_MAX) {
        m_Star_Done = true;
        return Tap("Canvas/UI_Top/Btn_Star");
    }
    if (!m_Box_Done && Random_Box_MGR::Instance && game.Star_Count() >= Random_Box_MGR::Instance->m_Need_Star) {
        m_Bought = false;
        return Tap("Canvas/UI_Top/Btn_Random_Card");
    }
    // Marked done before the check, so Time_Bonus is asked once per visit even when nothing is
    // free.
    if (!m_Gift_Done) {
        m_Gift_Done = true;
        if (Main.runtime().service<Time_Bonus>().CHK_Free()) {
            m_Bought = false;
            return Tap("Canvas/UI_Top/IMG_BG_Jewel");
        }
    }
    // With GOLD_SHORT at 10000, 9999 gold qualifies and 10000 does not. The flag is set only when
    // the trip is made, so gold that runs short later in the visit still counts.
    if (!m_Gold_Done && game.Gold() < GOLD_SHORT && game.Jewel() >= Shop_Offers::Gold_Offers()[0].price) {
        m_Gold_Done = true;
        m_Bought = false;
        return Tap("Canvas/UI_Top/IMG_BG_Gold");
    }
    return false;
}

}  // namespace app
