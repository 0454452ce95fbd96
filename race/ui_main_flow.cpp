// UI_Main: scene start, the lookups of the HUD tree, the countdown, the race start and the
// per-frame update.
#include <initializer_list>
#include <typeinfo>
#include <utility>

#include "anim/animation.h"
#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "localisation/tutorial_mgr.h"
#include "race/camera_ctr.h"
#include "race/car_ctr.h"
#include "race/fuel_alarm.h"
#include "race/hud_text.h"
#include "race/load_mgr.h"
#include "race/npc_mgr.h"
#include "race/text_count.h"
#include "race/ui_main.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/pointer_router.h"

namespace {

constexpr int RACE_FRAME_RATE = 60;
constexpr int RACE_MUSIC = 1;
constexpr const char* TIME_GOAL_TEMPLATE = "Prefabs/UI/Time_Goal";

// Takes null, because a lookup that failed leaves its pointer null and callers pass it on
// unchecked.
void Show(engine::SceneObject* Object, bool bShow) {
    if (Object) Object->set_active(bShow);
}

// Binds a button's press and release to one handler taking the pressed state.
void Bind_Hold(ui::Button* Button, std::function<void(bool)> Handler) {
    // A scheme panel without this button arrives here as null, and nothing is bound.
    if (!Button) return;
    // Each listener keeps its own copy of Handler, so both outlive the parameter of this call.
    Button->on_press.add([Handler] { Handler(true); });
    Button->on_release.add([Handler] { Handler(false); });
}

void Bind_Click(engine::SceneObject* Object, std::function<void()> Handler) {
    // An object that is null or carries no Button is skipped silently; the lookup of the object
    // has its own log.
    if (ui::Button* button = Object ? Object->get<ui::Button>() : nullptr) button->on_click.add(std::move(Handler));
}

}  // namespace

// --- lookups ---------------------------------------------------------------------------------

engine::SceneObject* UI_Main::Find_Under(engine::SceneObject* parent, std::string_view path) const {
    // A null parent returns without a log, since the lookup that produced it has already warned.
    // Nested lookups thus give one warning for the broken link, not one for each step below it.
    if (!parent) return nullptr;
    engine::Transform* found = parent->transform().find(path);
    if (!found) engine::log::warn("===>> [HUD] missing: {}/{}", parent->name(), path);
    return found ? &found->object() : nullptr;
}

engine::SceneObject* UI_Main::Find(std::string_view path) const { return Find_Under(&object(), path); }

// Reaches a child by position, not by name, so the scene must keep that child first. The text in
// `what` serves only the log.
engine::SceneObject* UI_Main::First_Child(engine::SceneObject* parent, std::string_view what) const {
    if (!parent) return nullptr;
    engine::Transform* child = parent->transform().child(0);
    if (!child) engine::log::warn("===>> [HUD] missing: {} of {}", what, parent->name());
    return child ? &child->object() : nullptr;
}

// The component of a found object; an object without it is logged (a missing object already was).
template <class T>
static T* Component_Of(engine::SceneObject* Object) {
    if (!Object) return nullptr;
    T* component = Object->get<T>();
    if (!component) engine::log::warn("===>> [HUD] missing: the {} component on {}", typeid(T).name(), Object->name());
    return component;
}

// --- scene start -------------------------------------------------------------------------------

void UI_Main::on_created() { Game_MGR::QUALITY_HIGH = 0; }

