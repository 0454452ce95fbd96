/*
 * Runs one advert's picture from begin to close: each frame takes real time off the countdown and
 * rewrites the text, and two callbacks carry the outcome back. begin must succeed first, as it
 * finds the text that the counting writes to. Closing early stops the count, so countdown_over
 * cannot follow.
 */
#include "ads/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "ui/button.h"
#include "ui/text.h"

namespace ads {

bool Ad_Overlay::begin(Showing showing) {
    engine::Transform* text = transform().find(kCountdownText);
    engine::Transform* close_button = transform().find(kCloseButton);
    countdown_text_ = text ? text->object().get<ui::Text>() : nullptr;
    ui::Button* button = close_button ? close_button->object().get<ui::Button>() : nullptr;
    if (!countdown_text_ || !button) return false;
    button->on_click.add([this] { close(); });
    showing_ = std::move(showing);
    seconds_left_ = showing_.countdown;
    counting_ = true;
    count(0.0f);  // a countdown of 0 is over at once
    return true;
}

void Ad_Overlay::on_frame() {
    if (counting_) count(runtime().time().real_delta);
}

void Ad_Overlay::count(float real_seconds) {
    seconds_left_ = std::max(0.0f, seconds_left_ - real_seconds);
    if (seconds_left_ <= 0.0f) {
        // Cleared before refresh_text, which picks its wording by it, and it keeps on_frame from
        // counting again.
        counting_ = false;
        if (showing_.countdown_over) showing_.countdown_over();
    }
    refresh_text();
}

void Ad_Overlay::refresh_text() {
    // Rounded up: 4.2 s left reads 5, and a running countdown never reads 0.
    const int seconds = static_cast<int>(std::ceil(seconds_left_));
    if (counting_)
        countdown_text_->text =
            showing_.rewarded ? fmt::format("Reward in {} s", seconds) : fmt::format("Advert ends in {} s", seconds);
    else
        countdown_text_->text = showing_.rewarded ? "Reward earned: close the advert" : "Close the advert";
}

void Ad_Overlay::close() {
    // A further click must not report the advert closed twice.
    if (closed_) return;
    closed_ = true;
    counting_ = false;
    runtime().destroy(object());
    if (showing_.closed) showing_.closed();
}

}  // namespace ads
