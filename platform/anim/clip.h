#pragma once
// An animation clip: keyframed tracks that pose the animated object and its children, and
// events at times. A track names its target by a child path relative to the animated object
// ("" is the object itself, "Panel/Text" a grandchild).
//
//   auto clip = std::make_shared<anim::Clip>("Count", 4.0f);
//   clip->scale("Text", {{0.0f, Vec3(2)}, {0.3f, Vec3(1)}}).event(3.0f, "GO");
#include <span>
#include <string>
#include <vector>

#include "anim/curve.h"
#include "anim/event.h"
#include "engine/math.h"

namespace engine {
class Transform;
}

namespace anim {

class Clip {
public:
    Clip(std::string name, float length);

    const std::string& name() const { return name_; }
    float length() const { return length_; }

    // Track builders; a curve without keys adds nothing.
    Clip& position(std::string path, Curve<engine::Vec3> curve);
    Clip& scale(std::string path, Curve<engine::Vec3> curve);
    Clip& rotation(std::string path, Curve<engine::Vec3> euler_degrees);
    // Sets the alpha of every AlphaTarget component on the target.
    Clip& alpha(std::string path, Curve<float> curve);
    Clip& active(std::string path, Curve<bool> curve);
    // An event outside [0, length] is moved to the nearer end, with a log line.
    Clip& event(float time, std::string name, EventArg arg = {});

    // In time order; events at the same time in the order they were added.
    const std::vector<Event>& events() const { return events_; }
    // The events in (from, to], or in [from, to] when include_from.
    std::span<const Event> events_between(float from, float to, bool include_from) const;

    // Poses the tree under `root` as the clip stands at `time`. Targets that do not exist are
    // skipped. Active flags go last, so that components woken by them see the new pose.
    void apply(engine::Transform& root, float time) const;

private:
    template <class T>
    struct Track {
        std::string path;
        Curve<T> curve;
    };
    template <class T>
    static void add(std::vector<Track<T>>& tracks, std::string path, Curve<T> curve);

    std::string name_;
    float length_;
    std::vector<Track<engine::Vec3>> positions_;
    std::vector<Track<engine::Vec3>> scales_;
    std::vector<Track<engine::Vec3>> rotations_;
    std::vector<Track<float>> alphas_;
    std::vector<Track<bool>> actives_;
    std::vector<Event> events_;
};

}  // namespace anim
