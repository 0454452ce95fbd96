/*
 * Shows the star card as either the progress towards the next reward or the reward just paid.
 * Open_Star_Card gets the outcome from the Star_Card service and picks the view; Close reads that
 * view back to decide the sound and notice, then tells the service how the card was left.
 * m_bCHK_Touch blocks taps and the escape key while the reward pops in and while an advert is
 * requested or running. m_Paid carries the payment from opening to closing.
 */
#include "lobby/go_star_card.h"

#include "core/game_mgr.h"
#include "core/text_rows.h"
#include "engine/runtime.h"
#include "lobby/lobby_sound.h"
#include "lobby/lobby_ui.h"
#include "lobby/reward_panel_parts.h"
#include "lobby/script_main.h"
#include "race/hud_text.h"
#include "rewards/star_card.h"
#include "services/ad_mgr.h"
#include "ui/image.h"
#include "ui/text.h"

using lobby_ui::Show;

namespace {

// Name rows of the four steps: turbo, gold, jewels, nitro.
Text_Row Name_Row(const Payment& Paid) {
    switch (Paid.what) {
        case Payment::What::Gold:
            return text_row::Gold;
        case Payment::What::Jewel:
            return text_row::Jewels;
        case Payment::What::Item:
            // Item 0 has its own name; every other item number takes the second one.
            return Paid.item == 0 ? text_row::Item_0_Name : text_row::Item_1_Name;
    }
    // A kind without a case of its own falls back to the gold row.
    return text_row::Gold;
}

// The star card's own picture of each step, and its scale (the jewels are drawn twice the size).
struct Step_Look {
    const char* Icon;
    float Scale;
};
Step_Look Look_Of(const Payment& Paid) {
    switch (Paid.what) {
        case Payment::What::Gold:
            return {"Sprite/UI/shop_gold_4", 1.0f};
        case Payment::What::Jewel:
            return {"Sprite/UI/shop_jewel_1", 2.0f};
        case Payment::What::Item:
            // Items leave the switch because their picture depends on the item number, not on the
            // kind alone.
            break;
    }
    return {Paid.item == 0 ? "Sprite/UI/img_turbo" : "Sprite/UI/img_nitro", 1.0f};
}

}  // namespace

void GO_Star_Card::on_created() {
    // The two views come first because the later lookups search under them. If one is missing,
    // Find_Under logs it once and the lookups below it return null without further lines.
    TF_Info = lobby_ui::Find_Under(&object(), "TF_Info", TAG);
    TF_Reward = lobby_ui::Find_Under(&object(), "TF_Reward", TAG);
    Btn_AD = lobby_ui::Find_Under(TF_Reward, "Btn_AD", TAG);
    m_Txt_Star = lobby_ui::Component_Of<ui::Text>(lobby_ui::Find_Under(TF_Info, "Text_Star_Count", TAG), TAG);
    m_IMG_Gage =
        lobby_ui::Component_Of<ui::Image>(lobby_ui::Find_Under(TF_Info, "IMG_Star_Gage_BG/IMG_Gage", TAG), TAG);
    IMG_Icon = lobby_ui::Component_Of<ui::Image>(lobby_ui::Find_Under(TF_Reward, "IMG_Icon", TAG), TAG);
    Txt_Name = lobby_ui::Component_Of<ui::Text>(lobby_ui::Find_Under(TF_Reward, "Txt_Name", TAG), TAG);
    Txt_Value = lobby_ui::Component_Of<ui::Text>(lobby_ui::Find_Under(TF_Reward, "Txt_Value", TAG), TAG);
    lobby_ui::Bind_Click(&object(), [this] { Btn_Touch(); });
    lobby_ui::Bind_Click(Btn_AD, [this] { Btn_Reward_AD(); });
}

