#pragma once
// Rank_Display: the rank panel of a race result after a new best score, driven by the events
// of the animation on its object ("Ani_In", "Ani_Up", "Ani_White", "Ani_Finish", in that
// order): the counters run from a high number to the old ranks and then to the new ones, and
// arrows and texts show how far the player moved. The scene content sets the fields.
#include <functional>

#include "engine/component.h"

namespace engine {
class SceneObject;
}
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

// A number text that shows a number at once or counts to it in a time. The race HUD's counter
// fills it with Of(counter), so the ranking does not depend on the race's code.
struct Rank_Counter {
    std::function<void(int Num)> Set_Num_;
    std::function<void(int Num, float Time)> Set_Num_Target;

    template <class Counter>
    static Rank_Counter Of(Counter& counter) {
        return {[&counter](int Num) { counter.Set_Num_(Num); },
                [&counter](int Num, float Time) { counter.Set_Num_Target(Num, Time); }};
    }
};

class Rank_Display : public engine::Component {
public:
    static constexpr float COUNT_TIME = 1.0f;
    static constexpr int COUNT_FROM_MIN = 90000;  // the counters start at a random number
    static constexpr int COUNT_FROM_MAX = 99999;  // in [min, max)

    Rank_Counter m_TC_Country;
    Rank_Counter m_TC_World;
    ui::Image* m_IMG_Country = nullptr;  // the flag
    engine::SceneObject* m_Text_Explain = nullptr;
    ui::Image* m_IMG_Delta_Country = nullptr;  // arrows
    ui::Image* m_IMG_Delta_World = nullptr;
    ui::Text* m_Text_Rank_Delta_Country = nullptr;
    ui::Text* m_Text_Rank_Delta_World = nullptr;
    ui::Button* m_Btn_Able = nullptr;  // the panel's button, interactable once the panel is done

    int m_Rank_Country = 0;
    int m_Rank_World = 0;
    int m_Rank_Delta_Country = 0;
    int m_Rank_Delta_World = 0;

    void Ani_In();
    void Ani_Up();
    void Ani_White();
    void Ani_Finish();

protected:
    // Binds the four operations to the events of the animation on this object.
    void on_created() override;

private:
    void Show_Delta(ui::Image* Arrow, ui::Text* Text, int Delta);
};
