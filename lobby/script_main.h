#pragma once
// Script_Main: the lobby scene "Scene_Main". It decides which screen shows (title, garage,
// ready screen, side panels, the shortage prompt), which popup covers the title, which view
// the garage shows; it glides the lobby camera between fixed poses, handles the back buttons
// and the escape key, keeps the currency counters current and starts the race.
//
// The code is split by concern:
//   script_main_screens.cpp   scene start, screens, title popups, garage views, back and escape
//   script_main_camera.cpp    camera poses and glides, the show car's turn home
//   script_main_garage.cpp    car list, show car, finger turning, ability bars, skins, lock icon
//   script_main_buying.cpp    buying cars and skins, the buy celebration
//   script_main_ready.cpp     the ready screen: items, tips, stage choice, race start
//
// Scene references are set by the scene (scenes/lobby_scene.cpp); the garage's sub-panels and
// markers are found under the garage root when the scene starts. Every name looked up and not
// found logs a line "===>> [LOBBY] missing: ...".
//   garage root (m_PP_Carport)
//     Panel_Menu        child 0 always shown, child 1 for an owned car, child 2 the buy controls
//                       (its child 0 the price text, "T_Bonus_Distance" with the bonus text as
//                       child 0, "Btn_Buy_Car"); "Btn_Next", "Btn_Tunning"
//     Panel_Select      child 0 holds the car list (child 0, one button per car whose child 0 is
//                       the lock overlay: child 0 unaffordable look, child 1 affordable look with
//                       an animation) and the marker "Slot_Select"
//     Panel_Ability     the upgrade panel (Panel_Ability_Ctr)
//     Panel_Skin        one child per car: child 0 one button per skin (child 0 lock overlay,
//                       child 1 level badge with the level text), the marker "Slot_Select";
//                       "Btn_Buy_Skin"
//     Panel_Display     five bars; bar i's child 0 is the filled image
//     Panel_Bonus_Info  "T_Bonus_Distance", "T_Bonus_Item", each with its value text as child 0
//     Panel_Rank        "Text_Best", "Text_Rank_Country", "Text_Rank_World", "IMG_Icon_Country"
//     IMG_Lock          the lock icon over a locked car or skin
//   ready root (m_PP_Match)
//     child 0           the main panel: child 0's child 0 the item row (one slot per item with
//                       "Slot_Select", "Text_Count", "IMG_Pluse"), "Panel_Explain" with
//                       "GO_Item_Info" and "GO_Game_Tip" (each "Text_Name", "Text_Explain")
//     child 1           the item-buying sub-panel: "Text_Count", "Text_Value", "IMG_Icon",
//                       "Text_Name", "Text_Expain", "Btn_Buy" (child 0 icon, child 1 price)
//     Panel_Ready       "Btn_Match_Start" with "Text"
//   under the canvas: "Panel_Buy_Car" ("Panel_White", "Text_Name", "Text_New_Skin", "IMG",
//   "Text_Bonus_Rate"), "Panel_Attend_Reward".
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/input_lock.h"
#include "core/text_rows.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "lobby/lobby_types.h"
#include "race/race_services.h"

namespace engine {
class Camera;
class SceneObject;
class Transform;
struct Template;
}  // namespace engine
namespace anim {
class ParticleEffect;
}
namespace ui {
class Dropdown;
class Image;
class Text;
}  // namespace ui

class Game_MGR;
class Panel_Ability_Ctr;
class Panel_Attend;
class Panel_FR_Bonus;
class Panel_Gold_Shop;
class Panel_Jewel_Shop;
class Panel_Mission;
class Panel_Move;
class Panel_Random_Card;
class Panel_Review;
class Panel_Reward_Alarm;
class Panel_Setting;
class GO_Star_Card;
class Side_Panel;
class UI_Gold;
class UI_Jewel;
class UI_Top;

// The buy celebration's state (the record the game calls Buy_Action; the name is taken by the operation).
struct Buy_Action_Record {
    int s_Buy_Action_Type = 0;   // 0 a car was bought, 1 a skin
    int s_Buy_Action_State = 0;  // 1 while the camera is at or going to the celebration pose
    int s_Camera_Mode = 0;       // 1 while the celebration glide runs
    engine::Vec3 s_Camera_Sub_Pos_Ori{0.0f};
    engine::Vec3 s_Camera_Sub_Rol_Ori{0.0f};
    engine::Vec3 s_Camera_Sub_Pos_Curr{0.0f};
    engine::Vec3 s_Camera_Sub_Rol_Curr{0.0f};
};

