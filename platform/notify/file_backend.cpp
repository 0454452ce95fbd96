/*
 * Keeps reminders in a map from id to absolute due time and notification, and mirrors that map to
 * a JSON file. The constructor fills the map from the file; after that the map is what counts, and
 * each change to it writes the whole list again through save(). Due times are wall-clock
 * milliseconds, so they still mean the same after a restart. Nothing here fires by itself: due
 * entries stay until take_due() is called.
 */
#include "notify/file_backend.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/log.h"
#include "engine/record.h"

namespace notify {

namespace {

engine::Json to_json(std::int64_t due, const Notification& n) {
    return {{"id", n.id},
            {"due_ms", due},
            {"delay_ms", n.delay_ms},
            {"title", n.title},
            {"message", n.message},
            {"background", {n.background.r, n.background.g, n.background.b, n.background.a}},
            {"sound", n.sound},
            {"vibration", n.vibration},
            {"lights", n.lights},
            {"large_icon", n.large_icon},
            {"sound_name", n.sound_name},
            {"channel", n.channel}};
}

// One entry, or nothing when it is not an entry this program wrote.
std::optional<std::pair<std::int64_t, Notification>> from_json(const engine::Json& j) {
    // An entry without an integer id and due time is skipped alone, while an exception thrown
    // further down makes load() give up the whole file.
    if (!j.is_object() || !j.contains("id") || !j["id"].is_number_integer() || !j.contains("due_ms") ||
        !j["due_ms"].is_number_integer())
        return std::nullopt;
    Notification n;
    n.id = j["id"].get<int>();
    n.delay_ms = j.value("delay_ms", std::int64_t{0});
    n.title = j.value("title", "");
    n.message = j.value("message", "");
    // A list of any other length leaves the default colour, opaque black.
    if (const auto& b = j.value("background", engine::Json::array()); b.is_array() && b.size() == 4)
        n.background = {b[0].get<std::uint8_t>(), b[1].get<std::uint8_t>(), b[2].get<std::uint8_t>(),
                        b[3].get<std::uint8_t>()};
    n.sound = j.value("sound", true);
    n.vibration = j.value("vibration", true);
    n.lights = j.value("lights", true);
    n.large_icon = j.value("large_icon", "");
    n.sound_name = j.value("sound_name", "");
    n.channel = j.value("channel", "default");
    return std::make_pair(j["due_ms"].get<std::int64_t>(), n);
}

}  // namespace

FileBackend::FileBackend(engine::DataFolder folder, WallClock now) : folder_(std::move(folder)), now_(std::move(now)) {
    // An empty std::function would throw when called, so the system clock stands in for it.
    if (!now_) now_ = system_now;
    load();
}

std::int64_t FileBackend::system_now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void FileBackend::load() {
    if (folder_.root().empty()) return;
    engine::FileRead file = folder_.read_file(kFileName);
    if (file.status == engine::FileRead::Status::Missing) return;
    try {
        if (!file.read()) throw std::runtime_error(file.reason);
        const engine::Json all = engine::parse_json(file.text);
        // If an id occurs twice, the later entry wins.
        for (const engine::Json& entry : all.at("reminders"))
            if (auto read = from_json(entry)) scheduled_[read->second.id] = *read;
    } catch (const std::exception& e) {
        // Entries read before the failure go too, so the schedule starts empty rather than half
        // filled.
        scheduled_.clear();
        const auto aside = folder_.keep_aside(kFileName, "unreadable");
        engine::log::warn("{} cannot be read ({}); kept as {}", kFileName, e.what(), aside.value_or("?"));
    }
}

void FileBackend::save() const {
    if (folder_.root().empty()) return;  // no data folder: the schedule lives in memory only
    engine::Json list = engine::Json::array();
    for (const auto& [id, entry] : scheduled_) list.push_back(to_json(entry.first, entry.second));
    folder_.write(kFileName, engine::Json{{"reminders", list}}.dump(1));
}

void FileBackend::send(const Notification& notification) {
    // A negative delay counts as zero: at 10000, a delay of 5000 gives 15000, and -5 gives 10000,
    // due at once.
    scheduled_[notification.id] = {now_() + std::max<std::int64_t>(0, notification.delay_ms), notification};
    save();
}

void FileBackend::cancel(int id) {
    if (scheduled_.erase(id) > 0) save();
}

std::vector<Notification> FileBackend::take_due() {
    // Read once, so that all entries are measured against the same moment.
    const std::int64_t now = now_();
    std::vector<std::pair<std::int64_t, Notification>> due;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        if (it->second.first <= now) {
            due.push_back(it->second);
            it = scheduled_.erase(it);
        } else {
            ++it;
        }
    }
    if (due.empty()) return {};
    save();
    // The map yields ascending ids and the sort is stable, so equal due times stay in id order:
    // ids 3, 7, 9 due at 500, 200, 500 come out as 7, 3, 9.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Notification> out;
    for (auto& d : due) out.push_back(std::move(d.second));
    return out;
}

}  // namespace notify
