#include "core/save_codec.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "crypto/base64.h"
#include "engine/log.h"

namespace {

// Puts decoded JSON into the caller's record (or only tries to); "" on success, else why not.
std::string Apply_Json(const engine::Json& json, const Save_Codec::Apply& apply) {
    try {
        apply(json);
    } catch (const nlohmann::json::exception& e) {
        return std::string("its members do not fit the record (") + e.what() + ")";
    }
    return {};
}

// Reads text into the caller's record; "" on success, else why it could not.
std::string Apply_Text(std::string_view text, const Save_Codec::Apply& apply) {
    engine::Json json;
    std::string reason;
    if (!Decode_Save_Text(text, json, reason)) return reason;
    return Apply_Json(json, apply);
}

// The decoded JSON of a file that fits its kind; "" on success, else why not.
std::string Fitting_Json(const engine::FileRead& file, const Save_Codec::Apply& fits, engine::Json& json) {
    if (!file.read()) return file.reason;
    std::string reason;
    if (!Decode_Save_Text(file.text, json, reason)) return reason;
    return Apply_Json(json, fits);
}

// A file that is there but cannot be read (permissions, a failing disk).
bool Unreachable(const engine::FileRead& file) {
    return file.status == engine::FileRead::Status::Denied || file.status == engine::FileRead::Status::Failed;
}

}  // namespace

std::string Encode_Save_Text(const engine::Json& json) { return crypto::base64_encode(json.dump()); }

bool Decode_Save_Text(std::string_view text, engine::Json& json, std::string& reason) {
    // Line breaks and spaces are no part of Base64: a file touched by an editor still reads.
    std::string base64(text);
    std::erase_if(base64, [](unsigned char c) { return std::isspace(c); });
    if (base64.empty()) {
        reason = "it is empty";
        return false;
    }
    std::optional<std::string> bytes = crypto::base64_decode(base64);
    if (!bytes) {
        reason = "it is not Base64 text";
        return false;
    }
    try {
        json = engine::parse_json(*bytes);  // also rejects bytes that are not UTF-8, and deep nesting
    } catch (const nlohmann::json::exception& e) {
        reason = std::string("it is not JSON (") + e.what() + ")";
        return false;
    }
    return true;
}

std::optional<long long> Save_Codec::Backup_Ahead(std::string_view name, const std::string& current_text,
                                                  const Progress& progress) const {
    // Without a progress function nothing can be compared, and Keep_Current replaces the backup.
    if (!progress) return std::nullopt;
    std::optional<std::string> backup = m_Folder.read(Backup_Name(name));
    engine::Json current_json, backup_json;
    std::string reason;
    if (!backup || !Decode_Save_Text(*backup, backup_json, reason) ||
        !Decode_Save_Text(current_text, current_json, reason))
        return std::nullopt;
    try {
        const long long kept = progress(backup_json);
        // Strictly more: a backup at 120 against a current file at 100 gives 120, while 100
        // against 100 gives empty and the backup may be replaced.
        return kept > progress(current_json) ? std::optional<long long>(kept) : std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;  // a backup that does not fit is no better copy
    }
}

bool Save_Codec::Set_Aside_Broken(std::string_view name, const Apply& fits) const {
    const engine::FileRead current = m_Folder.read_file(name);
    switch (current.status) {
        case engine::FileRead::Status::Missing:
            return true;
        case engine::FileRead::Status::Denied:
        case engine::FileRead::Status::Failed:
            // What cannot be read might hold the player's progress: it is never replaced.
            engine::log::error("===>> [SAVE] {} is not saved: the file in its place cannot be read ({})",
                               m_Folder.path(name).string(), current.reason);
            return false;
        case engine::FileRead::Status::NotRegular:
        case engine::FileRead::Status::TooLarge:
            if (auto aside = m_Folder.keep_aside(name, "not-a-save"))
                engine::log::error("===>> [SAVE] {} is no save file ({}); kept as {}", name, current.reason, *aside);
            return true;
        case engine::FileRead::Status::Read:
            break;
    }
    const std::string reason = Apply_Text(current.text, fits);
    if (reason.empty()) return true;
    if (auto aside = m_Folder.keep_aside(name, "unreadable"))
        engine::log::error("===>> [SAVE] {} could not be read before saving ({}); kept as {}", name, reason, *aside);
    return true;
}

void Save_Codec::Keep_Backup(std::string_view name, const std::string& written, const Progress& progress) const {
    const std::string backup = Backup_Name(name);
    if (std::optional<long long> kept = Backup_Ahead(name, written, progress)) {
        const std::optional<std::string> aside = m_Folder.keep_aside(backup, "more-progress");
        engine::log::warn("===>> [SAVE] {} holds more progress ({}) than {} that would replace it; it is kept as {}",
                          backup, *kept, name, aside.value_or("(it could not be moved)"));
    }
    // The last good copy holds what was just written, in a file of its own: deleting or breaking
    // the save loses nothing. During a race both wait in memory and are flushed together.
    m_Folder.write(backup, written);
}