class Script_Main : public engine::Component, public Reward_AD_Receiver {
public:
    static constexpr const char* SCENE_NAME = "Scene_Main";
    static constexpr const char* STAGE_DEFAULT = "Stage_Beach";
    // The stages the ready screen offers: the scene to load and the row of its shown name.
    struct Stage_Choice {
        const char* Scene;
        Text_Row Name;
    };
    static constexpr Stage_Choice STAGES[] = {{STAGE_DEFAULT, text_row::Stage_Beach}};
    static constexpr int LOBBY_FRAME_RATE = 60;
    static constexpr int LOBBY_MUSIC = 0;
    // Glides: the share of the way covered per second, and how close counts as there.
    static constexpr float GLIDE_RATE = 3.0f;
    static constexpr float BUY_GLIDE_RATE = 5.0f;
    static constexpr float GLIDE_SNAP = 0.01f;
    static constexpr float CAR_TURN_HOME_SPEED = 150.0f;  // degrees per second
    // Finger turning: degrees per pixel per second, the coasting's limit and its slowing.
    static constexpr float TOUCH_TURN_RATE = 10.0f;
    static constexpr float TOUCH_DELTA_MAX = 20.0f;
    static constexpr float TOUCH_COAST_SLOWING = 20.0f;
    // The lock icon and the level-up effect sit this far from the show car's screen point.
    static constexpr float LOCK_OFFSET_X = -85.0f;
    static constexpr float LOCK_OFFSET_Y = 110.0f;
    static constexpr float BUY_ACTION_TAP_DELAY = 0.8f;
    static constexpr int SKIN_BUY_AD_MAX = 2;  // skins 1 and 2 of car 0 may come by advert
    static constexpr int TIP_TOTAL = 10;
    static constexpr const char* TUTORIAL_TEMPLATE = "Prefabs/UI/Tutorial";
    static constexpr const char* TUTORIAL_MARKER = "Tuto_Effect(Clone)";
    engine::SceneObject* m_Tutorial_Hand_On = nullptr;  // the one control the tutorial hand points at

    // How long a short notice (no advert to show, a link copied) stays on screen.
    static constexpr float AD_UNAVAILABLE_SECONDS = 2.0f;

    // --- screen state ------------------------------------------------------------------------
    PP_TYPE m_PP_TYPE_Current = PP_TYPE::TITLE;
    PP_TYPE m_PP_TYPE_Camera = PP_TYPE::TITLE;
    CARPORT_STATE Carport_State = CARPORT_STATE::STAND;
    int m_Ready_State = 0;
    int m_Select_Car = 0;
    int m_Select_Skin = 0;
    int m_Select_Item = 0;
    std::string m_Stage = STAGE_DEFAULT;

    // --- camera --------------------------------------------------------------------------------
    engine::Vec3 m_Camera_Sub_Title_Pos{0.0f}, m_Camera_Sub_Title_Rol{0.0f};
    engine::Vec3 m_Camera_Sub_Car_Pos{0.0f}, m_Camera_Sub_Car_Rol{0.0f};
    engine::Vec3 m_Camera_Sub_Ready_Pos{0.0f}, m_Camera_Sub_Ready_Rol{0.0f};
    engine::Vec3 m_Camera_Random_Box_Stand_Pos{0.0f}, m_Camera_Random_Box_Stand_Rol{0.0f};
    engine::Vec3 m_Buy_Action_Pos{0.0f}, m_Buy_Action_Rol{0.0f};
    // Box-animation poses: set at the scene start.
    engine::Vec3 m_Camera_Normal_Box_Start_Pos{0.0f}, m_Camera_Normal_Box_Start_Rol{0.0f};
    engine::Vec3 m_Camera_Normal_Box_Finish_Pos{0.0f}, m_Camera_Normal_Box_Finish_Rol{0.0f};
    engine::Vec3 m_Camera_Big_Box_Start_Pos{0.0f}, m_Camera_Big_Box_Start_Rol{0.0f};
    engine::Vec3 m_Camera_Big_Box_Finish_Pos{0.0f}, m_Camera_Big_Box_Finish_Rol{0.0f};
    engine::Vec3 m_Camera_Sub_Pos_Curr{0.0f}, m_Camera_Sub_Rol_Curr{0.0f};
    engine::Vec3 m_Camera_Sub_Pos_Ori{0.0f}, m_Camera_Sub_Rol_Ori{0.0f};
    int m_IsCamera_Sub_Change = 0;   // glide A: title ⇄ garage
    int m_IsCamera_Sub_Change2 = 0;  // glide B: garage ⇄ ready
    int m_IsCamera_Box_Up = 0;
    int m_IsCamera_Box_New = 0;
    engine::Vec3 m_Camera_Box_Pos_Curr{0.0f}, m_Camera_Box_Rol_Curr{0.0f};

