#pragma once
// UI_Main: the HUD of a single-player race, on the canvas object "Canvas". It runs the race
// from the countdown to the result: the fuel gauge (the race clock), the sector gates with
// their star timer and refuel, the score and the overtake combo, text alarms, screen effects,
// the control panels and their touch buttons, the pause popup with the resume countdown, the
// result popup with the reward, the double reward by advert and the way back to the lobby.
//
// The code is split by concern:
//   ui_main_flow.cpp     scene start, lookups, race start, the per-frame update
//   ui_main_fuel.cpp     fuel, crashes, sector gates and the star sequence
//   ui_main_score.cpp    score, combo, text alarms, super rush
//   ui_main_controls.cpp control panels, touch buttons, screen effects, tutorial steps
//   ui_main_pause.cpp    pause popup, settings, resume countdown
//   ui_main_result.cpp   result popup, missions, reward, leaving the race
//
// The scene tree it finds below "Canvas" (paths relative to it; every name it looks up and
// does not find logs a warning that begins "===>> [HUD] missing: "):
//   (first child)                    the layer of the car's floating score texts (Car_Ctr)
//   UI_Info                          score panel
//     Text_Score, Text_Best_Score    ui::Text
//     Text_Combo                     combo label; its first child is a ui::Text ("+110")
//   UI_Distance                      sector bar with mini-map
//     (first child)                  the mini car, moved along its local x
//     IMG_Sector                     its first child is a ui::Text with the sector number
//     Text_Sector_Info               ui::Text "left/length"
//   UI_Item                          pre-race item icons, child i for item i (0..3)
//   UI_Text_Alram                    its first child is the alarm panel (ui::Text title) whose
//                                    first child is the value ui::Text
//   Panel_Right_Booster              booster group (also used by Car_Ctr)
//     (first child) Btn_Booster      ui::Button (press/release) whose children blink in the tutorial
//     Text_Timer                     ui::Text star timer
//     IMG_Star_1, IMG_Star_2, IMG_Star_3
//   UI_Fuel                          fuel gauge group with the Fuel_Alarm component
//     IMG_Gage, IMG_Gage_Red         ui::Image (filled)
//     Text_Fuel                      ui::Text
//   Panel_M_1 .. Panel_M_4           manual-throttle control panels (steering modes 0..3)
//   Panel_A_1 .. Panel_A_4           automatic-throttle control panels
//     each may hold the ui::Buttons Btn_Left, Btn_Right (with Tutorial_Btn), Btn_Accel,
//     Btn_Brake and Btn_Handle (the steering wheel of panel 4, turned by Set_Handle)
//   Btn_Pause, Btn_Camera            ui::Button
//   UI_Pause                         pause popup
//     Btn_Continue, Btn_Restart, Btn_Exit
//     Btn_Music, Btn_Sound           first child: ui::Image of the icon
//     Btn_Accel                      child Text_Setting_Accel (ui::Text)
//     Btn_Tilt                       children Text_Setting_Tilt (ui::Text), IMG_Setting_Tilt_1,
//                                    IMG_Setting_Tilt_2 (ui::Image)
//     Btn_Sensitivity                first child ui::Image (filled), second child ui::Text
//   UI_Resume                        resume countdown; its third child is the ui::Text "3", "2", "1"
//   UI_Sector                        sector star popup; its first child holds one slot per star,
//                                    each with an anim::Animation and a first-child ui::Image
//   UI_Result                        result popup; its first child holds
//     Panel_Center                   six rows: rows 0..4 second child value ui::Text, rows 0..1
//                                    third child bonus ui::Text, row 5 holds Text_Reward_Count
//                                    whose first child is the gold counter (Text_Count)
//     Text_Reward_Count              its first child is the total-score counter (Text_Count)
//     Text_Best_Ani                  anim::Animation
//     Btn_AD, Btn_Reward             ui::Button
//     Text_Get_Reward
//   UI_Rank                          rank popup; its first child carries the anim::Animation and
//                                    holds the ui::Button Btn_Rank (left interactable by the scene
//                                    unless a rank display enables it)
//   Text_Alarm                       hidden by the result
//   Text_Start                       countdown: ui::Text, anim::Animation, Time_Count
//   IMG_Screen_Effect_White, IMG_Screen_Effect_Red   full-screen ui::Image flashes
//   Text_Tuto_Item                   tutorial item hint
// Outside the canvas: the traffic pool NPC_MGR on "Road", the Load_MGR on "Road", the race
// camera Camera_Ctr (whose m_GO is the player's car with Car_Ctr), the gate template
// "Prefabs/UI/Time_Goal" (a trigger tagged "TIME").
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/input_lock.h"
#include "engine/component.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "race/race_rules.h"
#include "race/race_services.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
namespace anim {
class Animation;
}
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class Camera_Ctr;
class Car_Ctr;
class Fuel_Alarm;
class Load_MGR;
class NPC_MGR;
class Text_Count;
enum class Run_Channel : std::uint8_t;