bool Save_Codec::Write_Text(const Kind& kind, const std::string& text) const {
    if (m_Folder.read(kind.name) == text) return true;  // saved already: the file and its backup stay as they are
    if (!Set_Aside_Broken(kind.name, kind.fits)) return false;
    if (!Set_Aside_Broken(Backup_Name(kind.name), kind.fits)) return false;
    // The file and its backup go to disk as one batch: their flushes overlap and the folder is
    // flushed once for both renames (inside a race both wait for the race's own flush).
    const bool batch = !m_Folder.holding_writes();
    m_Folder.hold_writes(true);
    m_Folder.write(kind.name, text);
    Keep_Backup(kind.name, text, kind.progress);
    if (!batch) return true;
    m_Folder.hold_writes(false);
    return m_Folder.flush();
}

bool Save_Codec::Write_Entry(const Entry& entry) const {
    const std::string text = Encode_Save_Text(entry.json);
    if (m_Folder.read(entry.kind.name) == text) return true;
    Follow_Journal(entry.kind.name, text);
    if (!Write_Text(entry.kind, text)) return false;
    Close_Journal_When_Done();
    return true;
}

namespace {

// The journal's entries (file name -> the file's text), or nothing when it is not a JSON object
// of texts.
std::optional<engine::Json> Read_Journal_Text(const engine::FileRead& file) {
    if (!file.read()) return std::nullopt;
    try {
        engine::Json journal = engine::parse_json(file.text);
        if (!journal.is_object()) return std::nullopt;
        for (const auto& entry : journal.items())
            if (!entry.value().is_string()) return std::nullopt;
        return journal;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace

void Save_Codec::Follow_Journal(std::string_view name, const std::string& text) const {
    if (!m_Folder.present(JOURNAL_FILE)) return;
    std::optional<engine::Json> journal = Read_Journal_Text(m_Folder.read_file(JOURNAL_FILE));
    if (!journal || !journal->contains(name)) return;  // not ours to change: the next start judges it
    (*journal)[std::string(name)] = text;
    m_Folder.write(JOURNAL_FILE, journal->dump());
}

void Save_Codec::Close_Journal_When_Done() const {
    // Held or unsaved texts are not on disk yet: the journal still speaks for them.
    if (m_Folder.holding_writes() || m_Folder.has_unsaved() || !m_Folder.present(JOURNAL_FILE)) return;
    const std::optional<engine::Json> journal = Read_Journal_Text(m_Folder.read_file(JOURNAL_FILE));
    if (!journal) return;
    for (const auto& entry : journal->items())
        if (m_Folder.read(entry.key()) != entry.value().get<std::string>()) return;
    m_Folder.remove(JOURNAL_FILE);
}

bool Save_Codec::Write_Together(const std::vector<Entry>& entries) const {
    // A change across files goes to disk at once, journal first: held writes would reach the
    // disk later and in any order, so a kill between them could count it in one file only.
    struct Write_Through {
        const engine::DataFolder& folder;
        const bool held = folder.holding_writes();
        explicit Write_Through(const engine::DataFolder& f) : folder(f) {
            folder.hold_writes(false);
            folder.flush();
        }
        ~Write_Through() { folder.hold_writes(held); }
    } through(m_Folder);
    // A pending journal (a file of an earlier change could not be written yet) is kept within
    // the new one, so its change is not dropped from the disk.
    engine::Json journal = m_Folder.present(JOURNAL_FILE)
                               ? Read_Journal_Text(m_Folder.read_file(JOURNAL_FILE)).value_or(engine::Json::object())
                               : engine::Json::object();
    for (const Entry& entry : entries) journal[entry.kind.name] = Encode_Save_Text(entry.json);
    if (!m_Folder.write(JOURNAL_FILE, journal.dump())) {
        // Without the journal the files are still written, one by one.
        engine::log::error("===>> [SAVE] the journal cannot be written: the files are saved one by one");
    }
    // A file that could not be written keeps the journal: its text waits in memory for a retry
    // or a later save, and a start before that finishes the change from the journal.
    bool written = true;
    for (const Entry& entry : entries)
        written = Write_Text(entry.kind, journal[entry.kind.name].get<std::string>()) && written;
    if (written) Close_Journal_When_Done();
    // The one wait for the disk: a change across files (a race's result, a box, a mission's
    // reward) is on disk before the game goes on, so a kill cannot lose it.
    m_Folder.wait_written();
    return written && !m_Folder.has_unsaved();
}

bool Save_Codec::Replay_Journal(const std::vector<Kind>& kinds) const {
    const engine::FileRead file = m_Folder.read_file(JOURNAL_FILE);
    if (file.status == engine::FileRead::Status::Missing) return false;
    const auto drop = [this](std::string_view why, std::string_view mark) {
        const std::optional<std::string> aside = m_Folder.keep_aside(JOURNAL_FILE, mark);
        engine::log::warn("===>> [SAVE] the journal of saves is not replayed ({}); kept as {}", why,
                          aside.value_or("(it could not be moved)"));
        return false;
    };
    const std::optional<engine::Json> journal = Read_Journal_Text(file);
    // A journal cut short by the kill never reached the files: the change did not happen.
    if (!journal || journal->empty())
        return drop(file.read() ? "it is unfinished" : std::string_view(file.reason), "unfinished");
    std::vector<std::pair<const Kind*, std::string>> files;
    for (const auto& entry : journal->items()) {
        const auto kind =
            std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) { return k.name == entry.key(); });
        if (kind == kinds.end()) return drop("it names " + entry.key() + ", which is no save file here", "foreign");
        const std::string text = entry.value().get<std::string>();
        engine::Json replayed, now;
        const std::string reason = Fitting_Json({engine::FileRead::Status::Read, text, {}}, kind->fits, replayed);
        if (!reason.empty()) return drop("its " + entry.key() + " cannot be read: " + reason, "unfinished");
        // A journal left by a change that later saves have gone past would take progress back.
        if (kind->progress && Fitting_Json(m_Folder.read_file(kind->name), kind->fits, now).empty() &&
            kind->progress(now) > kind->progress(replayed))
            return drop(fmt::format("{} holds more progress ({}) than its text in the journal ({})", kind->name,
                                    kind->progress(now), kind->progress(replayed)),
                        "stale");
        files.emplace_back(&*kind, text);
    }
    bool written = true;
    for (const auto& [kind, text] : files) written = Write_Text(*kind, text) && written;
    if (!written) {
        engine::log::error(
            "===>> [SAVE] the last change of a run that was stopped could not be finished; "
            "the journal stays for the next start");
        return false;
    }
    m_Folder.remove(JOURNAL_FILE);
    engine::log::warn("===>> [SAVE] the last change of a run that was stopped is finished: {} files written",
                      files.size());
    return true;
}

Save_Read_Result Save_Codec::Read_Json(const Kind& kind, const Apply& apply) const {
    const std::string& name = kind.name;
    const std::string backup = Backup_Name(name);
    const engine::FileRead main = m_Folder.read_file(name);
    const engine::FileRead copy = m_Folder.read_file(backup);
    if (Unreachable(main) || Unreachable(copy)) {
        // Either may hold the player's progress: neither is moved, replaced or read around.
        engine::log::error("===>> [SAVE] {} cannot be read ({}); it and its backup are left as they are",
                           m_Folder.path(Unreachable(main) ? name : backup).string(),
                           Unreachable(main) ? main.reason : copy.reason);
        return Save_Read_Result::Denied;
    }
    engine::Json main_json, copy_json;
    const std::string main_reason = Fitting_Json(main, kind.fits, main_json);
    const std::string copy_reason = Fitting_Json(copy, kind.fits, copy_json);
    const bool main_good = main_reason.empty(), copy_good = copy_reason.empty();
    if (main_good && copy_good && kind.progress && kind.progress(copy_json) > kind.progress(main_json)) {
        // The file fell behind its backup (a write of it was lost, or an old copy was put back).
        const std::optional<std::string> aside = m_Folder.keep_aside(name, "less-progress");
        engine::log::warn(
            "===>> [SAVE] {} holds less progress ({}) than its last good copy {} ({}): the copy is "
            "used and the file is kept as {}",
            name, kind.progress(main_json), backup, kind.progress(copy_json),
            aside.value_or("(it could not be moved)"));
        m_Folder.write(name, copy.text);
        apply(copy_json);
        return Save_Read_Result::Restored;
    }
    if (main_good) {
        apply(main_json);
        return Save_Read_Result::Read;
    }
    const bool main_missing = main.status == engine::FileRead::Status::Missing;
    if (!main_missing) {
        std::optional<std::string> aside = m_Folder.keep_aside(name, "unreadable");
        engine::log::error("===>> [SAVE] {} cannot be read: {}; it is kept as {}", m_Folder.path(name).string(),
                           main_reason, aside.value_or("(it could not be moved)"));
    }
    if (copy_good) {
        m_Folder.write(name, copy.text);
        engine::log::warn("===>> [SAVE] {} {}: restored from its last good copy {}", name,
                          main_missing ? "is missing" : "was unreadable", backup);
        apply(copy_json);
        return Save_Read_Result::Restored;
    }
    if (copy.status == engine::FileRead::Status::Missing)
        return main_missing ? Save_Read_Result::Missing : Save_Read_Result::Unreadable;
    std::optional<std::string> backup_aside = m_Folder.keep_aside(backup, "unreadable");
    engine::log::error("===>> [SAVE] the last good copy {} cannot be read either: {}; kept as {}", backup, copy_reason,
                       backup_aside.value_or("(it could not be moved)"));
    return Save_Read_Result::Unreadable;
}
