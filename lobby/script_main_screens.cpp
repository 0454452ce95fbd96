// Script_Main: the scene start, the screen state machine, the title popups, the garage views,
// the back button and the escape key, the shortage prompt and the currency counters.
#include <fmt/format.h>

#include "anim/animation.h"
#include "core/game_mgr.h"
#include "core/text_rows.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "lobby/go_star_card.h"
#include "lobby/lobby_sound.h"
#include "lobby/lobby_ui.h"
#include "lobby/panel_ability_ctr.h"
#include "lobby/panel_attend.h"
#include "lobby/panel_fr_bonus.h"
#include "lobby/panel_gold_shop.h"
#include "lobby/panel_jewel_shop.h"
#include "lobby/panel_mission.h"
#include "lobby/panel_move.h"
#include "lobby/panel_random_card.h"
#include "lobby/panel_reward_alarm.h"
#include "lobby/panel_setting.h"
#include "lobby/script_main.h"
#include "lobby/ui_top.h"
#include "localisation/language_mgr.h"
#include "localisation/tutorial_mgr.h"
#include "race/hud_text.h"
#include "rewards/outward_links.h"
#include "ui/dropdown.h"
#include "ui/image.h"
#include "ui/text.h"

using lobby_ui::Show;

namespace {

constexpr std::string_view TAG = "[LOBBY]";
constexpr int CHILD_SCREEN_TITLE = 1;  // of the top bar's first child

Tutorial_MGR* Tutorial() { return Tutorial_MGR::Instance; }

// The step is done: the flag is set and saved.
template <class Setter>
void Tutorial_Done(Setter Set) {
    // Without a tutorial manager the step is skipped silently. The setter runs before Save, so the
    // saved state includes the finished step.
    if (Tutorial_MGR* tutorial = Tutorial()) {
        Set(*tutorial);
        tutorial->Save();
    }
}

}  // namespace

Race_Services& Script_Main::Services() const { return runtime().service<Race_Services>(); }

// --- scene start -----------------------------------------------------------------------------------

void Script_Main::on_created() { Game_MGR::QUALITY_HIGH = 1; }

void Script_Main::on_start() {
    Game_MGR& game = *Game_MGR::Instance;
    // A pending race result is handled before the lobby is set up. The currency counters are
    // filled further down, so they show the balance as it stands at the end of the start.
    Start_After_Race();

    m_Car_Rotation_Origin = engine::Vec3(0.0f, -180.0f, 0.0f);
    // The race scene and the stage index are reset as a pair, as Dropdown_Select also writes them
    // as a pair. A new default for one needs the matching value for the other.
    m_Stage = STAGE_DEFAULT;
    game.m_Select_Stage = 0;

    // The number is padded to two digits after a fixed zero: picture 3 loads p_003 and picture 12
    // loads p_012.
    if (m_IMG_Pic)
        m_IMG_Pic->sprite =
            runtime().resources().load<engine::Sprite>(fmt::format("Sprite/UI/p_0{:02}", game.Select_Pic()));

    // Camera poses come as a position and a rotation, and PP_Open hands both halves of two poses
    // to Glide. They must be filled before Place_Camera and Open_Garage_At_Once below, which read
    // them.
    m_Camera_Sub_Title_Pos = {-2.04f, 0.39f, -4.26f};
    m_Camera_Sub_Title_Rol = {-8.327f, 42.062f, 1.997f};
    m_Camera_Sub_Car_Pos = {1.85f, 1.18f, -4.72f};
    m_Camera_Sub_Car_Rol = {10.924f, -13.6971f, 0.91f};
    m_Camera_Sub_Ready_Pos = {2.5f, 1.1f, -5.1f};
    m_Camera_Sub_Ready_Rol = {13.5f, -43.23f, 1.022f};
    m_Camera_Random_Box_Stand_Pos = {0.0f, 1.17f, -7.45f};
    m_Camera_Random_Box_Stand_Rol = {0.62f, 0.0f, 0.0f};
    // A skin card swings the camera onto the turntable car: a level-up from the left, a new
    // skin down from above.
    m_Camera_Normal_Box_Start_Pos = {-2.6f, 1.5f, -6.9f};
    m_Camera_Normal_Box_Start_Rol = {8.0f, 20.0f, 0.0f};
    m_Camera_Normal_Box_Finish_Pos = {0.0f, 1.2f, -6.3f};
    m_Camera_Normal_Box_Finish_Rol = {6.5f, 0.0f, 0.0f};
    m_Camera_Big_Box_Start_Pos = {0.0f, 3.4f, -8.8f};
    m_Camera_Big_Box_Start_Rol = {19.0f, 0.0f, 0.0f};
    m_Camera_Big_Box_Finish_Pos = {1.7f, 1.15f, -5.6f};
    m_Camera_Big_Box_Finish_Rol = {7.0f, -16.0f, 0.0f};
    m_Buy_Action_Pos = {-2.3f, 1.178f, -4.36f};
    m_Buy_Action_Rol = {12.5f, 29.36f, 0.43f};
    m_Camera_Sub_Pos_Curr = m_Camera_Sub_Title_Pos;
    m_Camera_Sub_Rol_Curr = m_Camera_Sub_Title_Rol;
    Place_Camera(m_Camera_Sub_Title_Pos, m_Camera_Sub_Title_Rol);

    // This has to run before Bind_Buttons, which takes the garage menu, car list, skin panel and
    // bonus panel from the fields found here and skips those that are null. In the other order the
    // garage buttons would stay without handlers.
    Find_Garage_Parts();
    if (!Rank_Panel_Allowed()) Show(m_TF_Carport_Rank, false);

    if (m_PP_UI_Top) {
        m_UI_Top = lobby_ui::Component_Of<UI_Top>(m_PP_UI_Top, TAG);
        m_UI_Gold = lobby_ui::Component_Of<UI_Gold>(lobby_ui::Find_Under(m_PP_UI_Top, "IMG_BG_Gold", TAG), TAG);
        m_UI_Jewel = lobby_ui::Component_Of<UI_Jewel>(lobby_ui::Find_Under(m_PP_UI_Top, "IMG_BG_Jewel", TAG), TAG);
    }
    if (m_UI_Gold) m_UI_Gold->Set_Value(game.Gold());
    if (m_UI_Jewel) m_UI_Jewel->Set_Value(game.Jewel());
    runtime().application().target_frame_rate = LOBBY_FRAME_RATE;

    // The saved car and its skin are read first because Car_Select and the lock refresh below work
    // on this selection.
    m_Select_Car = game.Select_Car();
    m_Select_Skin = game.Get_Select_Skin(m_Select_Car);
    Bind_Buttons();
    Car_Select(m_Select_Car);
    Refresh_Car_Lock();
    m_GO_Panel_Buy_Car = lobby_ui::Find_Under(m_Canvas, "Panel_Buy_Car", TAG);

    // A scene type of 2 asks for the garage at once. The value is then overwritten with 1, so the
    // request is used up and a later lobby start shows the title unless 2 is written again.
    if (runtime().service<Race_Session>().Scene_Type == 2) Open_Garage_At_Once();
    runtime().service<Race_Session>().Scene_Type = 1;

    Refreash_Car_list();
    game.Play_Music(LOBBY_MUSIC);

    if (Panel_Attend::CHK_Attand() == 1) Title_UI(TITLE_STATE::ATTEND);

    m_TF_Panel_Attend_Reward = lobby_ui::Find_Under(m_Canvas, "Panel_Attend_Reward", TAG);
    // The download runs as a routine, so the rest of the start does not wait for it. When the
    // picture arrives it is put in place before the object is shown, which keeps an empty banner
    // off the screen.
    start_routine("On_Banner_IMG",
                  Outward_Links::Download_Banner(runtime(), [this](std::shared_ptr<engine::Sprite> picture) {
                      if (!m_IMG_ad_Btn) return;
                      m_IMG_ad_Btn->sprite = std::move(picture);
                      Show(&m_IMG_ad_Btn->object(), true);
                  }));

    Play_Top_Bar_Hints();
    Refresh_Rank_Panel();
    Refresh_Gold();
    Refresh_Jewel();

    // The hand points at the start button while this step is still 0; Btn_UI_Main_Start takes it
    // off and stores 1.
    if (m_PP_UI_Main && Tutorial() && Tutorial()->Tuto_Btn_Title() == 0)
        Tutorial_Attach(lobby_ui::Find_Under(m_PP_UI_Main, "Panel_Menu/Btn_Start", TAG));
}

