/*
 * Keeps the groups in one vector, where a parent is an index, and maps each exposed parameter to
 * the index of its group. Groups are appended and not removed or reordered here, so those indices
 * stay valid. Setting a parameter changes one group's decibels; gain() works out the product anew
 * at each call.
 */
#include "audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace audio {

// 20 dB is a factor of ten: 0 gives 1, -20 gives 0.1. The cut at kSilentDb makes silence exact,
// where the formula would leave 0.0001.
float db_to_gain(float db) { return db <= Mixer::kSilentDb ? 0.0f : std::pow(10.0f, db / 20.0f); }

Mixer::Mixer() { groups_.push_back(Group{std::string(kMaster), -1}); }

int Mixer::index_of(std::string_view group) const {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == group) return static_cast<int>(i);
    return -1;
}

bool Mixer::add_group(std::string name, std::string_view parent) {
    int parent_index = index_of(parent);
    // The parent must already be there, so its index is below the new group's and the tree has no
    // cycles.
    if (parent_index < 0 || index_of(name) >= 0) {
        engine::log::error("mixer group {} not added: {}", name,
                           parent_index < 0 ? "no parent group " + std::string(parent) : std::string("name taken"));
        return false;
    }
    groups_.push_back(Group{std::move(name), parent_index});
    return true;
}

bool Mixer::expose_volume(std::string parameter, std::string_view group) {
    int index = index_of(group);
    if (index < 0 || parameters_.contains(parameter)) {
        engine::log::error("mixer parameter {} not exposed: {}", parameter,
                           index < 0 ? "no group " + std::string(group) : std::string("name taken"));
        return false;
    }
    parameters_.emplace(std::move(parameter), index);
    return true;
}

bool Mixer::set_float(std::string_view parameter, float db) {
    auto it = parameters_.find(parameter);
    // NaN is refused here because std::clamp would let it through into the gains.
    if (it == parameters_.end() || std::isnan(db)) return false;
    groups_[it->second].volume_db = std::clamp(db, kSilentDb, kMaxDb);
    return true;
}

std::optional<float> Mixer::get_float(std::string_view parameter) const {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return std::nullopt;
    return groups_[it->second].volume_db;
}

float Mixer::gain(std::string_view group) const {
    float gain = 1.0f;
    // An unknown name gives -1, which max turns into 0, the master. The walk ends after the
    // master, whose parent is -1. A group at -20 dB under a master at -20 dB gets 0.1 × 0.1 =
    // 0.01.
    for (int i = std::max(index_of(group), 0); i >= 0; i = groups_[i].parent) gain *= db_to_gain(groups_[i].volume_db);
    return gain;
}

}  // namespace audio