// The order matters: Find_HUD_Children fills the pointers that the binding, the best score and the
// mini car position then read, and the tank is sized before Refresh_Fuel draws it.
void UI_Main::on_start() {
    Game_MGR& game = *Game_MGR::Instance;
    // Begin answers false when the pause popup asked for a restart through Ask_Restart. The answer
    // is kept because two steps depend on it: the play count here and the consumption of items
    // further down.
    const bool restart = !runtime().service<Race_Session>().Begin();
    if (!restart) game.Play_Count(Game_MGR::Counter_Add(game.Play_Count(), 1));

    Find_Scene_Objects();
    Reset_Race_Log();
    runtime().application().target_frame_rate = RACE_FRAME_RATE;
    Find_HUD_Children();
    Bind_Buttons();
    Apply_Play_Options();
    Set_Text(m_TXT_Score_Best, "{}", game.Score_Total());

    m_fFuel_Max = game.CA_Fuel_Max();
    // The ability of item 3 is a factor on the tank: with a maximum of 100 and an ability of 1.2
    // the race starts with 120. It applies on a restart too, as it does not depend on whether
    // items are consumed.
    if (game.Get_Item_Select(3) == 1) m_fFuel_Max *= game.Get_Item_Ability(3);
    m_fFuel_Curr = m_fFuel_Max;

    m_fMini_Map_Length = m_fMini_Map_Finish - m_fMini_Map_Start;
    // The resting position of the mini car, read after the HUD lookups have set its transform.
    if (m_TF_Mini_Car) m_Mini_Car_Pos = m_TF_Mini_Car->local_position();

    // A restart still gets the effects of the chosen items, but the stock was already charged by
    // the first start.
    Use_Pre_Race_Items(!restart);
    Create_First_Gate();
    Refresh_Fuel();

    // The first race start turns the mark from 0 to 1 and saves it at once; later starts find it
    // set and skip this.
    if (Tutorial_MGR* tutorial = Tutorial_MGR::Instance; tutorial && tutorial->Tuto_Race() == 0) {
        tutorial->Tuto_Race(1);
        tutorial->Save();
    }

    runtime().service<Race_Session>().Scene_Type = 2;
    Services().Banner_Hide();
    game.Play_Music(RACE_MUSIC);
    // Comes last, when the HUD that Reward_AD_Result works on is ready. It is undone in
    // on_disabled and on_destroyed.
    Subscribe_Reward(true);
}

void UI_Main::Find_Scene_Objects() {
    m_Canvas = &object();
    // Without a Road object both managers stay null and both warnings below appear. The start goes
    // on, and Race_Start checks each pointer before using it.
    if (engine::SceneObject* road = runtime().find("Road")) {
        m_Load = road;
        m_NPC_MGR = road->get<NPC_MGR>();
        m_Load_MGR = road->get<Load_MGR>();
    }
    if (!m_NPC_MGR) engine::log::warn("===>> [HUD] missing: NPC_MGR on Road");
    if (!m_Load_MGR) engine::log::warn("===>> [HUD] missing: Load_MGR on Road");
    m_Camera_Ctr = runtime().find_component<Camera_Ctr>();
    Find_Player_Car();
}

void UI_Main::Find_Player_Car() {
    // The camera decides which car is the player's, so m_Camera_Ctr must be looked up before this
    // runs.
    if (m_Camera_Ctr) m_Car = m_Camera_Ctr->m_GO;
    m_Car_Ctr = Component_Of<Car_Ctr>(m_Car);
    // Also covers the case of no car object at all, about which Component_Of says nothing.
    if (!m_Car_Ctr) engine::log::warn("===>> [HUD] missing: the player car (Camera_Ctr.m_GO with Car_Ctr)");
}

void UI_Main::Reset_Race_Log() {
    Game_MGR& game = *Game_MGR::Instance;
    game.LOG_Item_Fuel_Count(0);
    game.LOG_Item_Nitri_Count(0);
    game.LOG_Item_Turbo_Count(0);
    // Any selection value other than 1 is logged as 0, so a plain sum over the log gives the
    // number of items taken into the race.
    for (int i = 0; i < Game_MGR::ITEM_TOTAL; ++i) game.Set_LOG_Item_Select(i, game.Get_Item_Select(i) == 1 ? 1 : 0);
    // Rank_Upload_Allowed demands a mark of 1 for each sector passed. Marks left from an earlier
    // race would vouch for sectors this one never reached.
    game.m_CHK_Sector.fill(0);
}

