#pragma once

#include <span>
#include <string_view>

#include "tools/sound_synth/signal.h"

namespace sound_synth {

// One sound-effect clip: the resource path the game loads it by, whether the game plays it
// as a loop (then its end must run seamlessly into its start), and the recipe that renders it.
struct ClipRecipe {
    std::string_view resource_path;
    bool loops;
    Signal (*render)();
};

// Every sound-effect clip the game loads, in the order of the game's clip table.
std::span<const ClipRecipe> clip_recipes();

}  // namespace sound_synth