enum class TEXT_ALARM_TYPE : int { FUEL = 0, NITRO = 1, SCORE = 2 };

class UI_Main : public engine::Component, public Reward_AD_Receiver {
public:
    // Race tuning of this HUD.
    static constexpr float FUEL_ALARM_LEVEL = 7.0f;  // litres at or below which the alarm runs
    static constexpr float STOP_SPEED = 0.01f;       // forward speed at which the car stands
    static constexpr float RACE_RESULT_DELAY = 0.01f;
    static constexpr float SUPER_RUSH_ITEM_DELAY = 0.5f;  // after "GO", pre-race item 0
    static constexpr int SUPER_RUSH_ITEM_BONUS = 5000;
    static constexpr int RANK_UPLOAD_SCORE_MAX = 100000;  // above it an upload needs sector 3
    static constexpr int RANK_UPLOAD_SECTOR_MIN = 3;

    // --- scene references (found by name when the scene starts) ----------------------------
    NPC_MGR* m_NPC_MGR = nullptr;
    engine::SceneObject* m_Canvas = nullptr;
    engine::SceneObject* m_UI_Info = nullptr;
    engine::SceneObject* m_UI_Distance = nullptr;
    engine::SceneObject* m_UI_Item = nullptr;
    engine::SceneObject* m_UI_Text_Alram = nullptr;
    engine::SceneObject* m_UI_Booster = nullptr;
    bool m_UI_Booster_Vibile = true;
    bool m_bThrottle_Latch = false;  // the player's choice: a tap holds the throttle on
    bool m_bScreen_Flashes = true;   // off: no red crash flash, no white super-rush flash
    bool m_bCamera_Shake = true;     // off: a crash does not shake the camera
    ui::Text* m_TXT_Fuel = nullptr;
    engine::SceneObject* m_UI_Fuel = nullptr;
    engine::SceneObject* m_Panel_M_1 = nullptr;
    engine::SceneObject* m_Panel_M_2 = nullptr;
    engine::SceneObject* m_Panel_M_3 = nullptr;
    engine::SceneObject* m_Panel_M_4 = nullptr;
    engine::SceneObject* m_Panel_A_1 = nullptr;
    engine::SceneObject* m_Panel_A_2 = nullptr;
    engine::SceneObject* m_Panel_A_3 = nullptr;
    engine::SceneObject* m_Panel_A_4 = nullptr;
    engine::SceneObject* m_UI_Pause = nullptr;
    engine::SceneObject* m_UI_Result = nullptr;
    engine::SceneObject* m_UI_Rank = nullptr;
    engine::SceneObject* m_UI_Resume = nullptr;
    engine::SceneObject* m_UI_Sector = nullptr;
    engine::SceneObject* m_Load = nullptr;
    Load_MGR* m_Load_MGR = nullptr;
    Camera_Ctr* m_Camera_Ctr = nullptr;
    engine::SceneObject* m_Car = nullptr;
    Car_Ctr* m_Car_Ctr = nullptr;
    engine::SceneObject* Text_Alarm = nullptr;
    engine::SceneObject* Text_Start = nullptr;
    anim::Animation* Ani = nullptr;
    ui::Text* m_Text_Setting_Accel = nullptr;
    ui::Text* m_Text_Setting_Tilt = nullptr;
    ui::Image* m_Text_Setting_Tilt_IMG_1 = nullptr;
    ui::Image* m_Text_Setting_Tilt_IMG_2 = nullptr;
    engine::Transform* m_Btn_Handle = nullptr;
    engine::Transform* m_Btn_Handle_Sub = nullptr;
    ui::Image* m_IMG_Screen_Effect_White = nullptr;
    ui::Image* m_IMG_Screen_Effect_Red = nullptr;
    Fuel_Alarm* m_Ctr_Fuel_Alarm = nullptr;
    ui::Text* m_Text_Sector_Info = nullptr;
    engine::SceneObject* m_Text_Tuto_Item = nullptr;

