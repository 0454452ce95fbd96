/*
 * Draws the upgrade rows of one car and sells the next level of an ability. Set_Upgrade remembers
 * the car and redraws its rows; Btn_Upgrade later acts on that remembered car, so Set_Upgrade has
 * to run first for the right one. A purchase goes through Lobby_Charge, then stores the level and
 * redraws only the pressed row. Both paths use Row_Price for the price and button state, and count
 * the shown level from the car's starting level.
 */
#include "lobby/panel_ability_ctr.h"

#include "anim/animation.h"
#include "anim/particle_effect.h"
#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "lobby/lobby_purchase.h"
#include "lobby/lobby_sound.h"
#include "lobby/lobby_types.h"
#include "lobby/lobby_ui.h"
#include "lobby/script_main.h"
#include "race/hud_text.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/rect.h"
#include "ui/slider.h"
#include "ui/text.h"

namespace {

// Indexed by ability type, in the same order as the rows of Upgrade_List.
constexpr const char* LEVEL_ICONS[] = {"Sprite/UI/icon_speed_s", "Sprite/UI/icon_accel_s", "Sprite/UI/icon_booster_s",
                                       "Sprite/UI/icon_fuel_s", "Sprite/UI/icon_durability_s"};

void Button_Usable(ui::Button* Button, bool bUsable) {
    if (!Button) return;
    // Half opacity marks an unusable button; one without an image is still switched below.
    if (auto* picture = Button->get<ui::Image>()) picture->color.a = bUsable ? 1.0f : 0.5f;
    Button->set_interactable(bUsable);
}

}  // namespace

// Added to both level and limit when the bars are worked out. The third ability has base 0, so
// with a limit of 0 its sum is 0, which the bar code must test before dividing.
void Panel_Ability_Ctr::on_created() { m_Ability_Base = {100, 20, 0, 40, 60}; }

void Panel_Ability_Ctr::on_start() {
    for (int row = 0; row < static_cast<int>(Upgrade_List.size()); ++row)
        if (ui::Button* button = Upgrade_List[static_cast<std::size_t>(row)].m_Btn)
            button->on_click.add([this, row] { Btn_Upgrade(row); });
}

void Panel_Ability_Ctr::Row_Price(Upgrade_Info& Row, int Level, int Limit, int Type) {
    const Game_MGR& game = *Game_MGR::Instance;
    if (Level < Limit) {
        lobby_ui::Show(Row.m_IMG_Coin, true);
        if (Row.m_TXT_Price) lobby_ui::Show(&Row.m_TXT_Price->object(), true);
        // The price is that of the level to be bought, one above the current one.
        const int price = game.Get_Ability_Price(Level + 1, Type);
        // Only an owned car is upgraded: the price of a car on show that is not the player's
        // is there to read, its button stays unusable whatever the gold.
        Button_Usable(Row.m_Btn, game.IsMyCar(m_Car_Index) && runtime().service<Wallet>().Covers(Price::Gold(price)));
        Set_Text(Row.m_TXT_Price, "{}", price);
    } else {
        Row_Locked(Row);
    }
}

void Panel_Ability_Ctr::Row_Locked(Upgrade_Info& Row) {
    lobby_ui::Show(Row.m_IMG_Coin, false);
    if (Row.m_TXT_Price) lobby_ui::Show(&Row.m_TXT_Price->object(), false);
    Button_Usable(Row.m_Btn, false);
}

void Panel_Ability_Ctr::Set_Upgrade(int Car_Index) {
    Game_MGR& game = *Game_MGR::Instance;
    m_Car_Index = Car_Index;
    const Car_Info info = game.Get_Car_Info(Car_Index);
    // The bound of 5 matches the size of m_Ability_Base, even if the scene supplies more rows.
    for (int type = 0; type < static_cast<int>(Upgrade_List.size()) && type < 5; ++type) {
        Upgrade_Info& row = Upgrade_List[static_cast<std::size_t>(type)];
        const int limit = info.m_Ability_Limit[static_cast<std::size_t>(type)];
        const int base = m_Ability_Base[static_cast<std::size_t>(type)];
        const int start = game.Car_Stand_Ability(Car_Index, type);
        int level = game.Get_Ability_Lv(Car_Index, type);
        Row_Price(row, level, limit, type);
        // A stored level below the car's starting level is raised to it and saved at once, so the
        // shown level is at least 1.
        if (level < start) {
            level = start;
            game.Set_Ability_Lv(Car_Index, type, start);
            game.Save();
        }
        // The starting level reads as 1: with a start of 3, a stored level of 5 is shown as 3.
        Set_Text(row.m_TXT_Lv, "{}{}", Language_Text(text_row::Level_Short), level - start + 1);
        if (row.m_SLD) {
            // This comes to BAR_WIDTH * (base + limit) / (base + 100), so a car with a higher
            // limit gets a longer bar. With base 20 and limit 40 it is 420 * 60 / 120 = 210; a
            // limit of 100 gives the full 420.
            const float width = base + limit == 0 ? 0.0f
                                                  : 100.0f / static_cast<float>(base + 100) * 0.01f * BAR_WIDTH *
                                                        static_cast<float>(base + limit);
            if (auto* rect = row.m_SLD->get<ui::Rect>()) rect->size_delta = engine::Vec2(width, BAR_HEIGHT);
            // The fill is the level's share of the limit, both counted with the base: base 20,
            // level 10 and limit 40 give 30 / 60 = 0.5.
            row.m_SLD->set_value(
                base + limit == 0 ? 0.0f : static_cast<float>(level + base) / static_cast<float>(base + limit),
                ui::Notify::No);
        }
    }
}

