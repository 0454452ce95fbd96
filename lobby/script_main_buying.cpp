// Script_Main: buying cars for gold and skins for gold, jewels or a rewarded advert, and the
// buy celebration: the camera swings to a fixed pose, the screen flashes white, the bonus
// gained shows, and a tap swings the camera back.
#include <fmt/format.h>

#include "anim/animation.h"
#include "anim/particle_effect.h"
#include "core/game_mgr.h"
#include "core/text_rows.h"
#include "engine/runtime.h"
#include "lobby/lobby_purchase.h"
#include "lobby/lobby_sound.h"
#include "lobby/lobby_ui.h"
#include "lobby/script_main.h"
#include "lobby/ui_top.h"
#include "race/hud_text.h"
#include "ui/image.h"
#include "ui/text.h"

using lobby_ui::Show;

namespace {

constexpr std::string_view TAG = "[LOBBY]";
constexpr int MISSION_SKINS = 5;

// Reads the counter and writes it back one higher. Mission_Save stores it, since After_Skin_Grant
// has already made its own Save by then.
void Count_Skin_Mission(Game_MGR& Game) {
    Game.Set_Mission_Count(MISSION_SKINS, Game.Get_Mission_Count(MISSION_SKINS) + 1);
    Game.Mission_Save();
}

}  // namespace

// --- cars ----------------------------------------------------------------------------------------

void Script_Main::Btn_PP_Buy_Car() {
    Game_MGR& game = *Game_MGR::Instance;
    if (game.IsMyCar(m_Select_Car)) return;
    const Price price = Price::Gold(game.Car_Price(m_Select_Car));
    if (Lobby_Charge(runtime(), this, price, PP_TYPE::CARPORT, CARPORT_STATE::STAND) != Spend_Result::Done) return;
    Play_Lobby_Sound(LOBBY_SOUND::SE_Cashier);
    game.Select_Car(m_Select_Car);
    if (m_UI_Gold) m_UI_Gold->Set_Value(game.Gold());
    game.Buy_Car(m_Select_Car);
    Menu_Owned(true);
    // The overlay follows IsMyCar, so this must come after Buy_Car; asked earlier, the car would
    // still count as locked.
    if (m_TF_Car_List)
        if (engine::SceneObject* item = lobby_ui::Child(m_TF_Car_List, m_Select_Car, TAG))
            Show(lobby_ui::Child(item, 0, TAG), !game.IsMyCar(m_Select_Car));
    game.Save();
    // Set before the celebration starts, because Buy_Action_Effect reads the type once the camera
    // has arrived to choose between the car and the skin texts.
    m_Buy_Action.s_Buy_Action_Type = 0;
    Buy_Action(true);
    Show(m_TF_Car_Lock, false);
}

// --- skins ----------------------------------------------------------------------------------------

void Script_Main::Grant_Skin() {
    Game_MGR& game = *Game_MGR::Instance;
    game.Set_Skin(m_Select_Car, m_Select_Skin, 1);
    game.Set_Select_Skin(m_Select_Car, m_Select_Skin);
    engine::SceneObject* items = lobby_ui::Child(lobby_ui::Child(m_TF_Carport_Skin, m_Select_Car, TAG), 0, TAG);
    Show(lobby_ui::Child(lobby_ui::Child(items, m_Select_Skin, TAG), 0, TAG), false);
    Show(lobby_ui::Find_Under(m_TF_Carport_Skin, "Btn_Buy_Skin", TAG), false);
}

// What follows every skin the player gained by the button or by an advert.
void Script_Main::After_Skin_Grant() {
    Game_MGR& game = *Game_MGR::Instance;
    game.Save();
    m_Buy_Action.s_Buy_Action_Type = 1;
    Buy_Action(true);
    Show(m_TF_Car_Lock, false);
    Count_Skin_Mission(game);
}

