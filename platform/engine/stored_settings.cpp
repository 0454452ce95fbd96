/*
 * Keeps a sorted map of texts in memory and mirrors it to two files in a data folder. The
 * constructor fills the map from the main file, or from the backup when the main one is missing or
 * broken. The getters read only the map, and a setter that changes it ends in save(), which
 * rewrites the files in full. A null folder_ turns saving off while the map goes on working.
 */
#include "engine/stored_settings.h"

#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/record.h"

namespace engine {

namespace {

// The settings a file holds: one JSON object of texts; "" on success, else why it is unusable.
std::string read_values(const FileRead& file, std::map<std::string, std::string, std::less<>>& values) {
    if (!file.read()) return file.reason;
    try {
        const nlohmann::json json = parse_json<nlohmann::json>(file.text);
        // The file is one object of texts; any other shape is as broken as text that is not JSON.
        if (!json.is_object()) return "it is not a JSON object";
        for (auto it = json.begin(); it != json.end(); ++it) {
            // Entries before the bad one are already in values: {"a": "1", "b": 2} leaves "a"
            // behind and returns a reason, so the caller has to clear the map after a failure.
            if (!it->is_string()) return "the value of \"" + it.key() + "\" is not a text";
            values[it.key()] = it->get<std::string>();
        }
    } catch (const nlohmann::json::exception& e) {
        return e.what();
    }
    return {};
}

// Missing does not count: a missing file can be created or restored, while a denied or failed read
// says nothing about what the file holds.
bool unreachable(const FileRead& file) {
    return file.status == FileRead::Status::Denied || file.status == FileRead::Status::Failed;
}

}  // namespace

StoredSettings::StoredSettings(const DataFolder* folder) : folder_(folder) {
    if (!folder_) return;
    const FileRead main = folder_->read_file(kFileName);
    const FileRead copy = folder_->read_file(kBackupName);
    if (unreachable(main) || unreachable(copy)) {
        // The file may hold the player's ids: it is neither replaced nor moved while it cannot be read.
        log::error("stored settings {} cannot be read ({}); they are not saved this run",
                   folder_->path(unreachable(main) ? kFileName : kBackupName).string(),
                   unreachable(main) ? main.reason : copy.reason);
        // Without a folder save() returns at once, so the setters still work for this run but
        // touch neither file.
        folder_ = nullptr;
        return;
    }
    if (main.status == FileRead::Status::Missing && copy.status == FileRead::Status::Missing) return;
    const std::string reason = read_values(main, values_);
    // With a good main file the backup is not parsed; the next save replaces it.
    if (reason.empty()) return;
    values_.clear();
    const std::string copy_reason = read_values(copy, values_);
    const bool restored = copy_reason.empty();
    const char* outcome = restored ? "restored from their last good copy" : "starting with defaults";
    if (main.status != FileRead::Status::Missing) {
        auto aside = folder_->keep_aside(kFileName, "unreadable");
        log::error("stored settings {} are unreadable ({}); kept aside as {}, {}", folder_->path(kFileName).string(),
                   reason, aside.value_or("(could not move)"), outcome);
    } else {
        log::warn("stored settings {} are missing, {}", folder_->path(kFileName).string(), outcome);
    }
    if (restored) {
        // The backup's own text goes back unchanged, and only after keep_aside has had its turn
        // with a damaged main file, whose name this write takes over.
        folder_->write(kFileName, copy.text);
        return;
    }
    values_.clear();
    if (copy.status == FileRead::Status::Missing) return;
    auto aside = folder_->keep_aside(kBackupName, "unreadable");
    log::error("their last good copy {} is unreadable too ({}); kept aside as {}", kBackupName, copy_reason,
               aside.value_or("(could not move)"));
}

bool StoredSettings::has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string StoredSettings::get_string(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

// The whole text must be one number that fits an int: "12" gives 12, while "12px", "+5", an empty
// text and "99999999999" all give the fallback.
int StoredSettings::get_int(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    int value = fallback;
    const std::string& text = it->second;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// Parsing ignores the locale, so "1.5" is read everywhere and "1,5" stops at the comma and gives
// the fallback. "inf" and "nan" do parse, so a caller that needs a range must check it.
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

// fmt writes the shortest text that reads back as the same float: 0.1f is stored as "0.1", so
// setting an equal value again matches the stored text and writes nothing.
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
    for (const auto& [key, value] : values_) json[key] = value;
    // The backup is a second file with the same text: a broken or deleted settings file (the
    // player's ids live here) comes back from it at the next start.
    const std::string text = json.dump(2);
    // The backup follows only a successful main write, so after a failed one it still holds the
    // text of an earlier save.
    if (folder_->write(kFileName, text)) folder_->write(kBackupName, text);
}

}  // namespace engine