// The screen takes itself off the list for this advert type when it goes, so a later reward is not
// delivered to a destroyed object.
void Script_Main::on_destroyed() { Services().Unsubscribe(REWARD_AD_TYPE::SHOP_JEWEL, *this); }

// Back from a race into the garage: the camera stands at the garage's pose from the first frame
// on, with no glide in from the title's.
void Script_Main::Open_Garage_At_Once() {
    m_Camera_Sub_Pos_Curr = m_Camera_Sub_Car_Pos;
    m_Camera_Sub_Rol_Curr = m_Camera_Sub_Car_Rol;
    // Marking the camera as already in the garage must come before PP_Open. With neither TITLE nor
    // READY as its last place, PP_Open takes the branch that places the camera directly instead of
    // starting a glide.
    m_PP_TYPE_Camera = PP_TYPE::CARPORT;
    PP_Open(PP_TYPE::CARPORT);
}

// Coming back from a race: the first-race bonus when one is due, else the race's gold, once.
void Script_Main::Start_After_Race() {
    // No result means the lobby was not entered from a finished race, and nothing is shown. A
    // result of 250 raises the gold alarm with 250 unless the bonus panel is up; a result of 0
    // raises none.
    if (const std::optional<int> gold = runtime().service<Race_Session>().Take_Result()) {
        const bool bonus_shown = m_PP_FE_Bonus && m_PP_FE_Bonus->CHK_Visible();
        if (!bonus_shown && *gold > 0) Reward_Alarm(REWARD_ALARM_TYPE::GOLD, *gold);
    }
}

void Script_Main::Find_Garage_Parts() {
    engine::SceneObject* root = m_PP_Carport;
    // Without the garage root the search ends here and the part fields keep their earlier values,
    // so the lobby start carries on with a warning in the log.
    if (!root) {
        engine::log::warn("===>> [LOBBY] missing: the garage root");
        return;
    }
    m_TF_Carport_Menu = lobby_ui::Find_Under(root, "Panel_Menu", TAG);
    m_TF_Carport_Select = lobby_ui::Find_Under(root, "Panel_Select", TAG);
    m_TF_Carport_Ability = lobby_ui::Find_Under(root, "Panel_Ability", TAG);
    m_TF_Carport_Skin = lobby_ui::Find_Under(root, "Panel_Skin", TAG);
    m_TF_Carport_Display = lobby_ui::Find_Under(root, "Panel_Display", TAG);
    m_TF_Carport_Bonus_Info = lobby_ui::Find_Under(root, "Panel_Bonus_Info", TAG);
    m_TF_Carport_Rank = lobby_ui::Find_Under(root, "Panel_Rank", TAG);
    m_TF_Car_Lock = lobby_ui::Find_Under(root, "IMG_Lock", TAG);
    // The list is found by position: the root's second child, then its first child, whose own
    // first child holds the cars. The selection frame is looked up beside the list by name.
    engine::SceneObject* list_holder = lobby_ui::Child(lobby_ui::Child(root, 1, TAG), 0, TAG);
    m_TF_Select_Car = lobby_ui::Find_Under(list_holder, "Slot_Select", TAG);
    m_TF_Car_List = lobby_ui::Child(list_holder, 0, TAG);
    // The skin panel's first CAR_TOTAL children must stand in car order, since the child index is
    // used as the car number here, in Bind_Buttons and in Carport_UI. Every car has its own
    // selection frame inside its child.
    for (int car = 0; car < Game_MGR::CAR_TOTAL; ++car)
        m_TF_Select_Skin[static_cast<std::size_t>(car)] =
            lobby_ui::Find_Under(lobby_ui::Child(m_TF_Carport_Skin, car, TAG), "Slot_Select", TAG);
}