// Skin 3 costs jewels. Skins 1 and 2 cost gold, or an advert for car 0 while m_bisBuy_Skin_AD is
// set. The advert route returns before the charge, and its skin is granted later in
// Reward_AD_Result.
void Script_Main::Btn_PP_Buy_Skin() {
    Game_MGR& game = *Game_MGR::Instance;
    if (m_Select_Skin == 1 || m_Select_Skin == 2) {
        if (m_Select_Car == 0 && m_bisBuy_Skin_AD) {
            if (!runtime().service<Input_Lock>().Open()) return;
            Play_Lobby_Sound(LOBBY_SOUND::SE_Cashier);
            // The token sits in a member because the hold must outlast this call; Reward_AD_Result
            // releases it.
            m_Skin_Advert_Lock = runtime().service<Input_Lock>().Hold();
            Show(lobby_ui::Find_Under(m_TF_Carport_Skin, "Btn_Buy_Skin", TAG), false);
            // The lobby subscribes before asking, so it is already listening whenever the result
            // arrives.
            Services().Subscribe(REWARD_AD_TYPE::SHOP_JEWEL, *this);
            if (!Services().UserChoseToWatchAd(REWARD_AD_TYPE::SHOP_JEWEL)) {
                Services().Unsubscribe(REWARD_AD_TYPE::SHOP_JEWEL, *this);
                Show(lobby_ui::Find_Under(m_TF_Carport_Skin, "Btn_Buy_Skin", TAG), true);
                Reward_AD_Unavailable();
            }
            return;
        }
    } else if (m_Select_Skin != 3) {
        return;  // skin 0 is owned from the start; the others come from boxes
    }
    const int amount = game.Get_Skin_Price(m_Select_Car, m_Select_Skin);
    const Price price = m_Select_Skin == 3 ? Price::Jewel(amount) : Price::Gold(amount);
    if (Lobby_Charge(runtime(), this, price, PP_TYPE::CARPORT, CARPORT_STATE::STAND) != Spend_Result::Done) return;
    Play_Lobby_Sound(LOBBY_SOUND::SE_Cashier);
    Grant_Skin();
    if (price.currency == Currency::Jewel)
        Refresh_Jewel();
    else
        Refresh_Gold();
    After_Skin_Grant();
}

// The result of the advert a skin asked for: the skin on success; the input lock opens and
// the lobby stops listening in every case. Nothing is charged for the advert route.
void Script_Main::Reward_AD_Result(int Result) {
    m_Skin_Advert_Lock.Release();
    if (Result == 1) {
        Grant_Skin();
        After_Skin_Grant();
    }
    Services().Unsubscribe(REWARD_AD_TYPE::SHOP_JEWEL, *this);
}

// --- the celebration ---------------------------------------------------------------------------------

engine::SceneObject* Script_Main::Buy_Car_Part(std::string_view Name) const {
    return lobby_ui::Find_Under(m_GO_Panel_Buy_Car, Name, TAG);
}

// Sets up the swing to the celebration pose (true) or back (false), which Buy_Action_Frame then
// carries out. Calls during a running glide are dropped. The state changes at the start of the
// glide, so on arrival it tells which way the camera went.
void Script_Main::Buy_Action(bool bOn) {
    Buy_Action_Record& act = m_Buy_Action;
    if (act.s_Camera_Mode == 1) return;
    act.s_Camera_Mode = 1;
    Game_MGR& game = *Game_MGR::Instance;
    if (act.s_Buy_Action_State == 0 && bOn) {
        // The glide moves its own copies, so m_Camera_Sub_Pos_Curr and m_Camera_Sub_Rol_Curr still
        // hold the lobby pose that the way back aims for.
        act.s_Camera_Sub_Pos_Curr = m_Camera_Sub_Pos_Curr;
        act.s_Camera_Sub_Rol_Curr = m_Camera_Sub_Rol_Curr;
        act.s_Camera_Sub_Pos_Ori = m_Buy_Action_Pos;
        act.s_Camera_Sub_Rol_Ori = m_Buy_Action_Rol;
        act.s_Buy_Action_State = 1;
        Show(m_PP_UI_Top, false);
        Show(m_PP_Carport, false);
        m_bBuy_Action = true;
        m_bBuy_Action_Touch = false;
        Show(m_GO_Panel_Buy_Car, true);
        Show(Buy_Car_Part("Text_Name"), false);
        Show(Buy_Car_Part("Text_New_Skin"), false);
        Show(Buy_Car_Part("IMG"), false);
        game.Pause_Music(true);
    } else if (act.s_Buy_Action_State == 1 && !bOn) {
        act.s_Camera_Sub_Pos_Curr = m_Buy_Action_Pos;
        act.s_Camera_Sub_Rol_Curr = m_Buy_Action_Rol;
        act.s_Camera_Sub_Pos_Ori = m_Camera_Sub_Pos_Curr;
        act.s_Camera_Sub_Rol_Ori = m_Camera_Sub_Rol_Curr;
        act.s_Buy_Action_State = 0;
        m_bBuy_Action_Touch = false;
        Show(m_GO_Panel_Buy_Car, false);
        game.Pause_Music(false);
        Show(Buy_Car_Part("Text_Bonus_Rate"), false);
    }
}