// Panels are looked up first and their children after, through the panel pointers. A failed lookup
// leaves null and the rest carries on, so code using these members has to check them.
void UI_Main::Find_HUD_Children() {
    m_UI_Info = Find("UI_Info");
    m_UI_Distance = Find("UI_Distance");
    m_UI_Item = Find("UI_Item");
    m_UI_Text_Alram = Find("UI_Text_Alram");
    m_UI_Booster = Find("Panel_Right_Booster");
    m_UI_Fuel = Find("UI_Fuel");
    m_UI_Pause = Find("UI_Pause");
    m_UI_Result = Find("UI_Result");
    m_UI_Rank = Find("UI_Rank");
    m_UI_Resume = Find("UI_Resume");
    m_UI_Sector = Find("UI_Sector");
    Text_Alarm = Find("Text_Alarm");
    Text_Start = Find("Text_Start");
    // Without the animation Race_Ready still shows the text and just plays nothing.
    Ani = Text_Start ? Text_Start->get<anim::Animation>() : nullptr;
    if (Text_Start && !Ani) engine::log::info("===>> [HUD] Text_Start has no countdown animation");
    m_Text_Tuto_Item = Find("Text_Tuto_Item");
    m_IMG_Screen_Effect_White = Component_Of<ui::Image>(Find("IMG_Screen_Effect_White"));
    m_IMG_Screen_Effect_Red = Component_Of<ui::Image>(Find("IMG_Screen_Effect_Red"));

    // Addresses of the members, so that one loop can fill them and a later one can hide them. The
    // order must match panel_names, as the two arrays are paired by index.
    std::array<engine::SceneObject**, 8> panels{&m_Panel_M_1, &m_Panel_M_2, &m_Panel_M_3, &m_Panel_M_4,
                                                &m_Panel_A_1, &m_Panel_A_2, &m_Panel_A_3, &m_Panel_A_4};
    static constexpr std::array<const char*, 8> panel_names{"Panel_M_1", "Panel_M_2", "Panel_M_3", "Panel_M_4",
                                                            "Panel_A_1", "Panel_A_2", "Panel_A_3", "Panel_A_4"};
    for (std::size_t i = 0; i < panels.size(); ++i) *panels[i] = Find(panel_names[i]);
    // Both fourth panels carry a wheel of the same name, so each is searched under its own panel
    // and kept in its own member.
    if (engine::SceneObject* wheel = Find_Under(m_Panel_M_4, "Btn_Handle")) m_Btn_Handle = &wheel->transform();
    if (engine::SceneObject* wheel = Find_Under(m_Panel_A_4, "Btn_Handle")) m_Btn_Handle_Sub = &wheel->transform();

    m_TXT_Score = Component_Of<ui::Text>(Find_Under(m_UI_Info, "Text_Score"));
    m_TXT_Score_Best = Component_Of<ui::Text>(Find_Under(m_UI_Info, "Text_Best_Score"));
    if (engine::SceneObject* combo = Find_Under(m_UI_Info, "Text_Combo")) {
        m_TR_Combo = &combo->transform();
        // Remembers where the scene placed the combo text, before anything in the race moves it.
        m_Vec3_Combo_Pos = m_TR_Combo->local_position();
        m_Combo_Text = Component_Of<ui::Text>(First_Child(combo, "combo text"));
    }

    if (engine::SceneObject* mini_car = First_Child(m_UI_Distance, "mini car")) m_TF_Mini_Car = &mini_car->transform();
    m_Sector_Number = Component_Of<ui::Text>(First_Child(Find_Under(m_UI_Distance, "IMG_Sector"), "sector number"));
    m_Text_Sector_Info = Component_Of<ui::Text>(Find_Under(m_UI_Distance, "Text_Sector_Info"));

    m_Alram_Panel = First_Child(m_UI_Text_Alram, "alarm panel");
    // The title is a Text on the panel object itself, while the value is a Text on the panel's
    // first child.
    m_Alram_Title = Component_Of<ui::Text>(m_Alram_Panel);
    m_Alram_Value = Component_Of<ui::Text>(First_Child(m_Alram_Panel, "alarm value"));

    m_Txt_Star_Timer = Component_Of<ui::Text>(Find_Under(m_UI_Booster, "Text_Timer"));
    m_IMG_Star_Mark = {Find_Under(m_UI_Booster, "IMG_Star_1"), Find_Under(m_UI_Booster, "IMG_Star_2"),
                       Find_Under(m_UI_Booster, "IMG_Star_3")};

    m_IMG_Fuel = Component_Of<ui::Image>(Find_Under(m_UI_Fuel, "IMG_Gage"));
    m_IMG_Fuel_Red = Component_Of<ui::Image>(Find_Under(m_UI_Fuel, "IMG_Gage_Red"));
    m_TXT_Fuel = Component_Of<ui::Text>(Find_Under(m_UI_Fuel, "Text_Fuel"));
    m_Ctr_Fuel_Alarm = Component_Of<Fuel_Alarm>(m_UI_Fuel);

    m_Text_Setting_Accel = Component_Of<ui::Text>(Find_Under(m_UI_Pause, "Btn_Accel/Text_Setting_Accel"));
    m_Text_Setting_Tilt = Component_Of<ui::Text>(Find_Under(m_UI_Pause, "Btn_Tilt/Text_Setting_Tilt"));
    m_Text_Setting_Tilt_IMG_1 = Component_Of<ui::Image>(Find_Under(m_UI_Pause, "Btn_Tilt/IMG_Setting_Tilt_1"));
    m_Text_Setting_Tilt_IMG_2 = Component_Of<ui::Image>(Find_Under(m_UI_Pause, "Btn_Tilt/IMG_Setting_Tilt_2"));
    if (engine::SceneObject* resume = m_UI_Resume) {
        // Index 2 is the third child; inserting a child before it in the scene would make the
        // resume countdown write to another object.
        engine::Transform* third = resume->transform().child(2);
        if (!third) engine::log::warn("===>> [HUD] missing: resume text (third child) of UI_Resume");
        m_Resume_Text = third ? third->object().get<ui::Text>() : nullptr;
    }

    m_Result_Panel = First_Child(m_UI_Result, "result panel");
    m_Panel_Center = Find_Under(m_Result_Panel, "Panel_Center");
    // Two objects are named Text_Reward_Count: this one directly under the result panel shows the
    // total, the one under Panel_Center's row shows the gold.
    m_TC_Total =
        Component_Of<Text_Count>(First_Child(Find_Under(m_Result_Panel, "Text_Reward_Count"), "total counter"));
    if (m_Panel_Center) {
        // Rows count from 0, so this is the sixth. Rows 0 to 4 are the score and star lines that
        // Fill_Result_Rows writes.
        engine::Transform* reward_row = m_Panel_Center->transform().child(5);
        if (!reward_row) engine::log::warn("===>> [HUD] missing: row 5 of Panel_Center");
        engine::SceneObject* reward = reward_row ? Find_Under(&reward_row->object(), "Text_Reward_Count") : nullptr;
        m_TC_Gold = Component_Of<Text_Count>(First_Child(reward, "gold counter"));
    }
    m_Text_Best_Ani = Find_Under(m_Result_Panel, "Text_Best_Ani");
    m_Text_Rank_Info = Component_Of<ui::Text>(Find_Under(First_Child(m_UI_Rank, "rank panel"), "Text_Info"));
    m_Btn_AD = Find_Under(m_Result_Panel, "Btn_AD");
    m_Btn_Reward = Component_Of<ui::Button>(Find_Under(m_Result_Panel, "Btn_Reward"));
    m_Text_Get_Reward = Find_Under(m_Result_Panel, "Text_Get_Reward");

    // The race starts with the racing HUD and every popup hidden, whatever the scene left shown.
    for (engine::SceneObject* hidden :
         {m_UI_Info, m_UI_Distance, m_UI_Item, m_UI_Booster, m_UI_Fuel, m_UI_Pause, m_UI_Result, m_UI_Rank, m_UI_Resume,
          m_Alram_Panel, Text_Start, m_Text_Tuto_Item, m_Text_Best_Ani, m_Btn_AD, m_Text_Get_Reward})
        Show(hidden, false);
    for (engine::SceneObject** panel : panels) Show(*panel, false);
    // These three are held as Image components, so the object behind each is hidden separately
    // from the list above.
    if (m_IMG_Fuel_Red) Show(&m_IMG_Fuel_Red->object(), false);
    if (m_IMG_Screen_Effect_White) Show(&m_IMG_Screen_Effect_White->object(), false);
    if (m_IMG_Screen_Effect_Red) Show(&m_IMG_Screen_Effect_Red->object(), false);
    // Only the star slots are hidden; UI_Sector itself keeps the state the scene gave it.
    if (engine::SceneObject* slots = First_Child(m_UI_Sector, "star slots"))
        for (engine::Transform* slot : slots->transform().children()) Show(&slot->object(), false);
    // Needs the two reward buttons found above. They stay locked until Result_Sequence reaches the
    // payment.
    Set_Reward_Pressable(false);
}