// The scene's controls call the handlers a designer would bind to them.
void Script_Main::Bind_Buttons() {
    using lobby_ui::Bind_Click;
    using lobby_ui::Find_Under;
    if (engine::SceneObject* title = m_PP_UI_Main) {
        Bind_Click(Find_Under(title, "Panel_Menu/Btn_Start", TAG), [this] { Btn_UI_Main_Start(); });
        Bind_Click(Find_Under(title, "Panel_Menu/Btn_MoreGame", TAG), [this] { Btn_UI_Main_Link(); });
        Bind_Click(Find_Under(title, "Btn_Attend", TAG), [this] { Btn_UI_Main_Attend(); });
        Bind_Click(Find_Under(title, "Panel_Profile/IMG_Pic", TAG), [this] { Btn_UI_Main_Profile(); });
        Bind_Click(Find_Under(title, "Btn_Setting", TAG), [this] { Btn_UI_Main_Setting(); });
        Bind_Click(Find_Under(title, "Btn_Exit", TAG), [this] { Btn_UI_Main_Exit(); });
        Bind_Click(Find_Under(title, "Btn_Share", TAG), [this] { Btn_UI_Main_Share(); });
        Bind_Click(Find_Under(title, "IMG_AD_Btn", TAG), [this] { Btn_UI_Main_Link(); });
    }
    if (m_PP_Exit) {
        Bind_Click(Find_Under(m_PP_Exit, "Btn_Yes", TAG), [this] { Btn_PP_Exit_Yes(); });
        Bind_Click(Find_Under(m_PP_Exit, "Btn_No", TAG), [this] { Btn_PP_Exit_No(); });
        Bind_Click(Find_Under(m_PP_Exit, "Btn_MoreGames", TAG), [this] { Btn_PP_Exit_MoreGames(); });
    }
    if (m_PP_UI_Top) {
        // The back buttons of the top bar, the ready screen and the side panels share one handler,
        // which decides by the current screen what to close. A new screen using it needs its own
        // case in Btn_PP_Match_Back.
        Bind_Click(Find_Under(m_PP_UI_Top, "Panel_Title/Btn_Back", TAG), [this] { Btn_PP_Match_Back(); });
        Bind_Click(Find_Under(m_PP_UI_Top, "Btn_Mission", TAG), [this] { Btn_PP_Mission(); });
        Bind_Click(Find_Under(m_PP_UI_Top, "Btn_Random_Card", TAG), [this] { Btn_PP_Random_Card(); });
        Bind_Click(Find_Under(m_PP_UI_Top, "Btn_Star", TAG), [this] { Btn_Star_Card(); });
    }
    if (engine::SceneObject* menu = m_TF_Carport_Menu) {
        Bind_Click(Find_Under(menu, "Btn_Next", TAG), [this] { Btn_PP_Next(); });
        Bind_Click(Find_Under(menu, "Btn_Tunning", TAG), [this] { Btn_PP_Carport_Tunning(); });
        Bind_Click(Find_Under(lobby_ui::Child(menu, 2, TAG), "Btn_Buy_Car", TAG), [this] { Btn_PP_Buy_Car(); });
    }
    // A car's position in the list is its number. The index is captured by value, so every button
    // keeps its own number after the loop ends.
    if (m_TF_Car_List)
        for (int car = 0; car < m_TF_Car_List->transform().child_count(); ++car)
            Bind_Click(&m_TF_Car_List->transform().child(car)->object(), [this, car] { Btn_PP_Car_Select(car); });
    if (m_TF_Carport_Skin) {
        Bind_Click(Find_Under(m_TF_Carport_Skin, "Btn_Buy_Skin", TAG), [this] { Btn_PP_Buy_Skin(); });
        for (int car = 0; car < Game_MGR::CAR_TOTAL; ++car) {
            // The handler receives the skin number without the car. That is enough because
            // Carport_UI shows just the chosen car's child among the car children, so a pressed
            // skin belongs to m_Select_Car.
            engine::SceneObject* items = lobby_ui::Child(lobby_ui::Child(m_TF_Carport_Skin, car, TAG), 0, TAG);
            if (!items) continue;
            for (int skin = 0; skin < items->transform().child_count(); ++skin)
                Bind_Click(&items->transform().child(skin)->object(), [this, skin] { Btn_PP_Skin_Select(skin); });
        }
    }
    if (m_TF_Carport_Bonus_Info)
        Bind_Click(Find_Under(m_TF_Carport_Bonus_Info, "Btn_Info", TAG), [this] { Btn_PP_Carport_Info(); });
    if (engine::SceneObject* ready = m_PP_Match) {
        Bind_Click(Find_Under(ready, "Btn_Back", TAG), [this] { Btn_PP_Match_Back(); });
        Bind_Click(Find_Under(ready, "Panel_Ready/Btn_Match_Start", TAG), [this] { Btn_PP_Match_Start(); });
        for (int item = 0; item < Game_MGR::ITEM_TOTAL; ++item)
            Bind_Click(Item_Slot(item), [this, item] { Btn_PP_Match_Select_Item(item); });
        Bind_Click(Find_Under(Ready_Buy(), "Btn_Buy", TAG), [this] { Buy_Item(); });
        // Closing the buy panel goes through the shared back handler: with m_Ready_State at 1 it
        // closes the panel and stays on the ready screen.
        Bind_Click(Find_Under(Ready_Buy(), "Btn_Close", TAG), [this] { Btn_PP_Match_Back(); });
    }
    // The value passed by the event is ignored, as Dropdown_Select reads it from the control
    // itself.
    if (m_Dropdown) m_Dropdown->on_value_changed.add([this](int) { Dropdown_Select(); });
    // Every side panel's own back button is the shared back button.
    for (engine::SceneObject* panel : {m_Ctr_Panel_Mission ? &m_Ctr_Panel_Mission->object() : nullptr,
                                       m_Ctr_Random_Card ? &m_Ctr_Random_Card->object() : nullptr,
                                       m_Ctr_Jewel_Shop ? &m_Ctr_Jewel_Shop->object() : nullptr,
                                       m_Ctr_Gold_Shop ? &m_Ctr_Gold_Shop->object() : nullptr})
        if (panel) Bind_Click(Find_Under(panel, "Btn_Back", TAG), [this] { Btn_PP_Match_Back(); });
    // The attendance and settings popups get their own handlers because Title_UI leaves
    // m_PP_TYPE_Current at TITLE, for which the shared back handler has no case of its own.
    if (m_Ctr_Attend)
        Bind_Click(Find_Under(&m_Ctr_Attend->object(), "Btn_Back", TAG), [this] { Btn_PP_Attend_Back(); });
    if (m_Ctr_Setting)
        Bind_Click(Find_Under(&m_Ctr_Setting->object(), "Btn_Back", TAG), [this] { Btn_PP_Setting_Back(); });
}

