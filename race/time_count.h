#pragma once
// Time_Count: the countdown text "Text_Start". Its animation's events, bound by name, show
// "2", "1" and "GO" with their sounds and start the race on the HUD of the object "Canvas".
#include "engine/component.h"

namespace ui {
class Text;
}
class UI_Main;

class Time_Count : public engine::Component {
public:
    // Event names of the countdown animation.
    static constexpr const char* EVENT_2 = "Time_Count_2";
    static constexpr const char* EVENT_1 = "Time_Count_1";
    static constexpr const char* EVENT_0 = "Time_Count_0";
    static constexpr const char* EVENT_START = "Time_Count_Start";
    static constexpr const char* EVENT_FINISH = "Time_Count_Finish";

    UI_Main* m_UI_Main = nullptr;
    ui::Text* m_Text = nullptr;

    void Time_Count_2();
    void Time_Count_1();
    void Time_Count_0();
    void Time_Count_Start();
    void Time_Count_Finish();

protected:
    void on_created() override;
    void on_start() override;

private:
    void Show(const char* Text);
};