void UI_Main::Bind_Buttons() {
    // The panels of every scheme are bound here once, hidden ones too, so the settings handlers
    // can call Change_Control without binding anything again.
    for (engine::SceneObject* panel :
         {m_Panel_M_1, m_Panel_M_2, m_Panel_M_3, m_Panel_M_4, m_Panel_A_1, m_Panel_A_2, m_Panel_A_3, m_Panel_A_4})
        Bind_Panel_Buttons(panel);
    ui::Button* booster = Component_Of<ui::Button>(Find_Under(m_UI_Booster, "Btn_Booster"));
    Bind_Hold(booster, [this](bool b) { Btn_UI_Booster(b); });
    Bind_Key(booster, engine::Key::Space);
    // The pause and camera buttons are found from the HUD root, outside the panels hidden at
    // start; Popup_Result looks them up by the same names to hide them.
    Bind_Click(Find("Btn_Pause"), [this] { Btn_PP_Pause(); });
    Bind_Click(Find("Btn_Camera"), [this] { Btn_UI_Camera(); });

    Bind_Click(Find_Under(m_UI_Pause, "Btn_Continue"), [this] { PP_Pause_Continue(); });
    Bind_Click(Find_Under(m_UI_Pause, "Btn_Restart"), [this] { PP_Pause_Restart(); });
    Bind_Click(Find_Under(m_UI_Pause, "Btn_Exit"), [this] { PP_Pause_Exit(); });
    Bind_Click(Find_Under(m_UI_Pause, "Btn_Music"), [this] { Btn_PP_Setting_Music(); });
    Bind_Click(Find_Under(m_UI_Pause, "Btn_Sound"), [this] { Btn_PP_Setting_Sound(); });
    Bind_Click(Find_Under(m_UI_Pause, "Btn_Accel"), [this] { Btn_PP_Setting_Accel(); });
    Bind_Click(Find_Under(m_UI_Pause, "Btn_Tilt"), [this] { Btn_PP_Setting_Tilt(); });
    Bind_Click(Find_Under(m_UI_Pause, "Btn_Sensitivity"), [this] { Btn_PP_Setting_Sensitivity(); });

    Bind_Click(m_Btn_AD, [this] { Btn_Reward_AD(); });
    if (m_Btn_Reward) m_Btn_Reward->on_click.add([this] { PP_Get_Reward(); });
    Bind_Click(Find_Under(First_Child(m_UI_Rank, "rank panel"), "Btn_Rank"), [this] { Btn_Rank(); });
}

