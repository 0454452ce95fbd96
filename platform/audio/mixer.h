#pragma once
// The mixer: a tree of groups, kept in the order they were added, each with a volume in
// decibels. A group's gain is the product of the linear gains along its chain up to "Master".
// Volumes are set through exposed parameters, e.g. set_float("Vol_BGM", -80) silences music.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace audio {

// The linear gain of a level in decibels; at or below kSilentDb it is 0.
float db_to_gain(float db);

class Mixer {
public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;
    static constexpr std::string_view kMaster = "Master";

    struct Group {
        std::string name;
        int parent;  // index into groups(); -1 for the master
        float volume_db = 0.0f;
    };

    // Starts with the master group alone.
    Mixer();

    // False, with a log line, for a name already taken or a parent that does not exist.
    bool add_group(std::string name, std::string_view parent = kMaster);
    // Makes a group's volume settable under `parameter`; false, with a log line, when the group
    // does not exist or the parameter is taken.
    bool expose_volume(std::string parameter, std::string_view group);
    const std::vector<Group>& groups() const { return groups_; }

    // Volumes are held within [kSilentDb, kMaxDb]. False for a parameter not exposed or a NaN level.
    bool set_float(std::string_view parameter, float db);
    std::optional<float> get_float(std::string_view parameter) const;

    // Effective gain of a group; an unknown name (or "") plays through the master alone.
    float gain(std::string_view group) const;

private:
    int index_of(std::string_view group) const;

    std::vector<Group> groups_;
    std::map<std::string, int, std::less<>> parameters_;
};

}  // namespace audio
