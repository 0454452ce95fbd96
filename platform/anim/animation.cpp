/*
 * Plays clips by moving a time through them: start resets the time and poses the tree, then each
 * advance fires the events it crosses and applies the new pose. Handlers run in the middle of an
 * advance and may stop, restart or disable the animation, so run_ is compared after each event to
 * tell whether the advance still applies. Clips and handlers are held by shared pointers for the
 * same reason.
 */
#include "anim/animation.h"

#include <algorithm>
#include <utility>

#include "anim/animator.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace anim {

void Animation::add_clip(std::shared_ptr<const Clip> clip) {
    if (!clip) return;
    // Replacing keeps the position, so the first clip stays first. A clip being played is not
    // affected, since current_ holds it.
    auto same = std::find_if(clips_.begin(), clips_.end(), [&](const auto& c) { return c->name() == clip->name(); });
    if (same != clips_.end())
        *same = std::move(clip);
    else
        clips_.push_back(std::move(clip));
}

const Clip* Animation::find_clip(std::string_view name) const {
    for (const auto& clip : clips_)
        if (clip->name() == name) return clip.get();
    return nullptr;
}

void Animation::play() {
    if (clips_.empty()) {
        engine::log::warn("{}: animation has no clip to play", object().name());
        return;
    }
    start(clips_.front());
}

bool Animation::play(std::string_view name) {
    for (const auto& clip : clips_)
        if (clip->name() == name) {
            start(clip);
            return true;
        }
    engine::log::warn("{}: no animation clip named {}", object().name(), name);
    return false;
}

void Animation::start(std::shared_ptr<const Clip> clip) {
    current_ = std::move(clip);
    time_ = 0.0f;
    playing_ = true;
    start_pending_ = true;
    // Tells an advance in progress that its run is over, even when a handler restarts the same
    // clip and playing_ is true again.
    ++run_;
    // Pose at once, so that nothing shows the previous pose for a frame.
    current_->apply(transform(), 0.0f);
}

void Animation::stop() {
    playing_ = false;
    start_pending_ = false;
    time_ = 0.0f;
    ++run_;
}

bool Animation::is_playing(std::string_view name) const { return playing_ && current_ && current_->name() == name; }

void Animation::on_event(std::string name, Handler handler) {
    handlers_.emplace_back(std::move(name), std::make_shared<const Handler>(std::move(handler)));
}

void Animation::on_event(std::string name, std::function<void()> handler) {
    on_event(std::move(name), Handler([handler = std::move(handler)](const Event&) { handler(); }));
}

// Without play_on_enable, a clip that was playing when the component was disabled goes on from
// where it was, because disabling leaves the play state alone.
void Animation::on_enabled() {
    runtime().service<Animator>().add(*this);
    if (play_on_enable && !clips_.empty()) play();
}

void Animation::on_disabled() {
    // Leaving here covers destruction too: a destroyed component is disabled first.
    if (auto* animator = runtime().find_service<Animator>()) animator->remove(*this);
}

bool Animation::still_running(unsigned run) const {
    return run_ == run && playing_ && active_and_enabled() && !object().marked_for_destruction();
}

bool Animation::fire(const Clip& clip, float from, float to, bool include_from, unsigned run) {
    for (const Event& event : clip.events_between(from, to, include_from)) {
        time_ = event.time;
        // By index, holding the handler: a handler may bind more handlers.
        for (std::size_t i = 0; i < handlers_.size(); ++i)
            if (handlers_[i].first == event.name) {
                const std::shared_ptr<const Handler> handler = handlers_[i].second;
                (*handler)(event);
            }
        // Checked after all handlers of one event, so a handler that stops the animation does not
        // rob the others bound to that event.
        if (!still_running(run)) return false;
    }
    return true;
}

void Animation::advance(float dt) {
    if (!playing_ || !current_) return;
    std::shared_ptr<const Clip> clip = current_;  // a handler may replace the clip
    const float length = clip->length();
    // A clip of length 0 never loops: a pass would use up no time and the loop below would not
    // end.
    const bool loops = wrap_mode == WrapMode::Loop && length > 0.0f;
    const unsigned run = run_;

    float from = time_;
    float remaining = std::max(0.0f, dt * speed);
    // Only the first advance after start includes its starting time. Later ones begin where the
    // previous ended, and that event has already fired.
    bool include_from = std::exchange(start_pending_, false);
    // Each pass covers the rest of one go through the clip.
    for (;;) {
        float to = from + remaining;
        if (loops && to >= length) {
            // With length 1, time 0.75 and a step of 0.5, this fires the events after 0.75 up to
            // 1, then the next pass takes 0 to 0.25, with 0 included.
            if (!fire(*clip, from, length, include_from, run)) return;
            remaining = std::max(0.0f, to - length);
            from = 0.0f;
            include_from = true;
            continue;
        }
        // Once the time is at the end, from and to are equal and the range is empty, so
        // ClampForever does not fire the last event again.
        to = std::min(to, length);
        if (!fire(*clip, from, to, include_from, run)) return;
        time_ = to;
        break;
    }
    // The pose follows the events, so a handler still sees the tree as the previous advance left
    // it.
    clip->apply(transform(), time_);
    if (wrap_mode == WrapMode::Once && time_ >= length) playing_ = false;
}

}  // namespace anim
