/*
 * Turns a payment into what the player sees of it, and carries a shop's advert offer from the
 * press to the payout. The notice and the icon are both chosen by the kind of payment first, and
 * by the item number only for items. An earned advert is paid and saved before Announce runs, so
 * the counters it refreshes already include the reward.
 */
#include "lobby/reward_panel_parts.h"

#include "core/game_mgr.h"
#include "lobby/lobby_sound.h"
#include "lobby/lobby_ui.h"
#include "lobby/script_main.h"
#include "localisation/language_mgr.h"

namespace reward_panels {

std::string Text(Text_Row Row) {
    return Language_MGR::Instance ? Language_MGR::Instance->Get_Text(Row) : std::string();
}

REWARD_ALARM_TYPE Alarm_Type(const Payment& Paid) {
    switch (Paid.what) {
        case Payment::What::Gold:
            return REWARD_ALARM_TYPE::GOLD;
        case Payment::What::Jewel:
            return REWARD_ALARM_TYPE::JEWEL;
        case Payment::What::Item:
            break;
    }
    // Only items get this far. Items 0, 1 and 2 have their own notice; any other number, 3 or 7
    // alike, gives the fuel notice.
    switch (Paid.item) {
        case 0:
            return REWARD_ALARM_TYPE::TURBO;
        case 1:
            return REWARD_ALARM_TYPE::BOOSTER_MAX;
        case 2:
            return REWARD_ALARM_TYPE::MAX_SPEED;
        default:
            return REWARD_ALARM_TYPE::FUEL_MAX;
    }
}

void Announce(Script_Main* Main, const Payment& Paid) {
    if (!Main) return;
    Main->Refresh_Gold();
    Main->Refresh_Jewel();
    Main->Reward_Alarm(Alarm_Type(Paid), Paid.amount);
}

const char* Icon_Path(const Payment& Paid) {
    switch (Paid.what) {
        case Payment::What::Gold:
            return "Sprite/UI/shop_gold_5";
        case Payment::What::Jewel:
            return "Sprite/UI/shop_jewel_8";
        case Payment::What::Item:
            break;
    }
    switch (Paid.item) {
        case 0:
            return "Sprite/UI/img_turbo";
        case 1:
            return "Sprite/UI/img_nitro";
        case 2:
            return "Sprite/UI/img_max_speed";
        default:
            return "Sprite/UI/img_fuel";
    }
}

void Offer_Advert(Reward_Ad_Request& Request, engine::Runtime& Runtime, REWARD_AD_TYPE Type, const Payment& Reward,
                  engine::SceneObject* Slot, Script_Main* Main, std::function<void()> Paid) {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    lobby_ui::Show(Slot, false);
    // The callback outlives this call, so it holds its own copy of Reward; Main is kept as a bare
    // pointer. An advert not earned, or a missing game manager, pays nothing.
    const auto started = Request.Start(Runtime, Type, [Reward, Main, Paid = std::move(Paid)](bool Earned) {
        if (!Earned || !Game_MGR::Instance) return;
        Pay(*Game_MGR::Instance, Reward);
        Game_MGR::Instance->Save();
        Play_Lobby_Sound(LOBBY_SOUND::SE_Cashier);
        Announce(Main, Reward);
        if (Paid) Paid();
    });
    if (started == Reward_Ad_Request::Start_Result::Unavailable && Main) Main->Reward_AD_Unavailable();
}

}  // namespace reward_panels
