/*
 * Moves records between JSON and save files, and keeps each file, its backup and a shared journal
 * consistent when a run is cut off. A write passes through Write_Entry and Keep_Current before the
 * folder replaces the file; a read goes from Read_Json through Apply_Text and falls back to
 * Read_Backup. Write_Together wraps several entries in a journal that Replay_Journal finishes
 * later, so the replay belongs before the first read of a start, or the records may show half a
 * change. Decoding problems travel as reason strings, where an empty one means success.
 */
#include "core/save_codec.h"

#include <cctype>

#include "crypto/base64.h"
#include "engine/log.h"

namespace {

// Reads text into the caller's record; "" on success, else why it could not.
std::string Apply_Text(std::string_view text, const Save_Codec::Apply& apply) {
    engine::Json json;
    std::string reason;
    if (!Decode_Save_Text(text, json, reason)) return reason;
    // Only the JSON library's exceptions become a reason; anything else that apply throws goes on
    // to the caller.
    try {
        apply(json);
    } catch (const nlohmann::json::exception& e) {
        return std::string("its members do not fit the record (") + e.what() + ")";
    }
    return {};
}

}  // namespace

std::string Encode_Save_Text(const engine::Json& json) { return crypto::base64_encode(json.dump()); }

bool Decode_Save_Text(std::string_view text, engine::Json& json, std::string& reason) {
    // Line breaks and spaces are no part of Base64: a file touched by an editor still reads.
    std::string base64(text);
    // The parameter is unsigned because std::isspace is undefined for negative values, which a
    // plain char above 127 can have. "e3 0=" becomes "e30=", which decodes to {}.
    std::erase_if(base64, [](unsigned char c) { return std::isspace(c); });
    // Tested after the blanks are gone, so a file of line breaks alone also counts as empty.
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
        json = engine::Json::parse(*bytes);  // also rejects bytes that are not UTF-8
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

void Save_Codec::Keep_Current(std::string_view name, const Apply& fits, const Progress& progress) const {
    if (m_Folder.present(name) && !m_Folder.exists(name)) {
        if (auto aside = m_Folder.keep_aside(name, "not-a-file"))
            engine::log::error("===>> [SAVE] {} is not a file; kept as {}", name, *aside);
        return;
    }
    // With no file in place there is nothing to keep, so a first save ends here and leaves a
    // backup alone.
    std::optional<std::string> current = m_Folder.read(name);
    if (!current) return;
    // Here fits serves only as a test. A file that fails it must not become the backup, since it
    // would displace the last good copy.
    const std::string reason = Apply_Text(*current, fits);
    if (!reason.empty()) {
        if (auto aside = m_Folder.keep_aside(name, "unreadable"))
            engine::log::error("===>> [SAVE] {} could not be read before saving ({}); kept as {}", name, reason,
                               *aside);
        return;
    }
    const std::string backup = Backup_Name(name);
    // The move has to come before keep_copy, which gives the backup's name to the current file.
    if (std::optional<long long> kept = Backup_Ahead(name, *current, progress)) {
        const std::optional<std::string> aside = m_Folder.keep_aside(backup, "more-progress");
        engine::log::warn("===>> [SAVE] {} holds more progress ({}) than {} that would replace it; it is kept as {}",
                          backup, *kept, name, aside.value_or("(it could not be moved)"));
    }
    // The good file in place becomes the backup by a second name, with no flush of its own.
    m_Folder.keep_copy(name, backup);
}

bool Save_Codec::Write_Entry(const Entry& entry) const {
    const std::string text = Encode_Save_Text(entry.json);
    // Without this test, saving an unchanged record twice would make the backup a copy of the same
    // text and lose the older state.
    if (m_Folder.read(entry.name) == text) return true;  // saved already: the file and its backup stay as they are
    Keep_Current(entry.name, entry.fits, entry.progress);
    return m_Folder.write(entry.name, text);
}

bool Save_Codec::Write_Together(const std::vector<Entry>& entries) const {
    // A change across files goes to disk at once, journal first: held writes would reach the
    // disk later and in any order, so a kill between them could count it in one file only.
    struct Write_Through {
        const engine::DataFolder& folder;
        // Initialised before the constructor body turns holding off, so it records the caller's
        // setting. The destructor puts that back on every way out, exceptions included.
        const bool held = folder.holding_writes();
        explicit Write_Through(const engine::DataFolder& f) : folder(f) {
            folder.hold_writes(false);
            // Sends writes held from earlier to disk now, so they cannot land after the journal.
            folder.flush();
        }
        ~Write_Through() { folder.hold_writes(held); }
    } through(m_Folder);
    engine::Json journal = engine::Json::object();
    for (const Entry& entry : entries) journal[entry.name] = Encode_Save_Text(entry.json);
    if (!m_Folder.write(JOURNAL_FILE, journal.dump())) {
        // Without the journal the files are still written, one by one.
        engine::log::error("===>> [SAVE] the journal cannot be written: the files are saved one by one");
    }
    bool written = true;
    // Write_Entry stands left of && so that the remaining entries are still written after one has
    // failed.
    for (const Entry& entry : entries) written = Write_Entry(entry) && written;
    // After a failed write the journal stays, and Replay_Journal can try the whole change again.
    if (written) m_Folder.remove(JOURNAL_FILE);
    return written;
}

bool Save_Codec::Replay_Journal() const {
    if (!m_Folder.present(JOURNAL_FILE)) return false;
    std::optional<std::string> text = m_Folder.read(JOURNAL_FILE);
    engine::Json journal;
    try {
        // A journal that cannot be read counts as empty text, which does not parse. The exception
        // is swallowed on purpose: journal stays null, and the test for an object below rejects
        // it.
        journal = engine::Json::parse(text.value_or(""));
    } catch (const nlohmann::json::exception&) {
    }
    // The texts are collected first and written only once the whole journal has passed: with a bad
    // third entry, the first two are not written either.
    std::vector<std::pair<std::string, std::string>> files;
    bool good = journal.is_object() && !journal.empty();
    for (auto it = journal.begin(); good && it != journal.end(); ++it) {
        engine::Json decoded;
        std::string reason;
        const std::string& name = it.key();
        // A name with a slash could lead out of the folder's top level, and the journal's own name
        // would overwrite the file being replayed.
        good = it->is_string() && name.find('/') == std::string::npos && name != JOURNAL_FILE &&
               Decode_Save_Text(it->get<std::string>(), decoded, reason);
        if (good) files.emplace_back(name, it->get<std::string>());
    }
    if (!good) {
        // A journal cut short by the kill never reached the files: the change did not happen.
        const std::optional<std::string> aside = m_Folder.keep_aside(JOURNAL_FILE, "unfinished");
        engine::log::warn("===>> [SAVE] an unfinished journal of saves is dropped; kept as {}",
                          aside.value_or("(it could not be moved)"));
        return false;
    }
    // The journal does not say which record a file belongs to, so any valid JSON passes as a good
    // file, and the empty progress turns the comparison with the backup off.
    const Apply any_json = [](const engine::Json&) {};
    for (const auto& [name, file_text] : files) {
        Keep_Current(name, any_json, {});
        m_Folder.write(name, file_text);
    }
    // Comes after the writes: a replay stopped earlier finds the journal again and writes the same
    // texts once more.
    m_Folder.remove(JOURNAL_FILE);
    engine::log::warn("===>> [SAVE] the last change of a run that was stopped is finished: {} files written",
                      files.size());
    return true;
}

Save_Read_Result Save_Codec::Read_Json(std::string_view name, const Apply& apply) const {
    if (!m_Folder.present(name)) return Read_Backup(name, apply, true);
    std::string reason = "it is not a file";
    if (m_Folder.exists(name)) {
        std::optional<std::string> text = m_Folder.read(name);
        reason = text ? Apply_Text(*text, apply) : "it cannot be opened";
        if (reason.empty()) return Save_Read_Result::Read;
    }
    // Moved away before Read_Backup runs, because a restore writes to this same name and would
    // overwrite the broken file.
    std::optional<std::string> aside = m_Folder.keep_aside(name, "unreadable");
    engine::log::error("===>> [SAVE] {} cannot be read: {}; it is kept as {}", m_Folder.path(name).string(), reason,
                       aside.value_or("(it could not be moved)"));
    return Read_Backup(name, apply, false);
}

Save_Read_Result Save_Codec::Read_Backup(std::string_view name, const Apply& apply, bool main_missing) const {
    const std::string backup = Backup_Name(name);
    // With no backup, main_missing decides the result: Missing for a record never saved,
    // Unreadable when a broken file was there.
    if (!m_Folder.present(backup)) return main_missing ? Save_Read_Result::Missing : Save_Read_Result::Unreadable;
    std::optional<std::string> backup_text = m_Folder.exists(backup) ? m_Folder.read(backup) : std::nullopt;
    std::string backup_reason = backup_text ? Apply_Text(*backup_text, apply) : "it cannot be opened";
    if (backup_reason.empty()) {
        // The text goes back exactly as read, not encoded anew, and the backup itself stays in
        // place.
        m_Folder.write(name, *backup_text);
        engine::log::warn("===>> [SAVE] {} {}: restored from its last good copy {}", name,
                          main_missing ? "is missing" : "was unreadable", backup);
        return Save_Read_Result::Restored;
    }
    std::optional<std::string> backup_aside = m_Folder.keep_aside(backup, "unreadable");
    engine::log::error("===>> [SAVE] the last good copy {} cannot be read either: {}; kept as {}", backup,
                       backup_reason, backup_aside.value_or("(it could not be moved)"));
    return Save_Read_Result::Unreadable;
}
