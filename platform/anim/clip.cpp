/*
 * Holds keyed tracks and timed events and poses a tree from them at a given time. The clip keeps
 * no playing state and apply is const, so several objects can share one. Events stay sorted by
 * time as they are added, which the binary searches in events_between depend on.
 */
#include "anim/clip.h"

#include <algorithm>

#include "anim/alpha_target.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/transform.h"

namespace anim {

namespace {

// Calls apply(target, value) for every track whose target exists under root.
template <class Tracks, class Apply>
void for_each_target(engine::Transform& root, const Tracks& tracks, float time, Apply&& apply) {
    // Paths are looked up on each call, so the clip holds no pointers into a tree and children may
    // come and go between calls.
    for (const auto& track : tracks)
        if (engine::Transform* target = root.find(track.path)) apply(*target, track.curve.sample(time));
}

// Two comparisons are needed because std::lower_bound passes the event first and std::upper_bound
// passes the time first.
bool starts_before(const Event& e, float t) { return e.time < t; }
bool comes_after(float t, const Event& e) { return t < e.time; }

}  // namespace

Clip::Clip(std::string name, float length) : name_(std::move(name)), length_(std::max(0.0f, length)) {}

template <class T>
void Clip::add(std::vector<Track<T>>& tracks, std::string path, Curve<T> curve) {
    // An empty curve has no value to give, so it makes no track and its target is left alone.
    if (!curve.empty()) tracks.push_back(Track<T>{std::move(path), std::move(curve)});
}

Clip& Clip::position(std::string path, Curve<engine::Vec3> curve) {
    add(positions_, std::move(path), std::move(curve));
    return *this;
}

Clip& Clip::scale(std::string path, Curve<engine::Vec3> curve) {
    add(scales_, std::move(path), std::move(curve));
    return *this;
}

Clip& Clip::rotation(std::string path, Curve<engine::Vec3> euler_degrees) {
    add(rotations_, std::move(path), std::move(euler_degrees));
    return *this;
}

Clip& Clip::alpha(std::string path, Curve<float> curve) {
    add(alphas_, std::move(path), std::move(curve));
    return *this;
}

Clip& Clip::active(std::string path, Curve<bool> curve) {
    add(actives_, std::move(path), std::move(curve));
    return *this;
}

Clip& Clip::event(float time, std::string name, EventArg arg) {
    // An event beyond the length would never be reached, because playback stops or wraps there.
    float clamped = std::clamp(time, 0.0f, length_);
    if (clamped != time)
        engine::log::warn("clip {}: event {} at {} s lies outside its {} s, moved to {} s", name_, name, time, length_,
                          clamped);
    // Inserts behind events of the same time, so those fire in the order they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), clamped, comes_after);
    events_.insert(at, Event{clamped, std::move(name), std::move(arg)});
    return *this;
}

// With events at 0, 1 and 2, the range 0 to 1 gives only the one at 1, or those at 0 and 1 when
// from is included. Ranges that meet at a time therefore do not fire its events twice.
std::span<const Event> Clip::events_between(float from, float to, bool include_from) const {
    auto first = include_from ? std::lower_bound(events_.begin(), events_.end(), from, starts_before)
                              : std::upper_bound(events_.begin(), events_.end(), from, comes_after);
    auto last = std::upper_bound(first, events_.end(), to, comes_after);
    return {first, last};
}

void Clip::apply(engine::Transform& root, float time) const {
    time = std::clamp(time, 0.0f, length_);
    for_each_target(root, positions_, time, [](engine::Transform& t, engine::Vec3 v) { t.set_local_position(v); });
    for_each_target(root, scales_, time, [](engine::Transform& t, engine::Vec3 v) { t.set_local_scale(v); });
    for_each_target(root, rotations_, time, [](engine::Transform& t, engine::Vec3 v) { t.set_local_euler(v); });
    // Every component of the object that implements AlphaTarget gets the value, so a picture and a
    // text on one object fade together.
    for_each_target(root, alphas_, time, [](engine::Transform& t, float alpha) {
        for (const auto& component : t.object().components())
            if (auto* target = dynamic_cast<AlphaTarget*>(component.get())) target->set_alpha(alpha);
    });
    // Comes last, so an object switched on here already has its position, scale, rotation and
    // alpha for this time.
    for_each_target(root, actives_, time, [](engine::Transform& t, bool active) { t.object().set_active(active); });
}

}  // namespace anim