    // --- garage --------------------------------------------------------------------------------
    engine::SceneObject* m_Car_Show_GO = nullptr;
    const engine::Template* m_GO_Car_Show = nullptr;
    engine::Vec3 m_Car_Rotation_Origin{0.0f, -180.0f, 0.0f};
    float m_fMouse_X = 0.0f;
    float m_fMouse_Delta = 0.0f;
    bool m_bTouch_Car = false;
    bool m_bisBuy_Skin_AD = false;
    Input_Lock::Token m_Skin_Advert_Lock;  // held while the skin's advert runs
    Buy_Action_Record m_Buy_Action;
    bool m_bBuy_Action = false;
    bool m_bBuy_Action_Touch = false;

    // --- scene references (set by the scene) ---------------------------------------------------
    engine::SceneObject* m_Canvas = nullptr;
    engine::SceneObject* m_PP_UI_Main = nullptr;
    engine::SceneObject* m_PP_UI_Top = nullptr;
    engine::SceneObject* m_PP_Setting = nullptr;
    engine::SceneObject* m_PP_Exit = nullptr;
    engine::SceneObject* m_PP_Carport = nullptr;
    engine::SceneObject* m_PP_Match = nullptr;
    Panel_Attend* m_Ctr_Attend = nullptr;
    Panel_Mission* m_Ctr_Panel_Mission = nullptr;
    Panel_Random_Card* m_Ctr_Random_Card = nullptr;
    Panel_Jewel_Shop* m_Ctr_Jewel_Shop = nullptr;
    Panel_Gold_Shop* m_Ctr_Gold_Shop = nullptr;
    Panel_Move* m_Ctr_Panel_Move = nullptr;
    Panel_Setting* m_Ctr_Setting = nullptr;
    Panel_FR_Bonus* m_PP_FE_Bonus = nullptr;
    Panel_Review* m_Panel_Review = nullptr;
    Panel_Reward_Alarm* m_Panel_Reward_Alarm = nullptr;
    Panel_Ability_Ctr* m_PAC = nullptr;
    GO_Star_Card* m_CS_Star_Card = nullptr;
    ui::Image* m_IMG_Pic = nullptr;
    ui::Image* m_IMG_ad_Btn = nullptr;
    engine::SceneObject* m_Car_Show = nullptr;
    engine::Camera* m_Camera_Sub = nullptr;
    anim::ParticleEffect* m_PT_Car_Upgrade = nullptr;
    ui::Text* m_Txt_Car_Name = nullptr;
    ui::Text* m_Txt_Skin_Title = nullptr;
    ui::Text* m_Txt_Match_Title = nullptr;
    ui::Text* m_TxT_Item_Buy_Gold = nullptr;
    ui::Text* m_TxT_Item_Buy_Jewel = nullptr;
    ui::Dropdown* m_Dropdown = nullptr;
    engine::SceneObject* m_GO_Notice = nullptr;  // the short message line (an advert that cannot be shown)
    ui::Text* m_Txt_Notice = nullptr;            // its text
    bool m_bSave_Trouble_Shown = false;          // the notice told of saves that could not be written

