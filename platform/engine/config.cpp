/*
 * Loads a JSON settings file into a Config and answers typed lookups by name; a member that is
 * absent or holds another JSON type yields the caller's fallback.
 */
#include "engine/config.h"

#include "engine/outside_file.h"

namespace engine {

// An empty result comes with error filled in, naming the file and the cause. Success leaves error
// as it was, so test the result and not the string.
std::optional<Config> Config::load(const std::filesystem::path& file, std::string& error) {
    const FileRead text = read_outside_file(file);
    if (!text.read()) {
        error = "cannot read the settings file " + file.string() + ": " + text.reason;
        return std::nullopt;
    }
    try {
        Json values = parse_json(text.text);
        if (!values.is_object()) {
            error = "the settings file " + file.string() + " must hold a JSON object";
            return std::nullopt;
        }
        return Config(std::move(values));
    } catch (const nlohmann::json::exception& e) {
        error = "the settings file " + file.string() + " is not valid JSON: " + e.what();
        return std::nullopt;
    }
}

std::string Config::get_string(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

// A number written with a decimal point is parsed as floating point, so 30 is taken but 30.0 and
// "30" give the fallback.
int Config::get_int(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_number_integer() ? json_to_int(*it, key) : fallback;
}

bool Config::get_bool(std::string_view key, bool fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

}  // namespace engine