bool Script_Main::Rank_Panel_Allowed() const {
    // The rank panel needs a finished tutorial race and a country rank above 0. A rank of 0, or no
    // tutorial manager, keeps it hidden.
    return Tutorial() && Tutorial()->Tuto_Race() == 1 && Game_MGR::Instance->Rank_Country() > 0;
}

void Script_Main::Refresh_Rank_Panel() {
    if (!m_TF_Carport_Rank) return;
    const Game_MGR& game = *Game_MGR::Instance;
    auto set = [this](std::string_view name, int value) {
        Set_Text(lobby_ui::Component_Of<ui::Text>(lobby_ui::Find_Under(m_TF_Carport_Rank, name, TAG), TAG), "{}",
                 value);
    };
    set("Text_Best", game.Score_Total());
    set("Text_Rank_Country", game.Rank_Country());
    set("Text_Rank_World", game.Rank_World());
    auto* flag =
        lobby_ui::Component_Of<ui::Image>(lobby_ui::Find_Under(m_TF_Carport_Rank, "IMG_Icon_Country", TAG), TAG);
    if (!flag) return;
    engine::Resources& resources = runtime().resources();
    // The flag picture is named after the country code. When none loads for that code, the neutral
    // picture takes its place, so the image does not keep the flag from before.
    std::shared_ptr<engine::Sprite> country = resources.load<engine::Sprite>("Sprite/Flag/" + Game_MGR::COUNTRY);
    flag->sprite = country ? country : resources.load<engine::Sprite>("Sprite/Flag/none");
}

// The top bar's buttons pulse when a mission can be collected, a free gift waits or a box is
// affordable.
void Script_Main::Play_Top_Bar_Hints() {
    // The top bar refreshes its own hints first, whether or not a mission is complete. The mission
    // button's pulse is started separately and needs a mission ready to collect.
    if (m_PP_UI_Top)
        if (auto* top = m_PP_UI_Top->get<UI_Top>()) top->Refresh_Hints();
    if (!m_PP_UI_Top || !Game_MGR::Instance->CHK_Mission_Complete()) return;
    if (engine::SceneObject* mission = lobby_ui::Find_Under(m_PP_UI_Top, "Btn_Mission", TAG))
        if (auto* pulse = mission->get<anim::Animation>()) pulse->play();
}

void Script_Main::Refresh_Stage_Names() {
    // The names are built again whenever the ready screen opens, so a language changed in the
    // settings reaches the list. Their order must stay that of STAGES, because Dropdown_Select
    // uses the chosen position as an index.
    if (!m_Dropdown) return;
    std::vector<std::string> names;
    for (const Stage_Choice& stage : STAGES) names.push_back(Language_Text(stage.Name));
    m_Dropdown->set_options(std::move(names));  // keeps the chosen stage
}

void Script_Main::Set_Top_Title(const std::string& Title) {
    engine::SceneObject* holder = lobby_ui::Child(m_PP_UI_Top, 0, TAG);
    Set_Text(lobby_ui::Component_Of<ui::Text>(lobby_ui::Child(holder, CHILD_SCREEN_TITLE, TAG), TAG), "{}", Title);
}

void Script_Main::Show_Panel_Rank() { Show(m_TF_Carport_Rank, Rank_Panel_Allowed()); }

// --- screens ------------------------------------------------------------------------------------------

void Script_Main::Side_Panels_Show(PP_TYPE Shown) {
    // Every one of the four panels is set on each call, so opening one closes the others, and
    // NONE, which matches no panel, closes them all.
    if (m_Ctr_Random_Card) m_Ctr_Random_Card->Set_Visible(Shown == PP_TYPE::RANDOM_CARD);
    if (m_Ctr_Panel_Mission) m_Ctr_Panel_Mission->Set_Visible(Shown == PP_TYPE::MISSION);
    if (m_Ctr_Jewel_Shop) m_Ctr_Jewel_Shop->Set_Visible(Shown == PP_TYPE::JEWEL_SHOP);
    if (m_Ctr_Gold_Shop) m_Ctr_Gold_Shop->Set_Visible(Shown == PP_TYPE::GOLD_SHOP);
}