    // --- found when the scene starts -------------------------------------------------------------
    engine::SceneObject* m_TF_Carport_Menu = nullptr;
    engine::SceneObject* m_TF_Carport_Select = nullptr;
    engine::SceneObject* m_TF_Carport_Ability = nullptr;
    engine::SceneObject* m_TF_Carport_Skin = nullptr;
    engine::SceneObject* m_TF_Carport_Display = nullptr;
    engine::SceneObject* m_TF_Carport_Bonus_Info = nullptr;
    engine::SceneObject* m_TF_Carport_Rank = nullptr;
    engine::SceneObject* m_TF_Car_Lock = nullptr;
    engine::SceneObject* m_TF_Select_Car = nullptr;
    std::array<engine::SceneObject*, 9> m_TF_Select_Skin{};
    engine::SceneObject* m_TF_Car_List = nullptr;
    engine::SceneObject* m_GO_Panel_Buy_Car = nullptr;
    engine::SceneObject* m_TF_Panel_Attend_Reward = nullptr;
    UI_Top* m_UI_Top = nullptr;
    UI_Gold* m_UI_Gold = nullptr;
    UI_Jewel* m_UI_Jewel = nullptr;

    // === screens (script_main_screens.cpp) ========================================================
    void PP_Open(PP_TYPE PP);
    void Title_UI(TITLE_STATE CS);
    void Carport_UI(CARPORT_STATE CS);
    void Move_Center(PP_TYPE Type, CARPORT_STATE State, SHOP_OFFER Go);
    void Move_Jewel(PP_TYPE Type, CARPORT_STATE State);
    void Move_Gold(PP_TYPE Type, CARPORT_STATE State);
    void Move_Random_Card(PP_TYPE Type, CARPORT_STATE State);
    void Move_Mission(PP_TYPE Type, CARPORT_STATE State);
    void Refresh_Gold();
    void Refresh_Jewel();
    void Reward_Alarm(REWARD_ALARM_TYPE Type, int Amount);
    void Attend_Bonus_Closd();
    void Attend_Bonus_Reward(int Day);
    void Jewel_Shop_Closd() { PP_Open(PP_TYPE::CARPORT); }
    void Gold_Shop_Closd() { PP_Open(PP_TYPE::CARPORT); }
    void PP_UI_Main_On() { PP_Open(PP_TYPE::TITLE); }
    void PP_Setting_On() { Title_UI(TITLE_STATE::SETTING); }
    void PP_Attend_On() { Title_UI(TITLE_STATE::ATTEND); }
    void PP_Exit_On();
    // A rewarded advert was asked for and none could be shown: the input lock opens again and
    // the player reads a short message.
    void Reward_AD_Unavailable();
    // The short message line for a moment.
    void Show_Notice(const std::string& Message);
    // Once each time saves start failing, the notice line says so (they are kept and retried).
    void Save_Trouble_Notice();
    // A link that nothing on this device could open says so.
    void Show_No_Browser();

    void Btn_UI_Main_Start();
    void Btn_UI_Main_Exit();
    void Btn_UI_Main_Attend();
    void Btn_UI_Main_Profile();
    void Btn_UI_Main_Setting();
    void Btn_UI_Main_Link();
    void Btn_UI_Main_Share();
    void Btn_PP_Exit_MoreGames();
    void Btn_UI_Main_Pic() {}
    void Btn_PP_Attend_Back();
    void Btn_PP_Setting_Back();
    void Btn_PP_Exit_Yes();
    void Btn_PP_Exit_No();
    void Btn_PP_Mission();
    void Btn_PP_Random_Card();
    void Btn_Star_Card();
    void Btn_PP_Carport_Tunning();
    void Btn_PP_Next();
    void Btn_PP_Match_Back();
    void Btn_PP_Carport_Info();
    void Reset_Btn_Star_Card() {}

    // === camera (script_main_camera.cpp) =========================================================
    void Camera_Reset();
    void Camera_Random_Box_Stand();
    void Camera_Random_Box_Skin_Up_Ready();
    void Camera_Random_Box_Skin_Up_Play();
    bool Camera_Random_Box_Skin_Up_Finish() const { return m_IsCamera_Box_Up == 0; }
    void Camera_Random_Box_Skin_New_Ready();
    void Camera_Random_Box_Skin_New_Play();
    bool Camera_Random_Box_Skin_New_Finish() const { return m_IsCamera_Box_New == 0; }
    engine::SceneObject* GO_Car() const { return m_Car_Show_GO; }
    engine::Camera* Camera_M() const { return m_Camera_Sub; }

