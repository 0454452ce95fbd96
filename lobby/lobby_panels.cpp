/*
 * Shows and hides simple lobby popups. Leaving the settings hands control back to the lobby
 * controller at the title screen, while a reward notice fills itself in and then closes on a
 * timer.
 */
#include "lobby/lobby_panels.h"

#include "core/game_mgr.h"
#include "engine/runtime.h"
#include "lobby/script_main.h"
#include "race/hud_text.h"
#include "ui/image.h"
#include "ui/text.h"

namespace {

const char* Reward_Icon(REWARD_ALARM_TYPE Type) {
    switch (Type) {
        case REWARD_ALARM_TYPE::GOLD: return "Sprite/UI/shop_gold_3";
        case REWARD_ALARM_TYPE::JEWEL: return "Sprite/UI/shop_jewel_2";
        case REWARD_ALARM_TYPE::TURBO: return "Sprite/UI/img_turbo";
        case REWARD_ALARM_TYPE::BOOSTER_MAX: return "Sprite/UI/img_nitro";
        case REWARD_ALARM_TYPE::MAX_SPEED: return "Sprite/UI/img_max_speed";
        case REWARD_ALARM_TYPE::FUEL_MAX: return "Sprite/UI/img_fuel";
    }
    // A value outside the enum falls back to the gold icon.
    return "Sprite/UI/shop_gold_3";
}

}  // namespace

void Panel_Setting::Setting_Back() {
    Set_Visible(false);
    if (m_SM) m_SM->PP_Open(PP_TYPE::TITLE);
}

void Panel_Reward_Alarm::Set_Reward(REWARD_ALARM_TYPE Type, int Amount) {
    m_Type = Type;
    m_Amount = Amount;
    if (m_IMG_Icon) m_IMG_Icon->sprite = runtime().resources().load<engine::Sprite>(Reward_Icon(Type));
    Set_Text(m_Txt_Amount, "+{}", Amount);
    Set_Visible(true);
    // Drops the timer of an earlier notice, which would otherwise hide this one too soon. Both
    // calls must use the same name, "Hide".
    cancel_invoke("Hide");
    invoke("Hide", SHOW_SECONDS, [this] { Set_Visible(false); });
}

void GO_Star_Card::Open_Star_Card() {
    if (Game_MGR::Instance) Set_Text(m_Txt_Star, "{} / {}", Game_MGR::Instance->Star_Count(), Game_MGR::STAR_MAX);
    Set_Visible(true);
}