void Script_Main::PP_Open(PP_TYPE PP) {
    // The current screen changes at once, while m_PP_TYPE_Camera keeps the camera's last place
    // until the end of this method. The cases below compare against that old place to choose
    // between a glide and a direct placement.
    m_PP_TYPE_Current = PP;
    Tutorial_MGR* tutorial = Tutorial();
    switch (PP) {
        case PP_TYPE::TITLE:
            Show(m_TF_Carport_Display, false);
            Show(m_PP_UI_Main, true);
            Show(m_PP_UI_Top, false);
            Show(m_PP_Setting, false);
            if (m_Ctr_Attend) m_Ctr_Attend->Set_Visible(false);
            Show(m_PP_Exit, false);
            Show(m_PP_Carport, false);
            // Leaving the garage glides the camera back to the title pose. Closing a title popup
            // also comes through here, but then the last place is TITLE and the camera is simply
            // set to the same pose again.
            if (m_PP_TYPE_Camera == PP_TYPE::CARPORT)
                Glide(m_IsCamera_Sub_Change, m_Camera_Sub_Car_Pos, m_Camera_Sub_Car_Rol, m_Camera_Sub_Title_Pos,
                      m_Camera_Sub_Title_Rol);
            else
                Place_Camera(m_Camera_Sub_Title_Pos, m_Camera_Sub_Title_Rol);
            break;
        case PP_TYPE::CARPORT: {
            // Carport_State survives a visit to another screen, so the garage can reopen in the
            // tuning view. Title, locks and star button have to follow that state rather than
            // assume the standing car.
            if (Carport_State == CARPORT_STATE::TUNNING) {
                Set_Top_Title(Language_Text(text_row::Title_Skin) + "\n" + Language_Text(text_row::Title_Upgrade));
                Refresh_Skin_Lock(m_Select_Car);
                if (m_UI_Top) m_UI_Top->Set_Visible_Btn_Star(false);
            } else {
                Set_Top_Title(Language_Text(text_row::Garage_Title));
                Show(m_TF_Carport_Display, true);
                Car_Display();
                Refresh_Car_Lock();
                if (m_UI_Top) m_UI_Top->Set_Visible_Btn_Star(true);
            }
            Show(m_PP_UI_Main, false);
            Show(m_PP_UI_Top, true);
            Side_Panels_Show(PP_TYPE::NONE);
            Show(m_PP_Match, false);
            Show(m_PP_Carport, true);
            if (m_Ctr_Panel_Move) m_Ctr_Panel_Move->Set_Visible(false);
            // Each route has its own glide flag: Change2 between garage and ready screen, Change
            // between title and garage. Coming back from a side panel matches neither test, so the
            // camera is placed without a glide.
            if (m_PP_TYPE_Camera == PP_TYPE::READY)
                Glide(m_IsCamera_Sub_Change2, m_Camera_Sub_Ready_Pos, m_Camera_Sub_Ready_Rol, m_Camera_Sub_Car_Pos,
                      m_Camera_Sub_Car_Rol);
            else if (m_PP_TYPE_Camera == PP_TYPE::TITLE)
                Glide(m_IsCamera_Sub_Change, m_Camera_Sub_Title_Pos, m_Camera_Sub_Title_Rol, m_Camera_Sub_Car_Pos,
                      m_Camera_Sub_Car_Rol);
            else
                Place_Camera(m_Camera_Sub_Car_Pos, m_Camera_Sub_Car_Rol);
            // The garage's steps in order: the next one shows once the first is pressed.
            if (tutorial && tutorial->Tuto_Btn_Cargo() == 0)
                Tutorial_Attach(lobby_ui::Find_Under(m_TF_Carport_Menu, "Btn_Next", TAG));
            else if (tutorial && tutorial->Tuto_Btn_Upgrade() == 0 && tutorial->Tuto_Race() == 1)
                Tutorial_Attach(lobby_ui::Find_Under(m_TF_Carport_Menu, "Btn_Tunning", TAG));
            Play_Top_Bar_Hints();
            // Carport_UI hides the rank panel in the tuning view, so it is brought back just for
            // the standing car.
            if (Carport_State == CARPORT_STATE::STAND) Show_Panel_Rank();
            break;
        }
        case PP_TYPE::READY:
            Show(m_TF_Carport_Display, false);
            if (m_PP_TYPE_Camera == PP_TYPE::CARPORT)
                Glide(m_IsCamera_Sub_Change2, m_Camera_Sub_Car_Pos, m_Camera_Sub_Car_Rol, m_Camera_Sub_Ready_Pos,
                      m_Camera_Sub_Ready_Rol);
            else
                Place_Camera(m_Camera_Sub_Car_Pos, m_Camera_Sub_Car_Rol);
            Set_Top_Title(Language_Text(text_row::Ready_Title));
            // The stage list is refilled before the ready screen is shown, so its names are in the
            // current language.
            Refresh_Stage_Names();
            Show(m_PP_UI_Top, false);
            Show(m_PP_Match, true);
            Show(m_PP_Carport, false);
            if (m_Ctr_Panel_Move) m_Ctr_Panel_Move->Set_Visible(false);
            Side_Panels_Show(PP_TYPE::NONE);
            // Called on every entry to the ready screen, including a return from a shop, so
            // earlier item choices are cleared each time.
            Ready_Enter();
            break;
        case PP_TYPE::RANDOM_CARD:
        case PP_TYPE::MISSION:
        case PP_TYPE::JEWEL_SHOP:
        case PP_TYPE::GOLD_SHOP:
            Side_Panels_Show(PP);
            Show(m_PP_UI_Top, false);
            Show(m_PP_Carport, false);
            if (m_Ctr_Panel_Move) m_Ctr_Panel_Move->Set_Visible(false);
            break;
        case PP_TYPE::MOVE:
            Show(m_PP_UI_Top, false);
            Show(m_PP_Carport, false);
            Show(m_PP_Match, false);
            Side_Panels_Show(PP_TYPE::NONE);
            if (m_Ctr_Panel_Move) m_Ctr_Panel_Move->Set_Visible(true);
            break;
        default:
            m_PP_TYPE_Camera = PP_TYPE::CARPORT;
            return;
    }
    // Side panels and the move prompt count as the garage for the camera. Going CARPORT, MISSION,
    // CARPORT therefore keeps CARPORT here throughout, and the return does not replay a glide from
    // the title.
    m_PP_TYPE_Camera = PP == PP_TYPE::TITLE ? PP_TYPE::TITLE : PP == PP_TYPE::READY ? PP_TYPE::READY : PP_TYPE::CARPORT;
}

void Script_Main::Title_UI(TITLE_STATE CS) {
    // The title menu is hidden while m_PP_TYPE_Current is left alone. Escape_Key relies on this:
    // on TITLE it looks at which object is visible to find the popup to close, and PP_Open with
    // TITLE brings the menu back.
    Show(m_PP_UI_Main, false);
    switch (CS) {
        case TITLE_STATE::ATTEND:
            if (m_Ctr_Attend) m_Ctr_Attend->Set_Visible(true);
            break;
        case TITLE_STATE::SETTING:
            if (m_Ctr_Setting) m_Ctr_Setting->Set_Visible(true);
            break;
        case TITLE_STATE::EXIT:
            Show(m_PP_Exit, true);
            break;
    }
}

