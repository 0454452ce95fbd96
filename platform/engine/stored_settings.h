#pragma once
// Stored settings: a small key -> string store kept in the data folder ("settings.json").
// Every change is written through at once (atomically), so nothing is lost on a crash, and to a
// backup "settings.json.bak", so a damaged file loses nothing either.
#include <map>
#include <string>
#include <string_view>

#include "engine/data_folder.h"

namespace engine {

class StoredSettings {
public:
    static constexpr const char* kFileName = "settings.json";
    static constexpr const char* kBackupName = "settings.json.bak";

    StoredSettings() = default;
    // Reads the settings file of the folder. An unreadable file is kept aside and its backup
    // (the last text written) is used; without a good one the settings start empty. A file that
    // may not be read is left alone and nothing is saved this run.
    explicit StoredSettings(const DataFolder* folder);

    bool has(std::string_view key) const;
    std::string get_string(std::string_view key, std::string_view fallback = "") const;
    int get_int(std::string_view key, int fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0.0f) const;

    void set_string(std::string_view key, std::string_view value);
    void set_int(std::string_view key, int value);
    void set_float(std::string_view key, float value);
    void remove(std::string_view key);

private:
    void save() const;

    const DataFolder* folder_ = nullptr;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
