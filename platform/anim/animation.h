#pragma once
// The animation component: named clips, one of them playing at a time, posing the object's
// tree and firing the clip's events to handlers bound by event name.
//
//   auto& ani = text.add<anim::Animation>();
//   ani.add_clip(countdown);
//   ani.on_event("GO", [this] { Race_Start(); });
//   ani.play("Count");
//
// The animator advances it at the end of every frame while it is enabled on an active object.
// Every event whose time an advance crosses fires once, in time order, the clip's last moment
// included; events at time 0 fire on the first advance after play().
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "anim/clip.h"
#include "anim/event.h"
#include "engine/component.h"

namespace anim {

enum class WrapMode {
    Once,          // stops at the end of the clip
    Loop,          // starts over at the end, firing the events again on every pass
    ClampForever,  // holds the last pose and keeps playing
};

class Animation : public engine::Component {
public:
    using Handler = std::function<void(const Event&)>;

    WrapMode wrap_mode = WrapMode::Once;
    float speed = 1.0f;           // clip seconds per second; below 0 counts as 0
    bool use_real_time = false;   // advance with real time, for what runs while the game is paused
    bool play_on_enable = false;  // play the first clip whenever the component is enabled

    // The first clip added is the one play() plays. A clip of a name already held replaces it.
    void add_clip(std::shared_ptr<const Clip> clip);
    const Clip* find_clip(std::string_view name) const;
    // The clip last played, playing or not.
    const Clip* current_clip() const { return current_.get(); }

    // Both start from the beginning, also when that clip is already playing.
    void play();
    bool play(std::string_view name);  // false, with a log line, for an unknown clip
    void stop();
    bool is_playing() const { return playing_; }
    bool is_playing(std::string_view name) const;
    // Seconds into the current clip; while a handler runs, the time of its event.
    float time() const { return time_; }

    void on_event(std::string name, Handler handler);
    void on_event(std::string name, std::function<void()> handler);

protected:
    void on_enabled() override;
    void on_disabled() override;

private:
    friend class Animator;
    void advance(float dt);
    void start(std::shared_ptr<const Clip> clip);
    // Fires the events of the range; false once a handler has stopped, restarted or
    // disabled this animation, as the rest of the advance then no longer applies.
    bool fire(const Clip& clip, float from, float to, bool include_from, unsigned run);
    bool still_running(unsigned run) const;

    std::vector<std::shared_ptr<const Clip>> clips_;
    std::shared_ptr<const Clip> current_;
    float time_ = 0.0f;
    bool playing_ = false;
    bool start_pending_ = false;  // events at time 0 are still due
    unsigned run_ = 0;            // grows on every play and stop
    // Shared, so that firing one keeps it alive without copying it: a handler may bind more.
    std::vector<std::pair<std::string, std::shared_ptr<const Handler>>> handlers_;
};

}  // namespace anim