void Script_Main::Carport_UI(CARPORT_STATE CS) {
    // The state is stored first, because PP_Open and the back button read it to tell the tuning
    // view from the standing car. This method changes the view inside the garage and leaves the
    // current screen as it is.
    Carport_State = CS;
    Game_MGR& game = *Game_MGR::Instance;
    const bool tuning = CS == CARPORT_STATE::TUNNING;
    Show(m_TF_Carport_Menu, !tuning);
    Show(m_TF_Carport_Select, !tuning);
    Show(m_TF_Carport_Display, !tuning);
    Show(m_TF_Carport_Rank, !tuning);
    Show(m_TF_Carport_Ability, tuning);
    Show(m_TF_Carport_Skin, tuning);
    Show(m_TF_Carport_Bonus_Info, tuning);
    if (tuning) {
        // Among the car children, the chosen car's skins are shown and the rest hidden. With car 2
        // chosen, child 2 is on and children 0 and 1 are off; children from CAR_TOTAL on belong to
        // no car and keep their state.
        if (m_TF_Carport_Skin)
            for (int car = 0; car < m_TF_Carport_Skin->transform().child_count(); ++car) {
                engine::SceneObject& child = m_TF_Carport_Skin->transform().child(car)->object();
                if (car < Game_MGR::CAR_TOTAL) Show(&child, car == m_Select_Car);
            }
        for (int car = 0; car < Game_MGR::CAR_TOTAL; ++car) Refresh_Skin_Lock(car);
        Set_Top_Title(Language_Text(text_row::Title_Skin) + "\n" + Language_Text(text_row::Title_Upgrade));
        Skin_Select(game.Get_Select_Skin(m_Select_Car));
        if (m_UI_Top) m_UI_Top->Set_Visible_Btn_Star(false);
        if (m_PAC) m_PAC->Set_Upgrade(m_Select_Car);
        Refresh_Skin_Lock(m_Select_Car);
        // Switching the upgrade buttons off for a car the player does not own comes after
        // Set_Upgrade, so the panel's own refresh cannot undo it.
        if (m_PAC && !game.IsMyCar(m_Select_Car)) m_PAC->Btn_Active(false);
    } else {
        // The general switch above has just shown the rank panel for the standing car. This call
        // then applies the extra conditions and hides it again if they are not met.
        Show_Panel_Rank();
        Set_Top_Title(Language_Text(text_row::Garage_Title));
        Refreash_Car_list();
        Change_Car();
        Car_Display();
        CHK_Car_Lock(!game.IsMyCar(m_Select_Car));
        if (m_UI_Top) m_UI_Top->Set_Visible_Btn_Star(true);
        Refresh_Car_Lock();
    }
}

void Script_Main::Move_Center(PP_TYPE Type, CARPORT_STATE State, SHOP_OFFER Go) {
    // The prompt replaces the ready screen, so an open buy panel must no longer count for the back
    // button. PP_Open then shows the prompt, and Set_Move gives it the screen to return to and the
    // offer.
    m_Ready_State = 0;
    PP_Open(PP_TYPE::MOVE);
    if (m_Ctr_Panel_Move) m_Ctr_Panel_Move->Set_Move(Type, State, Go);
}

void Script_Main::Move_Jewel(PP_TYPE Type, CARPORT_STATE State) {
    // The panel is opened first and then told where its back button leads. A shop opened with
    // READY as the target returns to the ready screen through Back_From; one opened from the top
    // bar gets no target and returns to the garage.
    PP_Open(PP_TYPE::JEWEL_SHOP);
    if (m_Ctr_Jewel_Shop) m_Ctr_Jewel_Shop->Set_Move(Type, State);
}

void Script_Main::Move_Gold(PP_TYPE Type, CARPORT_STATE State) {
    PP_Open(PP_TYPE::GOLD_SHOP);
    if (m_Ctr_Gold_Shop) m_Ctr_Gold_Shop->Set_Move(Type, State);
}

void Script_Main::Move_Random_Card(PP_TYPE Type, CARPORT_STATE State) {
    PP_Open(PP_TYPE::RANDOM_CARD);
    if (m_Ctr_Random_Card) m_Ctr_Random_Card->Set_Move(Type, State);
}

void Script_Main::Move_Mission(PP_TYPE Type, CARPORT_STATE State) {
    PP_Open(PP_TYPE::MISSION);
    if (m_Ctr_Panel_Mission) m_Ctr_Panel_Mission->Set_Move(Type, State);
}

// --- currency, notices ------------------------------------------------------------------------------

void Script_Main::Refresh_Gold() {
    const int gold = Game_MGR::Instance->Gold();
    if (m_UI_Gold) m_UI_Gold->Set_Value(gold);
    Set_Text(m_TxT_Item_Buy_Gold, "{}", gold);
    // Gold affects more than the counter: upgrade prices are judged again while the ability panel
    // is really on screen, and the car locks below are refreshed too. Changing the gold without
    // this call leaves both out of date.
    if (m_PAC && m_TF_Carport_Ability && m_TF_Carport_Ability->active_in_hierarchy()) m_PAC->Set_Upgrade(m_Select_Car);
    Refresh_Car_Lock();
}

void Script_Main::Refresh_Jewel() {
    const int jewel = Game_MGR::Instance->Jewel();
    if (m_UI_Jewel) m_UI_Jewel->Set_Value(jewel);
    Set_Text(m_TxT_Item_Buy_Jewel, "{}", jewel);
}

void Script_Main::Reward_Alarm(REWARD_ALARM_TYPE Type, int Amount) {
    if (m_Panel_Reward_Alarm) m_Panel_Reward_Alarm->Set_Reward(Type, Amount);
}

void Script_Main::Reward_AD_Unavailable() {
    // The lock is released before the player is told, so a failed advert does not keep the skin
    // advert blocked.
    m_Skin_Advert_Lock.Release();
    engine::log::info("===>> [AD] no rewarded advert could be shown");
    Show_Notice(Language_Text(text_row::Ad_Unavailable));
}

void Script_Main::Show_Notice(const std::string& Message) {
    if (m_Txt_Notice) m_Txt_Notice->text = Message;
    Show(m_GO_Notice, true);
    // A pending hide from an earlier notice is dropped first. With a display time of 3 seconds, a
    // second notice shown after 2 would otherwise vanish after 1.
    cancel_invoke("Notice_Hide");
    invoke("Notice_Hide", AD_UNAVAILABLE_SECONDS, [this] { Show(m_GO_Notice, false); });
}

void Script_Main::Attend_Bonus_Closd() {
    // Closing the attendance panel returns to the title, and both counters are read again because
    // a reward may have changed either balance.
    PP_Open(PP_TYPE::TITLE);
    Refresh_Gold();
    Refresh_Jewel();
}