void UI_Main::Bind_Panel_Buttons(engine::SceneObject* Panel) {
    if (!Panel) return;
    // Each panel holds the buttons of its scheme only, so a missing one is no fault.
    auto button = [Panel](const char* name) -> ui::Button* {
        engine::Transform* found = Panel->transform().find(name);
        return found ? found->object().get<ui::Button>() : nullptr;
    };
    Bind_Hold(button("Btn_Left"), [this](bool b) { Btn_UI_Left(b); });
    Bind_Hold(button("Btn_Right"), [this](bool b) { Btn_UI_Right(b); });
    Bind_Hold(button("Btn_Accel"), [this](bool b) { Btn_UI_Accel(b); });
    Bind_Hold(button("Btn_Brake"), [this](bool b) { Btn_UI_Brake(b); });
    // The wheel reports press and release like the other buttons but gets no key below.
    Bind_Hold(button("Btn_Handle"), [this](bool b) { Btn_UI_Handle(b); });
    // Keys press the same buttons (the arrows, the gamepad's stick, triggers and south button
    // arrive as these keys), so they do what the shown panel's buttons do and nothing else.
    Bind_Key(button("Btn_Left"), engine::Key::A);
    Bind_Key(button("Btn_Right"), engine::Key::D);
    Bind_Key(button("Btn_Accel"), engine::Key::W);
    Bind_Key(button("Btn_Brake"), engine::Key::S);
}