    // === garage (script_main_garage.cpp) ==========================================================
    void Btn_PP_Car_Select(int Index);
    void Car_Select(int Index);
    void Refresh_Car_Lock();
    void Refreash_Car_list();
    void Change_Car();
    void Change_Skin();
    void Random_Box_Car(int Car, int Skin);
    void Car_Display();
    void CHK_Car_Lock(bool bLocked);
    void Btn_PP_Skin_Select(int Index);
    void Skin_Select(int Index);
    void Refresh_Skin_Lock(int Car);
    void Refresh_Display_Bonus();
    // The show car's point on the screen (pixels from the bottom-left), nullopt without one.
    std::optional<engine::Vec2> Car_Screen_Point() const;

    // === buying (script_main_buying.cpp) =========================================================
    void Btn_PP_Buy_Car();
    void Btn_PP_Buy_Skin();
    void Reward_AD_Result(int Result) override;
    void Buy_Action(bool bOn);
    void Buy_Car_Effect(float Scale);

    // === ready screen (script_main_ready.cpp) =======================================================
    void Refresh_Item(int Index);
    void Btn_PP_Match_Select_Item(int Index);
    void Set_Item_Info();
    void Buy_Item();
    void Btn_PP_Match_Start();
    void Dropdown_Select();

    // The tutorial marker on X: attached when it has none; removal hides it (the caller sets
    // the step's flag and saves).
    void Open_Garage_At_Once();
    void Tutorial_Attach(engine::SceneObject* X);
    void Tutorial_Remove(engine::SceneObject* X);

    // Routines run by the lobby and the text they last showed, for tests and the autoplayer.
    static constexpr const char* ROUTINE_CAR_ABILITY = "Car_Ability";
    static constexpr const char* ROUTINE_CAR_ROTATION = "Car_Rotation";
    static constexpr const char* ROUTINE_BUY_ACTION_EFFECT = "Buy_Action_Effect";

protected:
    void on_created() override;
    void on_start() override;
    void on_frame() override;
    void on_destroyed() override;

private:
    // Scene start, in its order (script_main_screens.cpp).
    void Start_After_Race();
    void Find_Garage_Parts();
    void Bind_Buttons();
    void Refresh_Rank_Panel();
    void Play_Top_Bar_Hints();
    void Side_Panels_Show(PP_TYPE Shown);
    void Back_From(Side_Panel* Panel, bool bOpening);
    void Escape_Key();
    void Set_Top_Title(const std::string& Title);
    // The stage picker lists the stages by their names in the player's language.
    void Refresh_Stage_Names();
    bool Rank_Panel_Allowed() const;
    void Show_Panel_Rank();

    // Camera (script_main_camera.cpp).
    void Place_Camera(engine::Vec3 Pos, engine::Vec3 Rol);
    void Glide(int& Flag, engine::Vec3 From_Pos, engine::Vec3 From_Rol, engine::Vec3 To_Pos, engine::Vec3 To_Rol);
    // One step of a glide from Curr towards Ori; true when it arrived (Curr snapped).
    bool Glide_Step(engine::Vec3& Pos_Curr, engine::Vec3& Rol_Curr, engine::Vec3 Pos_Ori, engine::Vec3 Rol_Ori,
                    float Rate);
    void Screen_Glides();
    void Box_Glide();
    void Turn_Car_Home();

    // Garage (script_main_garage.cpp).
    void Touch_Rotation();
    bool Touch_Hits_Car(engine::Vec2 Point) const;
    engine::Routine Car_Rotation();
    engine::Routine Car_Ability();
    void Place_At_Car(engine::SceneObject* Object) const;
    void Menu_Owned(bool bOwned);
    void Place_Show_Car(engine::SceneObject* Car, engine::Quat Rotation);

    // Buying (script_main_buying.cpp).
    void Grant_Skin();
    void After_Skin_Grant();
    void Buy_Action_Frame();
    engine::Routine Buy_Action_Effect();
    engine::SceneObject* Buy_Car_Part(std::string_view Name) const;

    // Ready screen (script_main_ready.cpp).
    void Ready_Enter();
    engine::SceneObject* Ready_Main() const;
    engine::SceneObject* Ready_Buy() const;
    engine::SceneObject* Item_Slot(int Index) const;
    void Ready_Sub_Panel(bool bOpen);

    Race_Services& Services() const;
};
