/*
 * Draws the settings popup from the values held by Game_MGR and passes each press to
 * Setting_Rules. A switch handler changes the value there, then calls the matching refresh, which
 * reads it back, so the labels keep no copy of their own. Enabling the panel refreshes everything
 * at once. The customer-service button starts a routine whose answer arrives later through
 * callbacks and fills a result popup of two pages, tracked by m_CS_Result_Type. The back button
 * closes the innermost open popup first.
 */
#include "lobby/panel_setting.h"

#include <array>

#include "core/game_mgr.h"
#include "core/text_rows.h"
#include "engine/runtime.h"
#include "lobby/lobby_sound.h"
#include "lobby/lobby_ui.h"
#include "lobby/panel_language.h"
#include "lobby/reward_panel_parts.h"
#include "lobby/script_main.h"
#include "race/hud_text.h"
#include "rewards/customer_service.h"
#include "rewards/setting_rules.h"
#include "services/scene_terms.h"
#include "ui/image.h"
#include "ui/rect.h"
#include "ui/slider.h"
#include "ui/text.h"

using lobby_ui::Show;

namespace {

// How the control-scheme button looks for one scheme: the first icon, its horizontal position, and
// whether a second icon stands beside it.
struct Tilt_Look {
    const char* icon;
    float x;
    bool second_icon;
};
// Indexed by Game_UI_Tilt, so the rows must keep the order of the scheme numbers and of the text
// rows from Control_Pad_1 on. Only the scheme with two icons moves the first one further left, to
// -128.
constexpr std::array<Tilt_Look, 4> Tilt_Looks{{{"Sprite/UI/icon_control_pad1", -103.0f, false},
                                               {"Sprite/UI/icon_control_pad2", -128.0f, true},
                                               {"Sprite/UI/icon_control", -103.0f, false},
                                               {"Sprite/UI/icon_control_handle", -103.0f, false}}};
// Indexed by Game_UI_Camera: 0 is back, 1 top, 2 front.
constexpr std::array<Text_Row, 3> Camera_Names{text_row::Camera_Back, text_row::Camera_Top, text_row::Camera_Front};

// "Camera: Behind": a setting's name and its current value.
std::string Setting_Line(Text_Row Name, Text_Row Value) {
    return reward_panels::Text(Name) + ": " + reward_panels::Text(Value);
}

template <class T>
T* Part(engine::SceneObject& root, std::string_view path) {
    return lobby_ui::Component_Of<T>(lobby_ui::Find_Under(&root, path, Panel_Setting::TAG), Panel_Setting::TAG);
}

}  // namespace

