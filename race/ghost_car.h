#pragma once
// Ghost_Car: on the daily road, the best run so far drives beside the player as a translucent
// car with a name tag: the player's own best of the day, or the day's leader fetched from the
// game service when that scored more. It follows the run's recorded track frame by frame (the
// same traffic made the same race), has no body and no collider, so it touches nothing, and
// draws nothing random. At the result it says whether, and by how many points, it was beaten.
#include <optional>

#include "engine/component.h"
#include "race/run.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine
namespace ui {
class Text;
}

class Ghost_Car : public engine::Component {
public:
    static constexpr float ALPHA = 0.45f;
    static constexpr engine::Vec3 TINT{0.6f, 0.85f, 1.0f};
    static constexpr float TAG_HEIGHT = 2.2f;  // world units above the car

    struct Parts {
        ui::Text* Tag = nullptr;     // on the HUD canvas, over the ghost
        ui::Text* Result = nullptr;  // on the HUD canvas, hidden until the result
    };
    explicit Ghost_Car(Parts parts) : m_Parts(parts) {}

    // The run the ghost drives (nothing off the daily road or without a run that day).
    const std::optional<Run>& Ghost_Run() const { return m_Run; }
    engine::SceneObject* Model() const { return m_Model; }
    // Where the ghost is at frame `frame` of its run.
    engine::Vec3 Position_At(std::uint32_t frame) const;

protected:
    void on_start() override;
    void on_frame() override;

private:
    // Picks the better of the own best and the kept leader; true when the ghost changed.
    bool Choose_Run();
    void Make_Model();
    void Show_Result(int score);

    Parts m_Parts;
    std::optional<Run> m_Run;
    bool m_Own = false;
    bool m_Result_Shown = false;
    int m_Leader_Arrivals = 0;  // the leaders seen when the run was chosen
    engine::SceneObject* m_Model = nullptr;
    engine::Camera* m_Camera = nullptr;
};
