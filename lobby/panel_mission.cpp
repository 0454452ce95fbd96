/*
 * Draws one row per mission from its table entry, its level and its count, and pays the next
 * level's reward when the row's button is clicked. Start binds the buttons, each enabling redraws
 * the rows, and a collection redraws only its own row. A mission's level is the number of rewards
 * already collected, so it also serves as the index of the next entry in m_Mission_Lv; at LV_TOTAL
 * nothing is left to collect. Rows and missions are matched by child position alone.
 */
#include "lobby/panel_mission.h"

#include "core/game_mgr.h"
#include "engine/runtime.h"
#include "lobby/lobby_sound.h"
#include "lobby/lobby_ui.h"
#include "lobby/script_main.h"
#include "lobby/ui_top.h"
#include "race/hud_text.h"
#include "rewards/payment.h"
#include "ui/image.h"
#include "ui/slider.h"
#include "ui/text.h"

using lobby_ui::Show;

namespace {

constexpr std::string_view TAG = "[MISSION]";
constexpr int LEVEL_TOTAL = Mission_Info::LV_TOTAL;
// The colours are 8-bit channels divided by 255, so 57 becomes about 0.22.
const engine::Vec4 ROW_RUNNING{10.0f / 255.0f, 57.0f / 255.0f, 127.0f / 255.0f, 1.0f};
const engine::Vec4 ROW_COLLECTABLE{23.0f / 255.0f, 93.0f / 255.0f, 1.0f, 1.0f};

engine::SceneObject* Part(engine::SceneObject* Row, std::string_view Name) {
    return lobby_ui::Find_Under(Row, Name, TAG);
}

ui::Text* Text_Of(engine::SceneObject* Object) { return lobby_ui::Component_Of<ui::Text>(Object, TAG); }

}  // namespace

void Panel_Mission::on_start() {
    if (!m_TF_List) {
        engine::log::warn("===>> [MISSION] missing: the mission list");
        return;
    }
    // The child's index becomes the mission number, so a reordered list would draw and pay other
    // missions in these rows.
    for (int mission = 0; mission < m_TF_List->transform().child_count(); ++mission)
        lobby_ui::Bind_Click(Part(Row(mission), "Btn_Buy"), [this, mission] { Btn_Get(mission); });
}

void Panel_Mission::on_enabled() {
    if (!m_TF_List || !Game_MGR::Instance) return;
    for (int mission = 0; mission < m_TF_List->transform().child_count(); ++mission) Refresh_Mission(mission);
}

engine::SceneObject* Panel_Mission::Row(int Mission_Index) const {
    return lobby_ui::Child(m_TF_List, Mission_Index, TAG);
}

// Returns early when nothing changes, so a repeated call leaves the show car as it is.
void Panel_Mission::Set_Visible(bool bVisible) {
    if (Get_Visible() == bVisible) return;
    object().set_active(bVisible);
    if (m_SM) Show(m_SM->m_Car_Show_GO, !bVisible);
}