void Panel_Setting::on_created() {
    engine::SceneObject& root = object();
    // The outer lambda may capture by reference as it is used only inside this function. The inner
    // one is kept by the button, so it captures this and the handler by value.
    auto bind = [&](std::string_view path, void (Panel_Setting::*handler)()) {
        lobby_ui::Bind_Click(lobby_ui::Find_Under(&root, path, TAG), [this, handler] { (this->*handler)(); });
    };
    bind("Panel_Switches/Btn_Music", &Panel_Setting::Btn_PP_Setting_Music);
    bind("Panel_Switches/Btn_Sound", &Panel_Setting::Btn_PP_Setting_Sound);
    bind("Panel_Switches/Btn_Camera", &Panel_Setting::Btn_PP_Setting_Camera);
    bind("Panel_Switches/Btn_Accel", &Panel_Setting::Btn_PP_Setting_Accel);
    bind("Panel_Switches/Btn_Tilt", &Panel_Setting::Btn_PP_Setting_Tilt);
    bind("Panel_Switches/Btn_Sensitivity", &Panel_Setting::Btn_PP_Setting_Sensitivity);
    bind("Panel_Switches/Btn_Quality", &Panel_Setting::Btn_PP_Quality);
    bind("Btn_GDPR", &Panel_Setting::Btn_PP_Setting_GDPR);
    bind("Btn_CS", &Panel_Setting::Btn_PP_CS);
    // The result popup is itself the button, so a tap on it turns the page or closes it.
    bind("PP_CS_Result", &Panel_Setting::Btn_PP_CS_Result);

    m_IMG_Music = Part<ui::Image>(root, "Panel_Switches/Btn_Music/IMG_Icon");
    m_IMG_Sound = Part<ui::Image>(root, "Panel_Switches/Btn_Sound/IMG_Icon");
    m_Slider_Music = Part<ui::Slider>(root, "Panel_Switches/Slider_Music");
    m_Slider_Effects = Part<ui::Slider>(root, "Panel_Switches/Slider_Effects");
    m_Text_Setting_Camera = Part<ui::Text>(root, "Panel_Switches/Btn_Camera/Text");
    m_Text_Setting_Accel = Part<ui::Text>(root, "Panel_Switches/Btn_Accel/Text");
    m_Text_Setting_Tilt = Part<ui::Text>(root, "Panel_Switches/Btn_Tilt/Text");
    m_Text_Setting_Tilt_IMG_1 = Part<ui::Image>(root, "Panel_Switches/Btn_Tilt/IMG_Icon_1");
    m_Text_Setting_Tilt_IMG_2 = lobby_ui::Find_Under(&root, "Panel_Switches/Btn_Tilt/IMG_Icon_2", TAG);
    m_IMG_Sensitivity = Part<ui::Image>(root, "Panel_Switches/Btn_Sensitivity/IMG_Gage");
    m_Text_Sensitivity = Part<ui::Text>(root, "Panel_Switches/Btn_Sensitivity/Text");
    m_Text_Quality = Part<ui::Text>(root, "Panel_Switches/Btn_Quality/Text");
    m_Btn_GDPR = lobby_ui::Find_Under(&root, "Btn_GDPR", TAG);
    m_Text_CS_ID = Part<ui::Text>(root, "Text_CS_ID");
    m_PP_CS_Result = lobby_ui::Find_Under(&root, "PP_CS_Result", TAG);
    m_Text_CS_Result = Part<ui::Text>(root, "PP_CS_Result/IMG_Panel/Text");

    // Dragging a slider applies the volume straight away. Refresh sets the same sliders with
    // Notify::No, so showing a stored volume does not come back through these handlers.
    if (m_Slider_Music)
        m_Slider_Music->on_value_changed.add([](float level) {
            if (Game_MGR::Instance) Setting_Rules::Set_Music_Volume(*Game_MGR::Instance, level);
        });
    if (m_Slider_Effects)
        m_Slider_Effects->on_value_changed.add([](float level) {
            if (Game_MGR::Instance) Setting_Rules::Set_Effects_Volume(*Game_MGR::Instance, level);
        });
}

void Panel_Setting::on_enabled() { Refresh(); }

// Rereads every value, since any of them may have changed while the panel was hidden. m_CS_ID must
// be loaded before CS_ID_Refresh, which prints the member and not the stored setting.
void Panel_Setting::Refresh() {
    m_CS_ID = runtime().settings().get_string(Customer_Service::CS_ID_SETTING);
    CS_ID_Refresh();
    Sound_Refresh();
    Music_Refresh();
    Camera_Refresh();
    Accel_Refresh();
    Tilt_Refresh();
    Sensitivity_Refresh();
    Quality_Refresh();
    const Game_MGR& game = *Game_MGR::Instance;
    if (m_Slider_Music) m_Slider_Music->set_value(game.Music_Volume(), ui::Notify::No);
    if (m_Slider_Effects) m_Slider_Effects->set_value(game.Effects_Volume(), ui::Notify::No);
}

void Panel_Setting::CS_ID_Refresh() {
    // A player with no id yet sees "-" in its place.
    if (m_Text_CS_ID)
        m_Text_CS_ID->text = reward_panels::Text(text_row::CS_Your_ID) + ": " + (m_CS_ID.empty() ? "-" : m_CS_ID);
}

void Panel_Setting::Music_Refresh() {
    // Images 0 and 1 are the two states of the music switch; Sound_Refresh uses 2 and 3 in the
    // same way.
    if (m_IMG_Music) m_IMG_Music->sprite = Game_MGR::Instance->Get_IMG(Game_MGR::Instance->Game_UI_Music() ? 0 : 1);
}

void Panel_Setting::Sound_Refresh() {
    if (m_IMG_Sound) m_IMG_Sound->sprite = Game_MGR::Instance->Get_IMG(Game_MGR::Instance->Game_UI_Sound() ? 2 : 3);
}

