#pragma once
// LoadingSceneManager: the one way the game changes to a scene behind the loading screen.
// LoadScene(name) opens "Scene_Loading" at once; that scene's component loads `name` in the
// background and shows the load on its progress bar, which eases towards the load's progress
// and lets the new scene in only once it shows full.
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
struct SceneLoad;
}
namespace ui {
class Slider;
}

class LoadingSceneManager : public engine::Component {
public:
    static constexpr const char* SCENE_LOADING = "Scene_Loading";

    static inline std::string nextScene;
    ui::Slider* progressBar = nullptr;  // 0..1

    // Remembers the scene and opens the loading scene (false, logged, for an unknown scene).
    static bool LoadScene(const std::string& sceneName);

    // The bar's next value: towards 1 once the load waits for activation (progress ≥ 0.9),
    // else towards the progress, by the time since the bar last caught up (clamped to 0..1).
    static float Next_Bar_Value(float bar, float progress, float timer);

protected:
    void on_start() override;

private:
    engine::Routine LoadScene_Routine();
};
