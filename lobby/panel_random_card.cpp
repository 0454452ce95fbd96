/*
 * Runs the box screen from payment to the last card. Btn_Buy takes the price and calls Box_Drop,
 * which deals and grants the whole box at once, then plays the drop. When the drop timer ends,
 * Reward_Start, Reward_Add and Show_Card present one stored card, and Btn_Next repeats that chain
 * for each accepted tap until Reward_Finish brings the offers back. Two flags keep the order:
 * m_bIs_Selection blocks another purchase while a box is open, and m_bReward_Next blocks taps
 * until the present card has had its time. Showing a card changes no reward, since the grants are
 * already made.
 */
#include "lobby/panel_random_card.h"

#include <string>

#include "anim/animation.h"
#include "core/game_mgr.h"
#include "core/text_rows.h"
#include "engine/runtime.h"
#include "lobby/lobby_sound.h"
#include "lobby/lobby_ui.h"
#include "lobby/reward_panel_parts.h"
#include "lobby/script_main.h"
#include "race/hud_text.h"
#include "ui/image.h"
#include "ui/slider.h"
#include "ui/text.h"

using lobby_ui::Show;

namespace {

// Looks up the object at path under root and returns its T component, with TAG passed to both
// lookups.
template <class T>
T* Part(engine::SceneObject* root, std::string_view path) {
    return lobby_ui::Component_Of<T>(lobby_ui::Find_Under(root, path, Panel_Random_Card::TAG), Panel_Random_Card::TAG);
}

// Chooses on each call, so a manager that appears later takes over from the fallback. The fallback
// is static, so the reference stays valid after the return.
Random_Box_MGR& Boxes() {
    static Random_Box_MGR fallback;  // the defaults, for a run without the persistent manager
    return Random_Box_MGR::Instance ? *Random_Box_MGR::Instance : fallback;
}

// "Lv. 3": the level as the garage writes it.
std::string Skin_Level_Text(int Level) { return reward_panels::Text(text_row::Level_Short) + std::to_string(Level); }

// An empty level gives the bare name with no trailing spaces, which is how a new skin's card
// opens.
std::string Car_Line(const std::string& Name, const std::string& Level) {
    return Level.empty() ? Name : Name + "   " + Level;
}

}  // namespace

void Panel_Random_Card::on_created() {
    engine::SceneObject* root = &object();
    m_Panel_Center = lobby_ui::Find_Under(root, "Panel_Center", TAG);
    m_Panel_Result = lobby_ui::Find_Under(root, "Panel_Result", TAG);
    // These lookups start from m_Panel_Result, so it has to be found before them. The same holds
    // for m_IMG_Icon and the two texts beneath it.
    m_Panel_Normal = lobby_ui::Find_Under(m_Panel_Result, "Panel_Normal", TAG);
    m_Panel_Big = lobby_ui::Find_Under(m_Panel_Result, "Panel_Big", TAG);
    m_Panel_Help = lobby_ui::Find_Under(root, "Panel_Help", TAG);
    m_IMG_Icon = lobby_ui::Find_Under(m_Panel_Result, "IMG_Icon", TAG);
    m_Text_Normal_Count = Part<ui::Text>(m_Panel_Center, "Slot_0/Btn_Buy/Text_Count");
    m_Slider_Normal = Part<ui::Slider>(m_Panel_Center, "Slot_0/Btn_Buy/Slider");
    m_Text_Big_Count = Part<ui::Text>(m_Panel_Center, "Slot_1/Btn_Buy/Text_Count");
    m_Text_Type = Part<ui::Text>(m_IMG_Icon, "Text_Type");
    m_Text_Value = Part<ui::Text>(m_IMG_Icon, "Text_Value");
    m_Text_Skin = Part<ui::Text>(m_Panel_Result, "Text_Skin");
    m_Text_Car = Part<ui::Text>(m_Panel_Result, "Text_Car");
    m_Text_Bonus = Part<ui::Text>(m_Panel_Result, "Text_Bonus");
    m_Text_Remain = Part<ui::Text>(m_Panel_Result, "Text_Remain");
    // Both offers share one handler; the index passed here ends up in m_Reward_Type and picks the
    // box.
    lobby_ui::Bind_Click(lobby_ui::Find_Under(m_Panel_Center, "Slot_0/Btn_Buy", TAG), [this] { Btn_Buy(0); });
    lobby_ui::Bind_Click(lobby_ui::Find_Under(m_Panel_Center, "Slot_1/Btn_Buy", TAG), [this] { Btn_Buy(1); });
    lobby_ui::Bind_Click(lobby_ui::Find_Under(root, "Btn_Help", TAG), [this] { btn_Helf(); });
    // The help page is its own close button: a tap on it hides it.
    lobby_ui::Bind_Click(m_Panel_Help, [this] { Show(m_Panel_Help, false); });
    // The whole result stage takes the tap, so taps also arrive during the drop and the camera
    // swing; Btn_Next drops those.
    lobby_ui::Bind_Click(m_Panel_Result, [this] { Btn_Next(); });
}

