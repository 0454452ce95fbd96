#pragma once
// Net_Name_Tags: shows the name tags of the battle cars. A tag ("Prefabs/UI/Net_Name", a child
// of its car whose first child holds the owner's nickname) sits in the world, and canvases draw
// only on the screen, so this component on "Canvas_Net" keeps one label per car (each car's
// Net_Player adds itself when it starts and goes when it does) and places it every frame at
// the screen point of the car's tag, hidden while that point is behind the camera or the car
// has no tag yet.
#include <array>

#include "engine/component.h"

namespace engine {
class Camera;
}
namespace ui {
class Rect;
class Text;
}  // namespace ui
class Net_Player;

class Net_Name_Tags : public engine::Component {
public:
    static constexpr std::size_t LABELS = 2;  // a room holds two cars

    void Add(Net_Player& Player);
    void Remove(const Net_Player& Player);

protected:
    void on_start() override;
    void on_late_frame() override;

private:
    struct Label {
        engine::SceneObject* object = nullptr;
        ui::Rect* rect = nullptr;
        ui::Text* text = nullptr;
    };
    std::array<Label, LABELS> m_Labels{};
    std::array<Net_Player*, LABELS> m_Players{};
    engine::Camera* m_Camera = nullptr;
};
