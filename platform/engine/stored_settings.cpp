/*
 * Keeps settings as texts in a map that is filled from the file once, at construction, and answers
 * every read from memory. Numbers are turned into text on the way in and parsed on the way out,
 * and each real change rewrites the whole file. Without a folder the same calls work in memory
 * only.
 */
#include "engine/stored_settings.h"

#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace engine {

StoredSettings::StoredSettings(const DataFolder* folder) : folder_(folder) {
    if (!folder_) return;
    std::optional<std::string> text = folder_->read(kFileName);
    if (!text) return;
    std::string reason;
    try {
        nlohmann::json json = nlohmann::json::parse(*text);
        // The file is one object of texts; any other shape is as broken as text that is not JSON.
        if (!json.is_object()) reason = "it is not a JSON object";
        // Testing reason first stops at the first bad value and also keeps a non-object out of the
        // loop, since key() works only on object iterators.
        for (auto it = json.begin(); reason.empty() && it != json.end(); ++it) {
            if (it->is_string())
                values_[it.key()] = it->get<std::string>();
            else
                reason = "the value of \"" + it.key() + "\" is not a text";
        }
    } catch (const nlohmann::json::exception& e) {
        reason = e.what();
    }
    if (reason.empty()) return;
    // Entries read before the bad one are dropped too, so a broken file never leaves a half-filled
    // store.
    values_.clear();
    auto aside = folder_->keep_aside(kFileName, "unreadable");
    log::error("stored settings {} are unreadable ({}); kept aside as {}, starting with defaults",
               folder_->path(kFileName).string(), reason, aside.value_or("(could not move)"));
}

bool StoredSettings::has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string StoredSettings::get_string(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

int StoredSettings::get_int(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    int value = fallback;
    const std::string& text = it->second;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12" gives 12, while "12px" stops early and "99999999999"
    // overflows an int, so both give the fallback.
    return ec == std::errc() && end == text.data() + text.size() ? value : fallback;
}

float StoredSettings::get_float(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    float value = fallback;
    const std::string& text = it->second;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : fallback;
}

void StoredSettings::set_string(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;  // nothing changes: nothing is written
    if (it == values_.end())
        values_.emplace(std::string(key), std::string(value));
    else
        it->second.assign(value);
    save();
}

void StoredSettings::set_int(std::string_view key, int value) { set_string(key, std::to_string(value)); }

// fmt writes the shortest text that reads back as the same float, so 0.1f is stored as "0.1" and
// get_float returns exactly 0.1f.
void StoredSettings::set_float(std::string_view key, float value) { set_string(key, fmt::format("{}", value)); }

void StoredSettings::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    save();
}

void StoredSettings::save() const {
    if (!folder_) return;
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // The map is walked in key order, so the same settings give the same file text.
    for (const auto& [key, value] : values_) json[key] = value;
    folder_->write(kFileName, json.dump(2));
}

}  // namespace engine