void Panel_Random_Card::on_enabled() {
    Refresh_Box();
    if (m_SM) {
        Show(m_SM->m_Car_Show_GO, false);
        m_SM->Camera_Random_Box_Stand();
    }
}

// Hiding the panel hands the shared lobby stage back: on_enabled hid the car and moved the camera,
// and skin cards call Random_Box_Car on it.
void Panel_Random_Card::Set_Visible(bool bVisible) {
    // Without this, a repeated hide would run the car change and camera reset again while another
    // panel is using the stage.
    if (Get_Visible() == bVisible) return;
    Side_Panel::Set_Visible(bVisible);
    if (bVisible || !m_SM) return;
    m_SM->Change_Car();
    Show(m_SM->m_Car_Show_GO, true);
    m_SM->Camera_Reset();
}

void Panel_Random_Card::Refresh_Box() {
    const Game_MGR& game = *Game_MGR::Instance;
    const Random_Box_MGR& boxes = Boxes();
    Set_Text(m_Text_Normal_Count, "{} / {}", game.Star_Count(), boxes.m_Need_Star);
    // Both counts are cast before dividing, as an integer division would stay at 0 until the box
    // is affordable: 3 stars of 10 give 0.3.
    if (m_Slider_Normal)
        m_Slider_Normal->set_value(static_cast<float>(game.Star_Count()) / static_cast<float>(boxes.m_Need_Star),
                                   ui::Notify::No);
    Set_Text(m_Text_Big_Count, "{}", boxes.m_Need_Jewel);
}

void Panel_Random_Card::btn_Helf() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    Show(m_Panel_Help, true);
}

// Pays for box Index and opens it. Every outcome except Paid returns before Box_Drop, so a refused
// press deals no cards.
void Panel_Random_Card::Btn_Buy(int Index) {
    if (m_bIs_Selection || !runtime().service<Input_Lock>().Open())
        return;  // a second tap while a box opens pays nothing
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    // Box_Drop and the grants read this to know which box was bought. After a refused payment the
    // value is simply overwritten by the next press.
    m_Reward_Type = Index;
    // The price and every card of the box are saved as one change when this returns.
    Game_MGR::Change price_and_cards(*Game_MGR::Instance);
    switch (Pay_For_Box(*Game_MGR::Instance, Boxes(), Index)) {
        case Box_Pay_Result::Paid:
            break;
        case Box_Pay_Result::Short_Of_Jewels:
            if (m_SM) m_SM->Move_Center(PP_TYPE::RANDOM_CARD, CARPORT_STATE::STAND, SHOP_OFFER::JEWEL_SHOP);
            return;
        case Box_Pay_Result::Short_Of_Stars:
            // Stars cannot be bought: the press says how many the box needs.
            if (m_SM) m_SM->Show_Notice(reward_panels::Text(text_row::Box_Need_Stars));
            return;
        default:
            return;
    }
    if (m_SM) {
        m_SM->Refresh_Jewel();
        m_SM->Refresh_Gold();
    }
    Refresh_Box();
    // Has to be called inside this scope: price_and_cards is still alive, so the grants join the
    // price in one change. Granting from a timer would fall outside it.
    Box_Drop();
}

