#pragma once
// Net_Distance: the gap display on "Canvas_Net". While the own car leads, a marker at the lower
// screen edge sits below where the opponent is (its x, at the own car's z) and its text says how
// far behind the opponent is ("-12.3M"); while the own car trails, the marker is hidden.
// The opponent's car is shown where its owner had it a moment ago (the stream's delay), so the
// gap is measured to where it is now: its stream carried on to the present network time.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Camera;
}
namespace ui {
class Rect;
class Text;
}  // namespace ui

class Net_Distance : public engine::Component {
public:
    engine::SceneObject* m_GO_My = nullptr;
    engine::SceneObject* m_GO_Other = nullptr;
    ui::Text* m_T = nullptr;             // the gap text: child 2 of the marker
    engine::SceneObject* m_R = nullptr;  // the marker: child 0
    engine::Vec3 m_V{0.0f};
    engine::Vec3 m_V2{0.0f};

protected:
    void on_start() override;
    void on_frame() override;

private:
    // The opponent's position now, as far as its stream tells.
    engine::Vec3 Other_Position_Now() const;

    ui::Rect* m_Marker_Rect = nullptr;
    engine::Camera* m_Camera = nullptr;
};