void Panel_Ability_Ctr::Btn_Active(bool bActive) {
    // Switches all buttons without regard to price, limit or ownership and leaves their opacity
    // alone; Row_Price sets both again at the next redraw.
    for (Upgrade_Info& row : Upgrade_List)
        if (row.m_Btn) row.m_Btn->set_interactable(bActive);
}

void Panel_Ability_Ctr::Btn_Upgrade(int Index) {
    if (Index < 0 || Index >= static_cast<int>(Upgrade_List.size())) return;
    Game_MGR& game = *Game_MGR::Instance;
    // Checked again here because Btn_Active can enable the button of a car the player does not
    // own.
    if (!game.IsMyCar(m_Car_Index)) return;
    int next = game.Get_Ability_Lv(m_Car_Index, Index) + 1;
    const Price price = Price::Gold(game.Get_Ability_Price(next, Index));
    // Nothing has been changed yet when the charge fails, so returning is enough. The shortage
    // prompt is given the garage's tuning view as the place to come back to.
    if (Lobby_Charge(runtime(), m_Script_Main, price, PP_TYPE::CARPORT, CARPORT_STATE::TUNNING) != Spend_Result::Done)
        return;
    Play_Lobby_Sound(LOBBY_SOUND::SE_Sector);
    // Levels count from 0, so the highest one stored is ABILITY_GRADE_TOTAL - 1.
    if (next >= Game_MGR::ABILITY_GRADE_TOTAL) next = Game_MGR::ABILITY_GRADE_TOTAL - 1;
    game.Set_Ability_Lv(m_Car_Index, Index, next);
    game.Set_Mission_Count(MISSION_UPGRADES, game.Get_Mission_Count(MISSION_UPGRADES) + 1);
    game.Mission_Save();
    if (m_PT_Car_Upgrade) {
        lobby_ui::Show(&m_PT_Car_Upgrade->object(), true);
        // Stopped first so that a second upgrade in quick succession restarts the effect instead
        // of joining the one still playing.
        m_PT_Car_Upgrade->stop();
        m_PT_Car_Upgrade->play();
    }
    const int start = game.Car_Stand_Ability(m_Car_Index, Index);
    engine::log::info("===>> 업그레이드한 레벨 : {}", next);
    engine::log::info("===>> Panel_Ability_Ctr : LV : {} : {}", next, start);

    Upgrade_Info& row = Upgrade_List[static_cast<std::size_t>(Index)];
    Set_Text(row.m_TXT_Lv, "{}{}", Language_Text(text_row::Level_Short), next - start + 1);
    Show_Level_Effect(Index, next - start + 1);
    const int limit = game.Get_Car_Info(m_Car_Index).m_Ability_Limit[static_cast<std::size_t>(Index)];
    Row_Price(row, next, limit, Index);
    const int base = m_Ability_Base[static_cast<std::size_t>(Index)];
    // Only the fill moves: the bar's width depends on base and limit, which an upgrade leaves as
    // they were.
    if (row.m_SLD && base + limit != 0)
        row.m_SLD->set_value(static_cast<float>(next + base) / static_cast<float>(base + limit), ui::Notify::No);
    if (m_Script_Main) m_Script_Main->Refresh_Gold();
    // Lobby_Charge leaves saving to its caller, so this comes after both the charge and the new
    // level.
    game.Save();
}

void Panel_Ability_Ctr::Show_Level_Effect(int Type, int Shown_Level) {
    if (!m_GO_Lv_Effect) return;
    // Without a controller or a screen point for the car, the effect still plays, at the position
    // it already has.
    if (m_Script_Main)
        if (std::optional<engine::Vec2> car = m_Script_Main->Car_Screen_Point()) {
            const auto* canvas = m_Script_Main->m_Canvas ? m_Script_Main->m_Canvas->get<ui::Canvas>() : nullptr;
            const float scale = canvas ? canvas->scale_factor() : 1.0f;
            // The offsets are in canvas units and the car's point is in screen units, so they are
            // multiplied by the canvas scale: at a scale of 2 they count double. Without a canvas
            // the scale is 1.
            m_Lock_Pos = *car + engine::Vec2(Script_Main::LOCK_OFFSET_X, Script_Main::LOCK_OFFSET_Y) * scale;
            if (auto* rect = m_GO_Lv_Effect->get<ui::Rect>()) rect->set_screen_position(m_Lock_Pos);
        }
    lobby_ui::Show(m_GO_Lv_Effect, true);
    if (auto* animation = m_GO_Lv_Effect->get<anim::Animation>()) animation->play();
    if (auto* icon = lobby_ui::Component_Of<ui::Image>(lobby_ui::Child(m_GO_Lv_Effect, 0, "[UPGRADE]"), "[UPGRADE]"))
        icon->sprite = runtime().resources().load<engine::Sprite>(LEVEL_ICONS[Type]);
    Set_Text(lobby_ui::Component_Of<ui::Text>(lobby_ui::Child(m_GO_Lv_Effect, 1, "[UPGRADE]"), "[UPGRADE]"), "{}{}",
             Language_Text(text_row::Level_Short), Shown_Level);
}
