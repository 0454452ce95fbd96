/*
 * Gives a mixer its music and effects groups, each with its volume exposed under a parameter name.
 * Groups are matched by name, so a repeated call adds no duplicates.
 */
#include "core/audio_mixer_asset.h"

#include <algorithm>
#include <string_view>

#include "audio/mixer.h"

namespace {

bool Has_Group(const audio::Mixer& mixer, std::string_view name) {
    return std::any_of(mixer.groups().begin(), mixer.groups().end(), [&](const auto& g) { return g.name == name; });
}

}  // namespace

void Set_Up_Audio_Mixer(audio::Mixer& mixer) {
    for (auto [group, parameter] : {std::pair{"BGM", MIXER_VOLUME_MUSIC}, std::pair{"SFX", MIXER_VOLUME_EFFECTS}}) {
        if (Has_Group(mixer, group)) continue;
        mixer.add_group(group);
        mixer.expose_volume(parameter, group);
    }
}