void Panel_Setting::Camera_Refresh() {
    const int camera = Game_MGR::Instance->Game_UI_Camera();
    // A value outside the table leaves the former text standing and avoids reading past the array.
    if (m_Text_Setting_Camera && camera >= 0 && camera < static_cast<int>(Camera_Names.size()))
        m_Text_Setting_Camera->text =
            Setting_Line(text_row::Setting_Camera, Camera_Names[static_cast<std::size_t>(camera)]);
}

void Panel_Setting::Accel_Refresh() {
    const int mode = Game_MGR::Instance->Game_UI_Auto();
    // 0 is manual and 1 automatic; for anything else the text stays as it was.
    if (!m_Text_Setting_Accel || (mode != 0 && mode != 1)) return;
    m_Text_Setting_Accel->text = reward_panels::Text(mode == 0 ? text_row::Accel_Manual : text_row::Accel_Auto);
}

void Panel_Setting::Tilt_Refresh() {
    // Hidden before the range check, so an unknown scheme does not keep the second icon of the one
    // before it.
    Show(m_Text_Setting_Tilt_IMG_2, false);
    const int tilt = Game_MGR::Instance->Game_UI_Tilt();
    if (tilt < 0 || tilt >= static_cast<int>(Tilt_Looks.size())) return;
    const Tilt_Look& look = Tilt_Looks[static_cast<std::size_t>(tilt)];
    // The scheme names are consecutive text rows: scheme 2 reads Control_Pad_1 + 2.
    if (m_Text_Setting_Tilt) m_Text_Setting_Tilt->text = reward_panels::Text(text_row::Control_Pad_1 + tilt);
    Show(m_Text_Setting_Tilt_IMG_2, look.second_icon);
    if (m_Text_Setting_Tilt_IMG_1) {
        m_Text_Setting_Tilt_IMG_1->sprite = runtime().resources().load<engine::Sprite>(look.icon);
        if (auto* rect = m_Text_Setting_Tilt_IMG_1->object().get<ui::Rect>())
            rect->set_anchored_position(engine::Vec2(look.x, 0.0f));
    }
}

void Panel_Setting::Sensitivity_Refresh() {
    const int level = Game_MGR::Instance->Game_UI_Sensitivity();
    const float fill = Setting_Rules::Sensitivity_Fill(level);
    // A negative fill means there is nothing to draw for this level, so both the gauge and its
    // text keep their last state.
    if (fill < 0.0f) return;
    if (m_IMG_Sensitivity) m_IMG_Sensitivity->set_fill_amount(fill);
    if (m_Text_Sensitivity)
        m_Text_Sensitivity->text = reward_panels::Text(text_row::Sensitivity) + " " + std::to_string(level);
}

// Only 0 reads as low; every other value shows as high.
void Panel_Setting::Quality_Refresh() {
    if (m_Text_Quality)
        m_Text_Quality->text =
            Setting_Line(text_row::Setting_Quality,
                         Game_MGR::Instance->Quality() == 0 ? text_row::Quality_Low : text_row::Quality_High);
}

// The pattern of the switches: play the press, let Setting_Rules change the value, then redraw
// from Game_MGR. Redrawing before the change would show the old state.
void Panel_Setting::Btn_PP_Setting_Music() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    Setting_Rules::Toggle_Music(*Game_MGR::Instance);
    Music_Refresh();
}

void Panel_Setting::Btn_PP_Setting_Sound() {
    // The mixer changes first, so turning the sound off silences this very press.
    Setting_Rules::Toggle_Sound(*Game_MGR::Instance);
    Sound_Refresh();
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
}

void Panel_Setting::Btn_PP_Setting_Camera() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    Setting_Rules::Next_Camera(*Game_MGR::Instance);
    Camera_Refresh();
}

void Panel_Setting::Btn_PP_Setting_Accel() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    Setting_Rules::Toggle_Accel(*Game_MGR::Instance);
    Accel_Refresh();
}

void Panel_Setting::Btn_PP_Setting_Tilt() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    Setting_Rules::Next_Tilt(*Game_MGR::Instance);
    Tilt_Refresh();
}

void Panel_Setting::Btn_PP_Setting_Sensitivity() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    Setting_Rules::Next_Sensitivity(*Game_MGR::Instance);
    Sensitivity_Refresh();
}

void Panel_Setting::Btn_PP_Quality() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    Setting_Rules::Toggle_Quality(*Game_MGR::Instance);
    Quality_Refresh();
}