void UI_Main::Bind_Key(ui::Button* Button, engine::Key Key) {
    if (!Button) return;
    // `this` is passed as the owner of the binding, which lets on_destroyed drop all of this
    // screen's keys in one call. Without a router the buttons still work by touch.
    if (ui::PointerRouter* router = runtime().find_service<ui::PointerRouter>()) router->bind_key(*Button, Key, this);
}

void UI_Main::Use_Pre_Race_Items(bool bConsume) {
    Game_MGR& game = *Game_MGR::Instance;
    // All icons go dark first, then the loop lights those chosen. The children must stand in item
    // order, because the item number is used as the child index.
    if (m_UI_Item)
        for (engine::Transform* icon : m_UI_Item->transform().children()) icon->object().set_active(false);
    bool used = false;
    for (int i = 0; i < Game_MGR::ITEM_TOTAL; ++i) {
        if (game.Get_Item_Select(i) != 1) continue;
        used = true;
        if (m_UI_Item)
            if (engine::Transform* icon = m_UI_Item->transform().child(i)) icon->object().set_active(true);
        // Takes one of each chosen item from the stock. On a restart this is skipped, so repeating
        // the race costs nothing more.
        if (bConsume) game.Set_Item(i, game.Get_Item(i) - 1);
        // For item 0 the ability is kept as a time for the later CHK_Super_Rush step.
        if (i == 0) m_fItem_Ability_SUPER_RUSH_Time = game.Get_Item_Ability(0);
    }
    // With nothing chosen the item bar stays hidden and there is no change to save.
    if (!used) return;
    Show(m_UI_Item, true);
    if (bConsume) game.Save();
}

void UI_Main::Create_First_Gate() {
    const Game_MGR& game = *Game_MGR::Instance;
    // Goal distance, sector length, sector finish and current sector distance all begin with one
    // value: at a station distance of 500 the gate stands at z = 500 and each of them is 500.
    m_fTime_Goal_Distance = m_fSector_Length = static_cast<float>(game.Fuel_Station_Distance());
    m_GO_Time_Goal = runtime().instantiate(TIME_GOAL_TEMPLATE, engine::Vec3(0.0f, 0.0f, m_fTime_Goal_Distance));
    // The distances are kept even when no gate could be created, so the sector figures stay
    // defined.
    if (!m_GO_Time_Goal) engine::log::warn("===>> [HUD] missing: template {}", TIME_GOAL_TEMPLATE);
    m_fSector_Distance_Finsh = m_fSector_Distance_Curr = m_fTime_Goal_Distance;
}

void UI_Main::Subscribe_Reward(bool bOn) {
    Race_Services& services = Services();
    if (bOn)
        services.Subscribe(REWARD_AD_TYPE::SHOP_JEWEL, *this);
    else
        services.Unsubscribe(REWARD_AD_TYPE::SHOP_JEWEL, *this);
}

