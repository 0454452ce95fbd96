#pragma once
// Panel_Setting: the settings popup over the title screen. Its switches ("Panel_Switches/...")
// are music, sound, race camera, acceleration mode, control scheme, sensitivity and quality,
// each applied and saved at once (Setting_Rules, rewards/); under the music and sound switches
// two sliders set their volumes. "Btn_GDPR" (always there) reopens the advertising-consent choice.
// "Btn_CS" runs the customer-service exchange: the id it was issued shows in "Text_CS_ID",
// and its result in the two-page popup "PP_CS_Result". "Btn_Language" opens the language popup.
#include <string>

#include "lobby/lobby_panel.h"

class Panel_Language;

namespace ui {
class Image;
class Slider;
class Text;
}  // namespace ui

class Panel_Setting : public Lobby_Panel {
public:
    static constexpr const char* TAG = "[SETTING]";
    static constexpr const char* ROUTINE_CS = "CS_Exchange";

    std::string m_CS_ID;
    engine::SceneObject* m_PP_CS_Result = nullptr;
    engine::SceneObject* m_Btn_GDPR = nullptr;
    ui::Text* m_Text_CS_ID = nullptr;
    ui::Text* m_Text_CS_Result = nullptr;
    ui::Text* m_Text_Setting_Camera = nullptr;
    ui::Text* m_Text_Setting_Accel = nullptr;
    ui::Text* m_Text_Setting_Tilt = nullptr;
    ui::Image* m_Text_Setting_Tilt_IMG_1 = nullptr;
    engine::SceneObject* m_Text_Setting_Tilt_IMG_2 = nullptr;
    ui::Text* m_Text_Quality = nullptr;
    ui::Image* m_IMG_Music = nullptr;
    ui::Image* m_IMG_Sound = nullptr;
    ui::Image* m_IMG_Sensitivity = nullptr;
    ui::Text* m_Text_Sensitivity = nullptr;
    ui::Slider* m_Slider_Music = nullptr;
    ui::Slider* m_Slider_Effects = nullptr;
    int m_CS_Result_Type = -1;  // the result waiting for its second page; -1 none
    int m_CS_Result_Value = -1;
    Panel_Language* m_PP_Language = nullptr;

    // True while the settings popup or its language popup shows.
    bool Get_Visible() const;
    // Opens the language popup in place of the settings.
    void PP_Language_On();

    void Btn_PP_Setting_Music();
    void Btn_PP_Setting_Sound();
    void Btn_PP_Setting_Camera();
    void Btn_PP_Setting_Accel();
    void Btn_PP_Setting_Tilt();
    void Btn_PP_Setting_Sensitivity();
    void Btn_PP_Quality();
    void Btn_PP_Setting_GDPR();
    void Btn_PP_CS();
    void Btn_PP_CS_Result();
    // The popup's back: first the language or result popup, then back to the title.
    void Btn_PP_Setting_Back();
    void Setting_Back();

protected:
    void on_created() override;
    void on_enabled() override;

private:
    void Refresh();
    void Music_Refresh();
    void Sound_Refresh();
    void Camera_Refresh();
    void CS_ID_Refresh();
    void Accel_Refresh();
    void Tilt_Refresh();
    void Sensitivity_Refresh();
    void Quality_Refresh();
    void Show_CS_Result(int Type, int Value);
};
