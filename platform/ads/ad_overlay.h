#pragma once
// The full-screen picture of a shown desktop advert. The overlay template's root carries this
// component above the children "Text_Countdown" (ui::Text) and "Btn_Close" (ui::Button). It
// counts down in real time (an advert runs whatever the game's time scale), tells when the
// countdown is over, and goes away when the close button is clicked.
#include <functional>

#include "engine/component.h"

namespace ui {
class Text;
}

namespace ads {

class Ad_Overlay : public engine::Component {
public:
    static constexpr const char* kCountdownText = "Text_Countdown";
    static constexpr const char* kCloseButton = "Btn_Close";

    struct Showing {
        bool rewarded = false;
        float countdown = 0.0f;                // real seconds
        std::function<void()> countdown_over;  // once, when the countdown reaches 0
        std::function<void()> closed;          // once, when the close button ends the advert
    };

    // Starts the countdown; false when the overlay lacks its countdown text or close button.
    bool begin(Showing showing);

protected:
    void on_frame() override;

private:
    void count(float real_seconds);
    void refresh_text();
    void close();

    Showing showing_;
    ui::Text* countdown_text_ = nullptr;
    float seconds_left_ = 0.0f;
    bool counting_ = false;
    bool closed_ = false;
};

}  // namespace ads