void GO_Star_Card::Open_Star_Card() {
    Game_MGR& game = *Game_MGR::Instance;
    const Star_Card::Opening opening = runtime().service<Star_Card>().Open(game);
    Set_Visible(true);
    // Lets the progress view be closed at once; the reward branch turns this off again further
    // down.
    m_bCHK_Touch = true;
    if (!opening.paid) {
        Show(TF_Info, true);
        Show(TF_Reward, false);
        Set_Text(m_Txt_Star, "{}/{}", opening.stars, Game_MGR::STAR_MAX);
        // The cast keeps the fraction; integer division would leave the gauge at 0 for every count
        // below STAR_MAX.
        if (m_IMG_Gage) m_IMG_Gage->set_fill_amount(static_cast<float>(opening.stars) / Game_MGR::STAR_MAX);
        return;
    }
    // Kept because Close needs the kind of reward for its notice, after the opening result is
    // gone.
    m_Paid = opening.payment;
    Show(TF_Info, false);
    Show(TF_Reward, true);
    if (IMG_Icon) {
        const Step_Look look = Look_Of(m_Paid);
        IMG_Icon->sprite = runtime().resources().load<engine::Sprite>(look.Icon);
        // Set at every opening, so the double scale of the jewels does not stay on the next
        // picture.
        IMG_Icon->object().transform().set_local_scale(engine::Vec3(look.Scale));
    }
    if (Txt_Name) Txt_Name->text = reward_panels::Text(Name_Row(m_Paid));
    if (Txt_Value) {
        // An item shows no amount; clearing the text removes the number left by an earlier gold or
        // jewel reward.
        if (m_Paid.what == Payment::What::Item)
            Txt_Value->text.clear();
        else
            Set_Text(Txt_Value, "{}", m_Paid.amount);
    }
    // No press and no advert offer while the reward pops in.
    m_bCHK_Touch = false;
    Show(Btn_AD, false);
    start_routine("Reward_Shown", Reward_Shown());
    Play_Lobby_Sound(LOBBY_SOUND::SE_Sector);
}

engine::Routine GO_Star_Card::Reward_Shown() {
    co_await engine::wait_seconds(REWARD_IN_SECONDS);
    m_bCHK_Touch = true;
    // The advert is checked after the wait, so the offer follows what is loaded at the moment the
    // card takes presses.
    Show(Btn_AD, AD_MGR::Instance && AD_MGR::Instance->Is_Loaded());
}

void GO_Star_Card::Btn_Touch() {
    if (!m_bCHK_Touch || !runtime().service<Input_Lock>().Open()) return;
    Close(/*By_Tap=*/true);
}

void GO_Star_Card::Escape() {
    if (m_bCHK_Touch && runtime().service<Input_Lock>().Open()) Close(/*By_Tap=*/false);
}

void GO_Star_Card::Close(bool By_Tap) {
    // Must be read before the views are hidden below, since the active reward view is the only
    // record here that something was paid.
    const bool rewarded = TF_Reward && TF_Reward->active_self();
    Star_Card& card = runtime().service<Star_Card>();
    if (rewarded && By_Tap) {
        Play_Lobby_Sound(LOBBY_SOUND::SE_Get_Money);
        Payment total = m_Paid;
        // m_Paid.amount holds the opening's payment and is not changed by the advert, so the
        // notice takes its amount from the service. It is read before card.Close.
        total.amount = card.Total_Paid();
        reward_panels::Announce(m_SM, total);
    } else if (rewarded) {
        // Escape leaves quietly: the reward was paid when the card opened, only the counters change.
        Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
        if (m_SM) {
            m_SM->Refresh_Gold();
            m_SM->Refresh_Jewel();
        }
    } else {
        Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    }
    card.Close(By_Tap);
    Show(TF_Info, false);
    Show(TF_Reward, false);
    Set_Visible(false);
}

void GO_Star_Card::Btn_Reward_AD() {
    if (!runtime().service<Input_Lock>().Open()) return;
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    // Stops a tap or the escape key from closing the card under the running request; the callback
    // or the Unavailable branch gives the touch back.
    m_bCHK_Touch = false;
    Show(Btn_AD, false);
    // Runs whether or not the reward was earned. The touch flag must be set before Btn_Touch,
    // which would otherwise return at once; the card then closes as by a tap. If the input lock is
    // shut at that moment, the card stays open for the player's own tap. The callback holds this,
    // which is why on_destroyed cancels the request.
    const auto started = m_AD.Start(runtime(), REWARD_AD_TYPE::SHOP_JEWEL, [this](bool Earned) {
        if (Earned && Game_MGR::Instance) runtime().service<Star_Card>().Pay_Again(*Game_MGR::Instance);
        m_bCHK_Touch = true;
        Btn_Touch();
    });
    // The card stays open with its reward and can be closed again; the advert button stays hidden
    // until another opening offers it.
    if (started == Reward_Ad_Request::Start_Result::Unavailable) {
        m_bCHK_Touch = true;
        if (m_SM) m_SM->Reward_AD_Unavailable();
    }
}

void GO_Star_Card::on_frame() {
    if (m_bCHK_Touch && runtime().input().pressed(engine::Key::Escape)) Escape();
}