void Panel_Setting::Btn_PP_Setting_GDPR() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    // The stored answer stays until the player gives a new one.
    Scene_Terms::s_Ask_Consent = true;
    // The flag above is static, so it outlives this scene; it is set before the load so that the
    // terms scene finds it.
    runtime().load_scene("Scene_Terms");
}

// Starts the exchange and returns at once; one of the two callbacks below later opens the result
// popup.
void Panel_Setting::Btn_PP_CS() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    // One exchange at a time: a second press while it runs is ignored.
    if (routine_running(ROUTINE_CS)) return;
    // The id is read again because the exchange may have stored one. The outcome is passed on as a
    // plain number, so the enum values must match the cases in Btn_PP_CS_Result, and -1 must stay
    // free as the mark for no waiting page.
    auto answered = [this](const Customer_Service::Result& result) {
        m_CS_ID = runtime().settings().get_string(Customer_Service::CS_ID_SETTING);
        CS_ID_Refresh();
        if (result.outcome == Customer_Service::Outcome::Jewels && m_SM) m_SM->Refresh_Jewel();
        Show_CS_Result(static_cast<int>(result.outcome), result.value);
    };
    // The press always answers: a service that is silent says so on the result page.
    auto silent = [this] {
        // This message has no second page, so the type is set to -1 and the next tap closes the
        // popup.
        Show(m_PP_CS_Result, true);
        m_CS_Result_Type = -1;
        if (m_Text_CS_Result) m_Text_CS_Result->text = reward_panels::Text(text_row::Support_Offline);
    };
    start_routine(ROUTINE_CS, Customer_Service::Exchange(runtime(), answered, silent));
}

// Opens the first page and keeps the type and value, which the second page needs when the player
// taps.
void Panel_Setting::Show_CS_Result(int Type, int Value) {
    Show(m_PP_CS_Result, true);
    m_CS_Result_Type = Type;
    m_CS_Result_Value = Value;
    if (m_Text_CS_Result) m_Text_CS_Result->text = reward_panels::Text(text_row::CS_First_Page);
}

// The first tap replaces the opening text with the outcome, the second closes the popup. For type
// 1 and value 30, the first tap prints the jewel line with 30 and sets the type to -1; the second
// finds -1 and hides the popup.
void Panel_Setting::Btn_PP_CS_Result() {
    Play_Lobby_Sound(LOBBY_SOUND::Btn_Sound);
    if (m_CS_Result_Type == -1) {
        Show(m_PP_CS_Result, false);
        return;
    }
    std::string page;
    switch (m_CS_Result_Type) {
        case 1:
            page = reward_panels::Text(text_row::Jewels) + " : " + std::to_string(m_CS_Result_Value) + " " +
                   reward_panels::Text(text_row::CS_Received);
            break;
        case 2:
            page = reward_panels::Text(text_row::CS_No_Ads);
            break;
        // Every outcome other than 1 and 2 reads as nothing received.
        default:
            page = reward_panels::Text(text_row::CS_Nothing);
            break;
    }
    if (m_Text_CS_Result) m_Text_CS_Result->text = page;
    // Marks the second page as shown; without it each tap would write the page again and the popup
    // would not close by tapping.
    m_CS_Result_Type = -1;
    m_CS_Result_Value = -1;
}

// With no language popup linked, the settings popup alone decides.
bool Panel_Setting::Get_Visible() const {
    return Lobby_Panel::Get_Visible() || (m_PP_Language && m_PP_Language->Get_Visible());
}

void Panel_Setting::PP_Language_On() {
    if (m_PP_Language) m_PP_Language->Open();
}

// Closes one layer per press and returns, so the settings stay open beneath a popup that was just
// closed.
void Panel_Setting::Btn_PP_Setting_Back() {
    if (m_PP_Language && m_PP_Language->Get_Visible()) {
        // The language popup is left through its own Ok handler, not merely hidden.
        m_PP_Language->Btn_PP_Language_Ok();
        return;
    }
    // Backing out also drops a second page not yet read, so no old result is left waiting.
    if (m_PP_CS_Result && m_PP_CS_Result->active_self()) {
        Show(m_PP_CS_Result, false);
        m_CS_Result_Type = -1;
        return;
    }
    Set_Visible(false);
    // Reached only with no inner popup open: the settings are hidden first, then the title is
    // opened.
    if (m_SM) m_SM->PP_Open(PP_TYPE::TITLE);
}

void Panel_Setting::Setting_Back() { Btn_PP_Setting_Back(); }
