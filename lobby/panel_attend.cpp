/*
 * Shows the attendance days and pays the current one, once for the OK button or at double rate for
 * a watched advert. Enabling the panel runs Refresh, which draws everything from the Attendance
 * service, so the panel keeps no day count of its own. Both buttons end in Calcu_Reward when there
 * is something to pay, and then hand over to the lobby controller.
 */
#include "lobby/panel_attend.h"

#include <string>

#include "core/game_mgr.h"
#include "engine/runtime.h"
#include "lobby/lobby_sound.h"
#include "lobby/lobby_ui.h"
#include "lobby/reward_panel_parts.h"
#include "lobby/script_main.h"
#include "rewards/attendance.h"
#include "services/ad_mgr.h"
#include "ui/rect.h"

using lobby_ui::Show;

int Panel_Attend::CHK_Attand() {
    // Uses the current runtime instead of the component's own, and answers NOT_CHECKED when there
    // is none.
    engine::Runtime* runtime = engine::Runtime::current();
    return runtime ? runtime->service<Attendance>().CHK_Attand() : Attendance::NOT_CHECKED;
}

void Panel_Attend::on_created() {
    m_TF_Days = lobby_ui::Child(&object(), 1, TAG);
    // The marker is found under the same parent as the day slots, so Refresh can copy a slot's
    // anchored position to it directly.
    m_TF_Toady = lobby_ui::Find_Under(m_TF_Days, "Slot_Select", TAG);
    m_Button_OK = lobby_ui::Find_Under(&object(), "Button_OK", TAG);
    m_Button_AD = lobby_ui::Find_Under(&object(), "Button_AD", TAG);
    lobby_ui::Bind_Click(m_Button_OK, [this] { Btn_Ok(); });
    lobby_ui::Bind_Click(m_Button_AD, [this] { Btn_AD(); });
}

void Panel_Attend::Set_Visible(bool bVisible) {
    Lobby_Panel::Set_Visible(bVisible);
    // The car on show is hidden while the panel is open and comes back when it closes. Switching
    // the object's active state directly would skip this.
    if (m_SM) Show(m_SM->m_Car_Show_GO, !bVisible);
}

void Panel_Attend::on_enabled() { Refresh(); }

void Panel_Attend::Refresh() {
    const Attendance& book = runtime().service<Attendance>();
    const bool collectable = book.Collectable();
    // Slots before the current day get their background shown: with Day_Index 3 these are slots 0,
    // 1 and 2, and slot 3 is the one the marker goes to.
    for (int day = 0; day < Attendance::DAY_TOTAL; ++day)
        if (engine::SceneObject* slot = lobby_ui::Find_Under(m_TF_Days, "Slot_" + std::to_string(day), TAG))
            Show(lobby_ui::Find_Under(slot, "IMG_BG", TAG), day < book.Day_Index());
    if (m_TF_Toady) {
        Show(m_TF_Toady, collectable);
        const std::string today = "Slot_" + std::to_string(book.Day_Index());
        if (engine::SceneObject* slot = lobby_ui::Find_Under(m_TF_Days, today, TAG))
            if (auto* marker = m_TF_Toady->get<ui::Rect>(); marker && slot->get<ui::Rect>()) {
                marker->set_anchored_position(slot->get<ui::Rect>()->anchored_position());
                // The marker is 16 units wider and higher than the slot, so that it frames it.
                marker->size_delta = slot->get<ui::Rect>()->size_delta + engine::Vec2(16.0f);
            }
    }
    const bool advert = collectable && AD_MGR::Instance && AD_MGR::Instance->Is_Loaded();
    Show(m_Button_OK, collectable);
    Show(m_Button_AD, advert);
    // OK moves 150 to the left to make room for the advert button and returns to the middle when
    // it stands alone; its height is kept.
    if (auto* ok = m_Button_OK ? m_Button_OK->get<ui::Rect>() : nullptr)
        ok->set_anchored_position(engine::Vec2(advert ? -150.0f : 0.0f, ok->anchored_position().y));
}

void Panel_Attend::Btn_Ok() {
    if (!runtime().service<Input_Lock>().Open()) return;
    // Calcu_Reward plays its own sound, so the plain button sound is only for a day with nothing
    // to collect. The controller is told in both cases.
    if (runtime().service<Attendance>().Collectable())
        Calcu_Reward(1);
    else
        Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    if (m_SM) m_SM->Attend_Bonus_Closd();
}

void Panel_Attend::Btn_AD() {
    if (!runtime().service<Input_Lock>().Open()) return;
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    Show(m_Button_AD, false);
    // An advert that was not earned collects nothing here, yet the controller is still told that
    // the panel is done.
    const auto started = m_AD.Start(runtime(), REWARD_AD_TYPE::SHOP_GOLD, [this](bool Earned) {
        if (Earned) Calcu_Reward(2);
        if (m_SM) m_SM->Attend_Bonus_Closd();
    });
    // The panel stays open in this case, so the day can still be collected with OK at the single
    // rate.
    if (started == Reward_Ad_Request::Start_Result::Unavailable && m_SM) m_SM->Reward_AD_Unavailable();
}

void Panel_Attend::Calcu_Reward(int Rate) {
    Attendance& book = runtime().service<Attendance>();
    const auto paid = book.Collect(*Game_MGR::Instance, Rate);
    // An empty result means nothing was paid: no sound, no notice, and the last reward's fields
    // stay as they are.
    if (!paid) return;
    Play_Lobby_Sound(LOBBY_SOUND::SE_Cashier);
    // 0 stands for jewels; every other kind is recorded as 1.
    m_Reward_Type = paid->what == Payment::What::Jewel ? 0 : 1;
    m_Reward_Total = paid->amount;
    reward_panels::Announce(m_SM, *paid);
}