void Panel_Random_Card::Box_Drop() {
    Show(m_Panel_Center, false);
    Show(m_Panel_Result, true);
    // Stays set until Reward_Finish, so no second box can be paid for while this one is being
    // shown.
    m_bIs_Selection = true;
    // The card widgets may still hold the last card of an earlier box, so they are hidden for the
    // drop.
    Show(m_IMG_Icon, false);
    Show(m_Text_Skin ? &m_Text_Skin->object() : nullptr, false);
    Show(m_Text_Car ? &m_Text_Car->object() : nullptr, false);
    Show(m_Text_Bonus ? &m_Text_Bonus->object() : nullptr, false);
    Show(m_Text_Remain ? &m_Text_Remain->object() : nullptr, false);
    m_RRI = Deal_Box(*Game_MGR::Instance, Boxes(), runtime().random(), m_Reward_Type);
    // Every card is granted with the price (one change); they are shown one by one.
    m_Granted.clear();
    // Grants follow the dealt order, so m_Granted[i] is the outcome of m_RRI[i].
    for (const RANDOM_REWARD_TYPE kind : m_RRI)
        m_Granted.push_back(Grant_Card(*Game_MGR::Instance, Boxes(), runtime().random(), m_Reward_Type, kind));
    m_Reward_Index = 0;
    // Counts the cards still to show, while m_Reward_Index counts those shown; together they equal
    // the box size.
    m_Reward_Total = static_cast<int>(m_RRI.size());
    m_bReward_Next = false;
    // Any type other than BOX_NORMAL drops the big box.
    engine::SceneObject* drop = m_Reward_Type == Random_Box_MGR::BOX_NORMAL ? m_Panel_Normal : m_Panel_Big;
    Show(m_Panel_Normal, drop == m_Panel_Normal);
    Show(m_Panel_Big, drop == m_Panel_Big);
    if (auto* animation = drop ? drop->get<anim::Animation>() : nullptr) animation->play();
    // Runs after Btn_Buy has returned, so the saved change is closed before the first card
    // appears.
    invoke("Reward_Start", DROP_SECONDS, [this] { Reward_Start(); });
}

// Entered from the drop timer for the first card and from Btn_Next for each later one, where the
// drop panels are already hidden.
void Panel_Random_Card::Reward_Start() {
    Show(m_Panel_Normal, false);
    Show(m_Panel_Big, false);
    if (m_Text_Remain) {
        Show(&m_Text_Remain->object(), true);
        m_Text_Remain->text = reward_panels::Text(text_row::Cards_Left) + std::to_string(m_Reward_Total);
    }
    if (Game_MGR::Instance) Game_MGR::Instance->Play_Sound(LOBBY_SOUND_CHANNEL, 33, false, false);  // SE_itembox_02
    Reward_Add();
}

// Moves to the next granted card and counts it off before showing it. In a box of three, the first
// call takes card 0 and leaves the index at 1 and the remainder at 2.
void Panel_Random_Card::Reward_Add() {
    if (m_Reward_Index >= static_cast<int>(m_Granted.size())) return;
    const Granted_Card card = m_Granted[static_cast<std::size_t>(m_Reward_Index)];
    m_Selected_Reward_Type = card.type;
    ++m_Reward_Index;
    --m_Reward_Total;
    if (m_Text_Remain)
        m_Text_Remain->text = reward_panels::Text(text_row::Cards_Left) + " : " + std::to_string(m_Reward_Total);
    Show_Card(card);
}

