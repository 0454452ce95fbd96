#pragma once
// The advertising content: the scene "Scene_AD" that shows an interstitial between a race and
// the lobby, and the full-screen overlay template the desktop ads network shows adverts on.
#include "engine/runtime.h"

namespace scenes {

inline constexpr const char* kSceneAD = "Scene_AD";

void build_ad_scene(engine::Runtime& runtime);
// Registers the overlay template at ads::kOverlayTemplate.
void register_ad_overlay(engine::Runtime& runtime);

}  // namespace scenes