void Script_Main::Attend_Bonus_Reward(int Day) {
    if (!m_TF_Panel_Attend_Reward) return;
    Show(m_TF_Panel_Attend_Reward, true);
    // Day is used directly as a child index, so 0 picks the first reward. A day without a child
    // shows the panel and plays the sound, but no reward entry or animation.
    if (engine::SceneObject* day = lobby_ui::Child(m_TF_Panel_Attend_Reward, Day, TAG)) {
        Show(day, true);
        if (auto* animation = day->get<anim::Animation>()) animation->play();
    }
    Play_Lobby_Sound(LOBBY_SOUND::SE_Sector);
}

void Script_Main::PP_Exit_On() {
    // The displayed car is hidden behind the exit popup; Btn_PP_Exit_No shows it again, so any
    // other way of closing the popup must do the same.
    Show(m_Car_Show_GO, false);
    Title_UI(TITLE_STATE::EXIT);
}

// --- button handlers -------------------------------------------------------------------------------

void Script_Main::Btn_UI_Main_Start() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    PP_Open(PP_TYPE::CARPORT);
    if (Tutorial() && Tutorial()->Tuto_Btn_Title() == 0) {
        // PP_Open above may already have moved the hand to the garage's next button. Removing it
        // here as well covers the case where no further step was due and the hand still sits on
        // the start button.
        Tutorial_Remove(lobby_ui::Find_Under(m_PP_UI_Main, "Panel_Menu/Btn_Start", TAG));
        Tutorial_Done([](Tutorial_MGR& t) { t.Tuto_Btn_Title(1); });
    }
}

void Script_Main::Btn_UI_Main_Exit() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    PP_Exit_On();
}

void Script_Main::Btn_UI_Main_Attend() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    Title_UI(TITLE_STATE::ATTEND);
}

// The player's picture looks like a button: a press answers with the races driven so far.
void Script_Main::Btn_UI_Main_Profile() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    Show_Notice(Language_Text(text_row::Profile_Races) + std::to_string(Game_MGR::Instance->Play_Count()));
}

void Script_Main::Btn_UI_Main_Setting() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    Title_UI(TITLE_STATE::SETTING);
}

// The more-games button: the configured banner's address, or the maker's other game.
void Script_Main::Btn_UI_Main_Link() {
    // A link that cannot be opened ends in a notice, so the press does not go unanswered.
    if (!Outward_Links::Open_Banner_Link(*Game_MGR::Instance, runtime().application())) Show_No_Browser();
}

void Script_Main::Show_No_Browser() { Show_Notice(Language_Text(text_row::No_Browser)); }

// Sharing on this platform: the share text with the store link goes to the clipboard.
void Script_Main::Btn_UI_Main_Share() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    const std::string subject =
        Language_MGR::Instance ? Language_MGR::Instance->Get_Text(text_row::Share_Subject) : std::string();
    // The notice depends on whether the text reached the clipboard, as nothing else on screen
    // would show the player that sharing worked.
    Show_Notice(Language_Text(Outward_Links::Share(runtime().application(), subject) ? text_row::Share_Copied
                                                                                     : text_row::Share_Failed));
}

void Script_Main::Btn_PP_Exit_MoreGames() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    if (!Outward_Links::Open_More_Games(runtime().application())) Show_No_Browser();
}

void Script_Main::Btn_PP_Attend_Back() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    PP_Open(PP_TYPE::TITLE);
}

void Script_Main::Btn_PP_Setting_Back() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    if (m_Ctr_Setting) m_Ctr_Setting->Setting_Back();
}

void Script_Main::Btn_PP_Exit_Yes() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    runtime().application().quit();
}

void Script_Main::Btn_PP_Exit_No() {
    Show(m_Car_Show_GO, true);
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    PP_Open(PP_TYPE::TITLE);
}

void Script_Main::Btn_PP_Mission() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    PP_Open(PP_TYPE::MISSION);
}

void Script_Main::Btn_PP_Random_Card() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    PP_Open(PP_TYPE::RANDOM_CARD);
}

void Script_Main::Btn_Star_Card() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    if (m_CS_Star_Card) m_CS_Star_Card->Open_Star_Card();
}

void Script_Main::Btn_PP_Carport_Tunning() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    Carport_UI(CARPORT_STATE::TUNNING);
    if (Tutorial() && Tutorial()->Tuto_Btn_Upgrade() == 0) {
        Tutorial_Remove(lobby_ui::Find_Under(m_TF_Carport_Menu, "Btn_Tunning", TAG));
        Tutorial_Done([](Tutorial_MGR& t) { t.Tuto_Btn_Upgrade(1); });
    }
}

void Script_Main::Btn_PP_Next() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    // The ready screen opens for an owned car; with a locked car the player stays in the garage.
    if (Game_MGR::Instance->IsMyCar(m_Select_Car)) PP_Open(PP_TYPE::READY);
    if (Tutorial() && Tutorial()->Tuto_Btn_Cargo() == 0) {
        Tutorial_Remove(lobby_ui::Find_Under(m_TF_Carport_Menu, "Btn_Next", TAG));
        Tutorial_Done([](Tutorial_MGR& t) { t.Tuto_Btn_Cargo(1); });
    }
}

void Script_Main::Btn_PP_Carport_Info() { Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound); }

// --- back and escape -------------------------------------------------------------------------------

// A side panel closes to its stored screen, or to the garage when it holds none. A target
// that has served is cleared, so a shop reached once through the prompt does not send a later
// visit from the garage back to that old screen.
void Script_Main::Back_From(Side_Panel* Panel, bool bOpening) {
    // No panel, or a card box still being opened, means the press does nothing.
    if (!Panel || bOpening) return;
    // The target must be copied before Set_Move clears it. With READY stored, this visit returns
    // to READY, and the next one, opened without a target, goes to the garage.
    const PP_TYPE target = Panel->m_PP_TYPE;
    Panel->Set_Move(PP_TYPE::NONE, CARPORT_STATE::STAND);
    PP_Open(target != PP_TYPE::NONE ? target : PP_TYPE::CARPORT);
}