void UI_Main::on_disabled() { Subscribe_Reward(false); }

void UI_Main::on_destroyed() {
    // Repeats the step of on_disabled, so the subscription ends whichever of the two callbacks
    // arrives.
    Subscribe_Reward(false);
    // The buttons go with the scene; hidden ones get no destroy callback to unbind themselves.
    if (ui::PointerRouter* router = runtime().find_service<ui::PointerRouter>()) router->unbind_keys(this);
}

Race_Services& UI_Main::Services() const { return runtime().service<Race_Services>(); }

// --- countdown and start -----------------------------------------------------------------------

void UI_Main::Race_Ready() {
    // Only starts the countdown display. The phase is left alone; Race_Start is what sets RACING.
    Show(Text_Start, true);
    if (Ani) Ani->play();
}

void UI_Main::Race_Start() {
    // From now on on_frame runs Racing_Frame, and Btn_PP_Pause accepts a pause.
    Game_MGR::Instance->m_State = RACE_PHASE::RACING;
    for (engine::SceneObject* shown : {m_UI_Info, m_UI_Fuel, m_UI_Distance}) Show(shown, true);
    if (m_Txt_Star_Timer) Show(&m_Txt_Star_Timer->object(), true);
    for (engine::SceneObject* star : m_IMG_Star_Mark) Show(star, true);
    if (m_TXT_Fuel) Show(&m_TXT_Fuel->object(), true);
    if (m_Text_Sector_Info) Show(&m_Text_Sector_Info->object(), true);

    if (m_NPC_MGR) m_NPC_MGR->Race_Start();
    if (m_Car_Ctr) m_Car_Ctr->Race_Start();

    // Brings up the controls for the saved scheme; the panels were all hidden at scene start.
    Change_Control();
    Show(m_UI_Booster, true);
    Resume_Tutorial();
    // The pre-race rush item is checked after a delay, not in the same moment as the start.
    invoke("CHK_Super_Rush", SUPER_RUSH_ITEM_DELAY, [this] { CHK_Super_Rush(); });
}

// --- every frame -----------------------------------------------------------------------------------

void UI_Main::on_frame() {
    // A held lock stops the whole frame: the back key, the race figures and the resume countdown.
    // Btn_Reward_AD holds it while an advert is on.
    if (!runtime().service<Input_Lock>().Open()) return;
    Back_Key();
    switch (Game_MGR::Instance->m_State) {
        case RACE_PHASE::RACING:
            Racing_Frame(runtime().time().frame_delta);
            break;
        case RACE_PHASE::PAUSED:
            // The pause sets the time scale to 0, so the countdown has to use the real delta; a
            // scaled one would not advance it.
            Resume_Frame(runtime().time().real_delta);
            break;
        default:
            break;
    }
}

void UI_Main::on_focus(bool has_focus) {
    // The popup opens when focus comes back, not when it is lost. Outside a race Btn_PP_Pause
    // turns the call down.
    if (has_focus) Btn_PP_Pause();
}

void UI_Main::Back_Key() {
    if (!runtime().input().pressed(engine::Key::Escape)) return;
    // Escape closes an open popup and otherwise pauses a running race. During the resume countdown
    // the popup is hidden and the phase is still PAUSED, so neither branch applies and the key
    // does nothing.
    if (m_UI_Pause && m_UI_Pause->active_self())
        PP_Pause_Continue();
    else if (Game_MGR::Instance->m_State == RACE_PHASE::RACING)
        Btn_PP_Pause();
}

void UI_Main::Racing_Frame(float dt) {
    Fuel_Frame(dt);
    Fuel_Red_Frame(dt);
    // Drawn after both fuel steps, so the gauge shows this frame's fuel and not the last one's.
    Refresh_Fuel();
    Set_Score();
    Star_Timer_Frame(dt);
    Sector_Frame();
}