    // --- race values ---------------------------------------------------------------------
    bool m_bLife = true;       // the race-end check has not fired yet
    bool m_bAccel_On = false;  // written by the player car
    int m_Star_Total = 0;
    int m_Star_Count = 3;      // stars the current sector would earn now
    int m_Star_Old_Count = 3;  // stars earned at the gate just passed
    float m_fStar_Timer = 0.0f;
    ui::Text* m_Txt_Star_Timer = nullptr;
    std::array<engine::SceneObject*, 3> m_IMG_Star_Mark{};
    float m_fResume_Delay_Max = 3.0f;
    float m_fResume_Delay = 0.0f;
    int m_Resume_Delay = 0;
    int m_Resume_SoundSync = 0;
    ui::Text* m_Resume_Text = nullptr;
    engine::Transform* m_TR_Combo = nullptr;
    int m_Combo_Bonus_Base = 100;
    int m_Combo_Bonus_Increase = 10;
    int m_Combo_Count = 0;
    engine::Vec3 m_Vec3_Combo_Pos{0.0f};
    int m_Total_Reward = 0;
    int m_Score_Item = 0;
    int m_Score_TakeOver = 0;
    int m_Score_Sector = 0;
    int m_Sector_Index = 1;
    ui::Image* m_IMG_Fuel = nullptr;
    ui::Image* m_IMG_Fuel_Red = nullptr;
    ui::Text* m_TXT_Score_Best = nullptr;
    ui::Text* m_TXT_Score = nullptr;
    bool m_bFuel_Alarm_CHK = false;
    float m_fFuel_Curr = 0.0f;
    float m_fFuel_Max = 10.0f;
    float m_fMini_Map_Start = -165.0f;
    float m_fMini_Map_Finish = 143.0f;
    float m_fMini_Map_Length = 0.0f;
    engine::Transform* m_TF_Mini_Car = nullptr;
    engine::Vec3 m_Mini_Car_Pos{0.0f};
    float m_fSector_Distance_Curr = 0.0f;
    float m_fSector_Length = 0.0f;
    float m_fSector_Distance_Finsh = 0.0f;
    float m_fTime_Goal_Distance = 0.0f;
    engine::SceneObject* m_GO_Time_Goal = nullptr;
    bool m_bBest_Score = false;
    bool m_bRank_Sent = false;  // this race's best score was uploaded
    float m_fItem_Ability_SUPER_RUSH_Time = 0.0f;
    float m_fFuel_Red_Delay = 0.0f;
    float m_fFuel_Red_Curr = 0.0f;

    // --- race flow (called by the camera, the countdown and the player car) ----------------
    void Race_Ready();
    void Race_Start();
    void Fuel_Get(int Fuel);
    int Fuel_Item_Charge();
    float Fuel_Curr_Get() const { return m_fFuel_Curr; }
    bool Car_Hit(float fDamage);
    bool Car_Time_Goal();
    void On_Super_Rush(float fTime);
    void TakeOver_Combo(int Chk);
    void Add_Score_TakeOver(int Score);
    void Add_Score_Item(int Score);
    void Add_Score_Sector(int Score);
    void Set_Score();
    void Text_Alram(TEXT_ALARM_TYPE Type, float fValue);
    void Screen_Effect_Hit_Finish();
    void Screen_Effect_Dash_Start();
    void Screen_Effect_Dash_Finish();
    void Set_Handle(float fValue);
    void Tuto_Item_Get_Finish();
    virtual void Race_Result();
    int Sector_Index() const { return m_Sector_Index; }
    float Sector_Distance_Curr() const { return m_fSector_Distance_Curr; }
    void Accel_On(bool bOn) { m_bAccel_On = bOn; }