void Script_Main::Btn_PP_Match_Back() {
    // While the input lock is closed the press is dropped before the sound plays. Escape_Key tests
    // the same lock before it gets here.
    if (!runtime().service<Input_Lock>().Open()) return;
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    switch (m_PP_TYPE_Current) {
        // The garage closes from the inside out: the tuning view first, then a visible bonus
        // panel, and the title comes once neither is open. One press closes one layer.
        case PP_TYPE::CARPORT:
            if (Carport_State == CARPORT_STATE::TUNNING)
                Carport_UI(CARPORT_STATE::STAND);
            else if (m_PP_FE_Bonus && m_PP_FE_Bonus->Get_Visible())
                m_PP_FE_Bonus->Btn_PP_Back();
            else
                PP_Open(PP_TYPE::TITLE);
            break;
        case PP_TYPE::READY:
            // An open buy panel takes the press; with m_Ready_State back at 0, the following press
            // leaves for the garage.
            if (m_Ready_State != 0) {
                Ready_Sub_Panel(false);
                m_Ready_State = 0;
            } else {
                PP_Open(PP_TYPE::CARPORT);
            }
            break;
        case PP_TYPE::RANDOM_CARD:
            // While a card selection is running the panel refuses to close, so the player cannot
            // leave in the middle of it.
            Back_From(m_Ctr_Random_Card, m_Ctr_Random_Card && m_Ctr_Random_Card->m_bIs_Selection);
            break;
        case PP_TYPE::MISSION:
            Back_From(m_Ctr_Panel_Mission, false);
            break;
        case PP_TYPE::JEWEL_SHOP:
            Back_From(m_Ctr_Jewel_Shop, false);
            break;
        case PP_TYPE::GOLD_SHOP:
            Back_From(m_Ctr_Gold_Shop, false);
            break;
        // The move prompt has no case of its own and is closed here as if the player had answered
        // no. Its visibility is tested because other screens without a case arrive here too.
        default:
            if (m_Ctr_Panel_Move && m_Ctr_Panel_Move->Get_Visible()) m_Ctr_Panel_Move->Btn_No();
            break;
    }
    // This test stands after the switch because the handlers may have changed the screen. Whatever
    // screen follows, a later visit to the ready screen must not start with a leftover buy panel
    // state.
    if (m_PP_TYPE_Current != PP_TYPE::READY) m_Ready_State = 0;
}

void Script_Main::Escape_Key() {
    // The key is ignored during the buy animation and while input is locked, so it cannot change
    // the screen underneath either.
    if (!runtime().input().pressed(engine::Key::Escape) || m_bBuy_Action || !runtime().service<Input_Lock>().Open())
        return;
    // The star card takes the escape key itself: it closes the card and the screen stays.
    if (m_CS_Star_Card && m_CS_Star_Card->Get_Visible()) return;
    // Off the title, escape equals the back button. On the title, a visible menu opens the exit
    // popup, and otherwise the open popup is closed. Pressing escape twice therefore opens and
    // cancels the exit popup and does not quit the game.
    if (m_PP_TYPE_Current != PP_TYPE::TITLE)
        Btn_PP_Match_Back();
    else if (m_PP_UI_Main && m_PP_UI_Main->active_self())
        Btn_UI_Main_Exit();
    else if (m_Ctr_Attend && m_Ctr_Attend->Get_Visible())
        Btn_PP_Attend_Back();
    else if (m_PP_Exit && m_PP_Exit->active_self())
        Btn_PP_Exit_No();
    else if (m_Ctr_Setting && m_Ctr_Setting->Get_Visible())
        Btn_PP_Setting_Back();
}

// --- the frame -------------------------------------------------------------------------------------

void Script_Main::Save_Trouble_Notice() {
    const bool trouble = runtime().data_folder().has_unsaved();
    // The notice appears when the trouble begins, not on every frame it lasts. For frames reading
    // no, yes, yes, no, yes it is shown at the second and the fifth, because the flag below
    // follows the state.
    if (trouble && !m_bSave_Trouble_Shown && Language_MGR::Instance)
        Show_Notice(Language_MGR::Instance->Get_Text(text_row::Save_Trouble));
    m_bSave_Trouble_Shown = trouble;
}

void Script_Main::on_frame() {
    Save_Trouble_Notice();
    Escape_Key();
    // The buy animation is advanced before its flag is tested. While it runs, turning the car and
    // the camera glides are skipped so they do not work against it; once the flag is cleared, they
    // resume in that same frame.
    Buy_Action_Frame();
    if (m_bBuy_Action) return;
    Touch_Rotation();
    Screen_Glides();
    Box_Glide();
}

// --- tutorial markers -------------------------------------------------------------------------------

// One hand at a time: pointing at a new control takes the hand off the last one.
void Script_Main::Tutorial_Attach(engine::SceneObject* X) {
    // A missing control leaves the present hand where it is, since nothing new can be pointed at.
    if (!X) return;
    if (m_Tutorial_Hand_On != X) Tutorial_Remove(m_Tutorial_Hand_On);
    m_Tutorial_Hand_On = X;
    // A control that had the hand before still carries its hidden marker, which is shown again
    // instead of building a second one. This works by name, so the template's object must be
    // findable as TUTORIAL_MARKER.
    if (engine::Transform* marker = X->transform().find(TUTORIAL_MARKER)) {
        marker->object().set_active(true);
        return;
    }
    engine::SceneObject* marker =
        runtime().instantiate(TUTORIAL_TEMPLATE, engine::Vec3(0.0f), std::nullopt, &X->transform());
    if (!marker) {
        engine::log::warn("===>> [LOBBY] missing: template {}", TUTORIAL_TEMPLATE);
        return;
    }
    // The marker is a child of the control, so a local position of zero puts it on the control's
    // own origin and lets it move along with it.
    marker->transform().set_local_position(engine::Vec3(0.0f));
}

// The marker is hidden and not destroyed, which is what lets Tutorial_Attach find and reuse it. A
// control that never had one is left unchanged, so callers need not check first.
void Script_Main::Tutorial_Remove(engine::SceneObject* X) {
    if (!X) return;
    if (engine::Transform* marker = X->transform().find(TUTORIAL_MARKER)) marker->object().set_active(false);
}
