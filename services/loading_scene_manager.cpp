/*
 * Changes scenes in two stages joined by the static nextScene. The static call checks the name,
 * stores it and opens the loading scene; the component there starts a routine that loads the
 * stored name in the background. Once a frame the routine adds the frame's time to a timer, eases
 * the bar and decides whether the loaded scene may activate.
 */
#include "services/loading_scene_manager.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/runtime.h"
#include "ui/slider.h"

namespace {

constexpr float kActivationProgress = 0.9f;

// Linear interpolation with the weight clamped to 0..1; a full weight lands exactly on `to`.
float Lerp(float from, float to, float weight) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    return weight >= 1.0f ? to : from + (to - from) * weight;
}

}  // namespace

bool LoadingSceneManager::LoadScene(const std::string& sceneName) {
    engine::Runtime* runtime = engine::Runtime::current();
    if (!runtime || !runtime->has_scene(sceneName)) {
        engine::log::error("===>> LoadScene : there is no scene named {}", sceneName);
        return false;
    }
    nextScene = sceneName;
    engine::log::info("===>> LoadScene : {}", nextScene);
    return runtime->load_scene(SCENE_LOADING);
}

float LoadingSceneManager::Next_Bar_Value(float bar, float progress, float timer) {
    // With bar 0.5, progress 0.7 and timer 0.25 this gives 0.5 + 0.2 * 0.25 = 0.55.
    return Lerp(bar, progress >= kActivationProgress ? 1.0f : progress, timer);
}

void LoadingSceneManager::on_start() { start_routine("LoadScene", LoadScene_Routine()); }

engine::Routine LoadingSceneManager::LoadScene_Routine() {
    co_await engine::next_frame();
    engine::log::info("===>> LoadScene IEnumerator : {}", nextScene);
    const std::shared_ptr<engine::SceneLoad> load = runtime().load_scene_in_background(nextScene);
    if (!load) co_return;
    load->allow_activation = false;
    float timer = 0.0f;
    float bar = progressBar ? progressBar->value() : 0.0f;
    while (!load->done) {
        co_await engine::next_frame();
        timer += runtime().time().frame_delta;
        bar = Next_Bar_Value(bar, load->progress, timer);
        if (progressBar) progressBar->set_value(bar);
        if (load->progress >= kActivationProgress) {
            // The timer is not reset in this phase; once it reaches 1, Lerp returns its target and
            // the bar is exactly 1.
            if (bar >= 1.0f) load->allow_activation = true;
        } else if (bar >= load->progress) {
            // Caught up: without the reset the grown timer would make the bar jump to the next
            // progress.
            timer = 0.0f;
        }
    }
}