    // --- controls ----------------------------------------------------------------------------
    void Change_Control();
    // The player's left-handed layout and latching throttle (Play_Options), once at the start.
    void Apply_Play_Options();
    void Use_Colour_Safe_Gauge();
    void UI_Booster_SetVisible(bool bVisible);
    void Btn_UI_Handle(bool bPress);
    void Btn_UI_Left(bool bPress);
    void Btn_UI_Right(bool bPress);
    void Btn_UI_Accel(bool bPress);
    void Btn_UI_Brake(bool bPress);
    void Btn_UI_Booster(bool bPress);
    void Btn_UI_Camera();

    // --- pause --------------------------------------------------------------------------------
    void Btn_PP_Pause();
    virtual void PP_Pause_Continue();
    void PP_Pause_Restart();
    virtual void PP_Pause_Exit();
    void Btn_PP_Setting_Music();
    void Btn_PP_Setting_Sound();
    void Btn_PP_Setting_Accel();
    void Btn_PP_Setting_Tilt();
    void Btn_PP_Setting_Sensitivity();
    void Race_Resume(int Type);
    void Race_Resume_Finish();

    // --- result -------------------------------------------------------------------------------
    virtual void Popup_Result();
    void Btn_Reward_AD();
    void Reward_AD_Result(int Result) override;
    void Display_TxT_Reward();
    void PP_Get_Reward();
    void Btn_Rank();
    // What this mode scores and allows (the battle's HUD sets the battle's).
    const Race_Rules& Rules() const { return m_Rules; }
    // Counts the exit, saves when asked and leaves the race (Leave_Race).
    void Race_Out(bool bSave);
    // The way out of the race: the lobby, or the advert scene when a full-screen advert is due
    // and the rules show one.
    virtual void Leave_Race(bool Interstitial_Due);

    // The distance and item scores of the result (with their bonuses) and the final score.
    int Result_Distance_Score() const { return m_Result_Distance_Score; }
    int Result_Item_Score() const { return m_Result_Item_Score; }
    int Result_Score() const { return m_Result_Score; }

protected:
    void on_created() override;
    void on_start() override;
    void on_frame() override;
    void on_disabled() override;
    void on_destroyed() override;
    void on_focus(bool has_focus) override;

    Race_Rules m_Rules = Race_Rules::Race();

    // Steps a HUD of another mode (the battle) changes.
    // Finds the player's car (through the race camera, which made it).
    virtual void Find_Player_Car();
    // Sets the first sector's length and places its gate.
    virtual void Create_First_Gate();
    // The tank is empty and the car stands: the race ends.
    virtual void Out_Of_Fuel();

    // The object at this path below the canvas (or below parent); a miss is logged.
    engine::SceneObject* Find(std::string_view path) const;
    engine::SceneObject* Find_Under(engine::SceneObject* parent, std::string_view path) const;
    engine::SceneObject* Result_Panel() const { return m_Result_Panel; }

private:
    // Scene start (ui_main_flow.cpp).
    // The first child of parent; a miss is logged.
    engine::SceneObject* First_Child(engine::SceneObject* parent, std::string_view what) const;
    void Find_Scene_Objects();
    void Find_HUD_Children();
    void Bind_Buttons();
    void Bind_Key(ui::Button* Button, engine::Key Key);
    void Bind_Panel_Buttons(engine::SceneObject* Panel);
    void Reset_Race_Log();
    // Shows the icons of the selected pre-race items and takes their effects; bConsume also
    // uses one of each up (not when the race is restarted from the pause popup).
    void Use_Pre_Race_Items(bool bConsume);
    void Subscribe_Reward(bool bOn);
    void Racing_Frame(float dt);
    void Back_Key();