// Shows either an icon with an amount or a car with its skin. Both branches end with a timer that
// sets m_bReward_Next; without it no tap would move on.
void Panel_Random_Card::Show_Card(const Granted_Card& Card) {
    const bool skin = Card.type == RANDOM_REWARD_TYPE::SKIN_OLD || Card.type == RANDOM_REWARD_TYPE::SKIN_NEW;
    Show(m_IMG_Icon, !skin);
    Show(m_Text_Skin ? &m_Text_Skin->object() : nullptr, skin);
    Show(m_Text_Car ? &m_Text_Car->object() : nullptr, skin);
    Show(m_Text_Bonus ? &m_Text_Bonus->object() : nullptr, false);  // with the level after the card
    // Btn_Buy refreshed these before the cards were granted, so they are refreshed again here.
    if (m_SM) {
        m_SM->Refresh_Gold();
        m_SM->Refresh_Jewel();
    }
    if (!skin) {
        // A skin card shown just before may have left its car on the stage.
        if (m_SM) Show(m_SM->m_Car_Show_GO, false);
        if (auto* icon = m_IMG_Icon ? m_IMG_Icon->get<ui::Image>() : nullptr)
            icon->sprite = runtime().resources().load<engine::Sprite>(reward_panels::Icon_Path(Card.payment));
        // Item names sit two text rows apart, so item 2 reads row Item_0_Name + 4. An item card
        // always stands for one piece.
        if (Card.payment.what == Payment::What::Item) {
            if (m_Text_Type) m_Text_Type->text = reward_panels::Text(text_row::Item_0_Name + 2 * Card.payment.item);
            if (m_Text_Value) m_Text_Value->text = "x 1";
        } else {
            if (m_Text_Type)
                m_Text_Type->text =
                    reward_panels::Text(Card.payment.what == Payment::What::Gold ? text_row::Gold : text_row::Jewels);
            Set_Text(m_Text_Value, "{}", Card.payment.amount);
        }
        invoke("Reward_Next", CARD_SECONDS, [this] { m_bReward_Next = true; });
        return;
    }
    m_Reward_Car = Card.car;
    m_Reward_Skin = Card.skin;
    const bool level_up = Card.type == RANDOM_REWARD_TYPE::SKIN_OLD;
    if (m_Text_Skin) m_Text_Skin->text = reward_panels::Text(level_up ? text_row::Skin_Level_Up : text_row::New_Skin);
    // The level number is also the percentage: level 4 writes "+4%". The text is filled now but
    // stays hidden until the reveal below.
    if (m_Text_Bonus)
        m_Text_Bonus->text = reward_panels::Text(text_row::Skin_Bought) + "\n+" + std::to_string(Card.new_level) + "%";
    // The card opens on the level before it (a new skin: on its name alone) and, once the camera
    // has swung in, shows the level after it.
    const std::string name = Game_MGR::Instance ? Game_MGR::Instance->Get_Name(Card.car) : std::string();
    const std::string before = level_up ? Skin_Level_Text(Card.level) : std::string();
    // A skin going from level 3 to 4 reads "Lv. 3 → Lv. 4"; a new skin shows only its new level.
    const std::string after =
        level_up ? before + " \u2192 " + Skin_Level_Text(Card.new_level) : Skin_Level_Text(Card.new_level);
    if (m_Text_Car) m_Text_Car->text = Car_Line(name, before);
    // name and after are captured by value because they are locals, gone when the timer fires.
    // REVEAL_SECONDS (0.8) must stay below SKIN_SECONDS (1.4), or a quick tap could let this text
    // land on the next card.
    invoke("Reveal_Level", REVEAL_SECONDS, [this, name, after] {
        if (m_Text_Car) m_Text_Car->text = Car_Line(name, after);
        Show(m_Text_Bonus ? &m_Text_Bonus->object() : nullptr, true);
    });
    if (m_SM) {
        // The car is set before it is shown, so the one from an earlier card does not flash up.
        m_SM->Random_Box_Car(Card.car, Card.skin);
        Show(m_SM->m_Car_Show_GO, true);
        if (level_up) {
            m_SM->Camera_Random_Box_Skin_Up_Ready();
            m_SM->Camera_Random_Box_Skin_Up_Play();
        } else {
            m_SM->Camera_Random_Box_Skin_New_Ready();
            m_SM->Camera_Random_Box_Skin_New_Play();
        }
        m_SM->Buy_Car_Effect(3.0f);
    }
    if (Game_MGR::Instance) Game_MGR::Instance->Play_Sound(LOBBY_SOUND_CHANNEL, level_up ? 12 : 34, false, true);
    invoke("Reward_Next", SKIN_SECONDS, [this] { m_bReward_Next = true; });
}

// Clears the flag first, so one tap moves one card and further taps wait for the next timer. With
// three cards, the taps find 2, 1 and 0 left, and the third finishes.
void Panel_Random_Card::Btn_Next() {
    if (!m_bReward_Next) return;
    m_bReward_Next = false;
    if (m_Reward_Total <= 0)
        Reward_Finish();
    else
        Reward_Start();
}

// Saves, swaps the stage back to the offers and restores the empty stand as on_enabled does.
// Clearing m_bIs_Selection is what lets Btn_Buy work again.
void Panel_Random_Card::Reward_Finish() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    Game_MGR::Instance->Save();
    Show(m_Panel_Center, true);
    Show(m_Panel_Result, false);
    if (m_SM) {
        Show(m_SM->m_Car_Show_GO, false);
        m_SM->Camera_Random_Box_Stand();
    }
    Show(m_Text_Remain ? &m_Text_Remain->object() : nullptr, false);
    m_bIs_Selection = false;
    Refresh_Box();
}
