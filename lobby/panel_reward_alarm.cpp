/*
 * Picks an icon for a reward, fills the banner with it and the amount, and hides the banner again
 * on a timer.
 */
#include "lobby/panel_reward_alarm.h"

#include "engine/runtime.h"
#include "race/hud_text.h"
#include "ui/image.h"
#include "ui/text.h"

namespace {

const char* Reward_Icon(REWARD_ALARM_TYPE Type) {
    switch (Type) {
        case REWARD_ALARM_TYPE::GOLD:
            return "Sprite/UI/shop_gold_3";
        case REWARD_ALARM_TYPE::JEWEL:
            return "Sprite/UI/shop_jewel_2";
        case REWARD_ALARM_TYPE::TURBO:
            return "Sprite/UI/img_turbo";
        case REWARD_ALARM_TYPE::BOOSTER_MAX:
            return "Sprite/UI/img_nitro";
        case REWARD_ALARM_TYPE::MAX_SPEED:
            return "Sprite/UI/img_max_speed";
        case REWARD_ALARM_TYPE::FUEL_MAX:
            return "Sprite/UI/img_fuel";
    }
    return "Sprite/UI/shop_gold_3";
}

}  // namespace

void Panel_Reward_Alarm::Set_Reward(REWARD_ALARM_TYPE Type, int Amount) {
    m_Type = Type;
    m_Amount = Amount;
    if (m_IMG_Icon) m_IMG_Icon->sprite = runtime().resources().load<engine::Sprite>(Reward_Icon(Type));
    Set_Text(m_Txt_Amount, "+{}", Amount);
    Set_Visible(true);
    // The pending hide must go before a new one is set: with a second reward 2 seconds after the
    // first, the old timer would close the new notice after half a second instead of 2.5.
    cancel_invoke("Hide");
    invoke("Hide", SHOW_SECONDS, [this] { Set_Visible(false); });
}