    // Fuel, gates, stars (ui_main_fuel.cpp).
    void Fuel_Frame(float dt);
    void Fuel_Red_Frame(float dt);
    void Refresh_Fuel();
    void Star_Timer_Frame(float dt);
    void Show_Star_Marks(int Count);
    void Sector_Frame();
    engine::Routine Time_Goal_Move();
    engine::Routine Sector_Star();
    float Car_Distance() const;

    // Score, combo, alarms (ui_main_score.cpp).
    void CHK_Super_Rush();
    void Stop_Combo_Label();
    // The combo label's routines: "Combo_Out" and "Combo_Increase" run Combo_Bounce.
    engine::Routine Combo_Bounce();
    engine::Routine Combo_In();
    // Moves the combo label along x, one unclamped step per frame, until it reaches Target.
    engine::Routine Combo_Move(float Target, float Direction);
    // A text alarm shown through the player car, which forwards it back here.
    void Alarm_Through_Car(TEXT_ALARM_TYPE Type, float fValue);
    engine::Routine Text_Alram_Ani();
    // Moves TF along x toward Target at Speed units per second, stopping on it.
    engine::Routine Slide_X(engine::Transform& TF, float Target, float Speed);

    // Effects and tutorial (ui_main_controls.cpp).
    // Fades a shown flash out by its alpha and hides it.
    engine::Routine Screen_Fade(ui::Image& Image);
    engine::Routine Tuto_Nitro();
    engine::Routine Tuto_Item_Get();
    void Tuto_Steer_Pressed();
    void Tuto_Booster_Pressed();
    // At "GO": goes on with the first race step still open after the steering step.
    void Resume_Tutorial();
    bool Race_Started() const;
    // Tells the run tape that a control handler was called (every input reaches the car here).
    void Note_Input(Run_Channel Channel, int Value = 1);
    bool Super_Rush_Running() const;

    // Pause (ui_main_pause.cpp).
    void Resume_Frame(float real_dt);
    void Refresh_Settings();
    void Refresh_Music();
    void Refresh_Sound();
    void Refresh_Accel();
    void Refresh_Tilt();
    void Refresh_Sensitivity();

    // Result (ui_main_result.cpp).
    void Final_Score();
    bool Rank_Upload_Allowed(int Score) const;
    void Count_Missions();
    engine::Routine Result_Sequence();
    void Fill_Result_Rows();
    void Set_Reward_Pressable(bool bPressable);
    Race_Services& Services() const;

    // Result popup parts.
    engine::SceneObject* m_Result_Panel = nullptr;  // the first child of m_UI_Result
    engine::SceneObject* m_Panel_Center = nullptr;
    Text_Count* m_TC_Total = nullptr;
    Text_Count* m_TC_Gold = nullptr;
    engine::SceneObject* m_Text_Best_Ani = nullptr;
    ui::Text* m_Text_Rank_Info = nullptr;  // the rank popup's explanation ("Text_Info")
    engine::SceneObject* m_Btn_AD = nullptr;
    ui::Button* m_Btn_Reward = nullptr;
    engine::SceneObject* m_Text_Get_Reward = nullptr;
    bool m_bReward_AD_Asked = false;  // a rewarded advert was shown for this result
    Input_Lock::Token m_Advert_Lock;  // held while that advert runs
    int m_Result_Distance_Score = 0;
    int m_Result_Item_Score = 0;
    int m_Result_Score = 0;

    // Text alarm parts.
    engine::SceneObject* m_Alram_Panel = nullptr;
    ui::Text* m_Alram_Title = nullptr;
    ui::Text* m_Alram_Value = nullptr;
    ui::Text* m_Combo_Text = nullptr;
    ui::Text* m_Sector_Number = nullptr;

    int m_Refuel_Amount = 0;  // of the gate just passed, shown by the star sequence
};