void Panel_Mission::Refresh_Mission(int Mission_Index) {
    const Game_MGR& game = *Game_MGR::Instance;
    engine::SceneObject* row = Row(Mission_Index);
    if (!row) return;
    const Mission_Info& info = game.Get_Mission_Info(Mission_Index);
    const bool jewels = info.Mission_Reward_Type == Mission_Info::REWARD_JEWEL;
    engine::SceneObject* back = Part(row, "Panel_BG");
    if (auto* icon = lobby_ui::Component_Of<ui::Image>(lobby_ui::Child(back, 0, TAG), TAG))
        icon->sprite =
            runtime().resources().load<engine::Sprite>(jewels ? "Sprite/UI/shop_jewel_2" : "Sprite/UI/shop_gold_3");
    ui::Text* reward = Text_Of(lobby_ui::Child(back, 1, TAG));
    Set_Text(Text_Of(Part(row, "Text_Explain")), "{}", Language_Text(info.Mission_Title));
    auto* slider = lobby_ui::Component_Of<ui::Slider>(Part(row, "Slider"), TAG);
    engine::SceneObject* level_text = Part(row, "Text_Lv");
    engine::SceneObject* state_text = Part(row, "Text_State");
    engine::SceneObject* collect = Part(row, "Btn_Buy");
    auto* row_image = row->get<ui::Image>();

    const int level = game.Get_Mission_Lv(Mission_Index);
    // Level is zero-based while the label counts from one: at level 2 the row shows
    // m_Mission_Lv[2] and the label reads 3.
    if (level < LEVEL_TOTAL) {
        const Mission_Lv_Info& next = info.m_Mission_Lv[static_cast<std::size_t>(level)];
        const int count = game.Get_Mission_Count(Mission_Index);
        const int threshold = next.Mission_Clear_Count;
        Set_Text(reward, "{}", next.Mission_Reward_Value);
        // Only the bar caps the count: with a threshold of 10, a count of 3 gives 0.3 and a count
        // of 12 gives 1.0. Notify::No keeps this redraw from being reported as a change by the
        // player.
        if (slider)
            slider->set_value(static_cast<float>(std::min(count, threshold)) / static_cast<float>(threshold),
                              ui::Notify::No);
        Set_Text(Text_Of(level_text), "[{}{}]", Language_Text(text_row::Level_Short), level + 1);
        Set_Text(Text_Of(state_text), "{}/{}", count, threshold);
        const bool done = count >= threshold;
        if (row_image) row_image->color = done ? ROW_COLLECTABLE : ROW_RUNNING;
        // The collect button takes the place of the level and count texts once the threshold is
        // reached.
        Show(level_text, !done);
        Show(state_text, !done);
        Show(collect, done);
        Show(Part(row, "Text_Complete"), false);
        Show(Part(row, "Slot_Complete"), false);
    } else {
        // After the last level there is no next entry to index, so the row keeps the last reward
        // beside a full bar.
        Set_Text(reward, "{}", info.m_Mission_Lv.back().Mission_Reward_Value);
        if (slider) slider->set_value(1.0f, ui::Notify::No);
        Show(Part(row, "Text_Complete"), true);
        Show(Part(row, "Slot_Complete"), true);
        Show(collect, false);
        Show(level_text, false);
        Show(state_text, false);
    }
}

// Checks level and count again instead of relying on the button being hidden, then pays, raises
// the level, saves both and redraws the row.
void Panel_Mission::Btn_Get(int Mission_Index) {
    Game_MGR& game = *Game_MGR::Instance;
    const int level = game.Get_Mission_Lv(Mission_Index);
    if (level >= LEVEL_TOTAL) return;
    const Mission_Info& info = game.Get_Mission_Info(Mission_Index);
    const Mission_Lv_Info& next = info.m_Mission_Lv[static_cast<std::size_t>(level)];
    if (game.Get_Mission_Count(Mission_Index) < next.Mission_Clear_Count) return;
    Play_Lobby_Sound(LOBBY_SOUND::SE_Cashier);
    const int amount = next.Mission_Reward_Value;
    const bool jewels = info.Mission_Reward_Type == Mission_Info::REWARD_JEWEL;
    // Paid before the counters below are refreshed, because they read the new balance back from
    // the game.
    Pay(game, jewels ? Payment::Jewel(amount) : Payment::Gold(amount));
    if (jewels) {
        if (m_SM) m_SM->Refresh_Jewel();
        if (m_UI_Jewel) m_UI_Jewel->Set_Value(game.Jewel());
        Set_Text(m_Txt_Jewel, "{}", game.Jewel());
    } else {
        if (m_SM) m_SM->Refresh_Gold();
        if (m_UI_Gold) m_UI_Gold->Set_Value(game.Gold());
        Set_Text(m_Txt_Gold, "{}", game.Gold());
    }
    // Raised before the save and the redraw, so both work with the new level; otherwise the saved
    // reward would stand beside the old level and could be collected again.
    game.Set_Mission_Lv(Mission_Index, level + 1);
    {
        Game_MGR::Change reward_and_level(game);  // both files at once: a kill cannot pay twice
        game.Save();
        game.Mission_Save();
    }
    // Shows the next level now, or the completed look when this was the last one.
    Refresh_Mission(Mission_Index);
    if (m_SM) m_SM->Reward_Alarm(jewels ? REWARD_ALARM_TYPE::JEWEL : REWARD_ALARM_TYPE::GOLD, amount);
}