// Advances the glide and acts on arrival: the way out starts the effect routine, the way back
// restores the top bar and garage. A tap closes the celebration only after that routine has set
// m_bBuy_Action_Touch.
void Script_Main::Buy_Action_Frame() {
    Buy_Action_Record& act = m_Buy_Action;
    if (act.s_Camera_Mode == 1 && Glide_Step(act.s_Camera_Sub_Pos_Curr, act.s_Camera_Sub_Rol_Curr,
                                             act.s_Camera_Sub_Pos_Ori, act.s_Camera_Sub_Rol_Ori, BUY_GLIDE_RATE)) {
        act.s_Camera_Mode = 0;
        if (act.s_Buy_Action_State == 0) {
            Show(m_PP_UI_Top, true);
            Show(m_PP_Carport, true);
            m_bBuy_Action = false;
        } else {
            start_routine(ROUTINE_BUY_ACTION_EFFECT, Buy_Action_Effect());
        }
    }
    if (m_bBuy_Action_Touch && runtime().input().primary_pressed()) Buy_Action(false);
}

// Nothing waits before the fade loop, so the texts and pictures are all in place before the white
// starts to clear.
engine::Routine Script_Main::Buy_Action_Effect() {
    Game_MGR& game = *Game_MGR::Instance;
    auto* white = lobby_ui::Component_Of<ui::Image>(Buy_Car_Part("Panel_White"), TAG);
    if (white) white->color = engine::Vec4(1.0f);
    Buy_Car_Effect(1.0f);
    engine::SceneObject* rate = Buy_Car_Part("Text_Bonus_Rate");
    Show(rate, true);
    Play_Lobby_Sound(LOBBY_SOUND::SE_OvertakeCritical, true);
    auto* rate_text = lobby_ui::Component_Of<ui::Text>(rate, TAG);
    if (m_Buy_Action.s_Buy_Action_Type == 0) {
        engine::SceneObject* name = Buy_Car_Part("Text_Name");
        Set_Text(lobby_ui::Component_Of<ui::Text>(name, TAG), "{}", game.Get_Name(m_Select_Car));
        Show(name, true);
        Show(Buy_Car_Part("Text_New_Skin"), false);
        Set_Text(rate_text, "{}\n+{:.7g}%", Language_Text(text_row::Car_Bought), game.Get_Bonus_Rate_Buy_Car());
        // The price has left the player with less gold, so other locked cars may no longer be
        // affordable; the whole list is refreshed, not just the new car.
        Refresh_Car_Lock();
    } else {
        Show(Buy_Car_Part("Text_Name"), false);
        Show(Buy_Car_Part("Text_New_Skin"), true);
        // The getters count skins from one, so index 1 reads Skin_2. The -1 stands for no rate and
        // leaves the text unwritten; a rate of 2.5 shows as "+2.5%".
        const float bonus = m_Select_Skin == 1   ? game.Get_Bonus_Rate_Skin_2()
                            : m_Select_Skin == 2 ? game.Get_Bonus_Rate_Skin_3()
                            : m_Select_Skin == 3 ? game.Get_Bonus_Rate_Skin_4()
                                                 : -1.0f;
        if (bonus >= 0.0f) Set_Text(rate_text, "{}\n+{:.7g}%", Language_Text(text_row::Skin_Bought), bonus);
        Refresh_Skin_Lock(m_Select_Car);
    }
    if (rate)
        if (auto* pop = rate->get<anim::Animation>()) pop->play();
    Show(Buy_Car_Part("Panel_White"), true);
    Show(Buy_Car_Part("IMG"), true);

    // Alpha drops by the seconds each frame took, so the flash lasts about one second at any frame
    // rate; at 60 frames per second a step is about 0.017. Without the image the loop is skipped.
    for (float alpha = 1.0f; white && alpha > 0.0f;) {
        co_await engine::next_frame();
        alpha = std::max(0.0f, alpha - runtime().time().frame_delta);
        white->color.a = alpha;
    }
    Refresh_Display_Bonus();
    co_await engine::wait_seconds(BUY_ACTION_TAP_DELAY);
    m_bBuy_Action_Touch = true;
}

// Stopping before playing lets a repeated call start the effect over. Scale applies to all three
// axes.
void Script_Main::Buy_Car_Effect(float Scale) {
    if (!m_PT_Car_Upgrade) return;
    engine::SceneObject& effect = m_PT_Car_Upgrade->object();
    Show(&effect, true);
    effect.transform().set_local_scale(engine::Vec3(Scale));
    m_PT_Car_Upgrade->stop();
    m_PT_Car_Upgrade->play();
}
