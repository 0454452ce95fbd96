#pragma once
// The codec of every save file of the game: a record becomes JSON (members in declaration
// order, no white space), the JSON text's UTF-8 bytes become standard Base64, and that text
// replaces the file in the data folder.
//
// Saves are kept safe:
// - a file is replaced atomically (the data folder writes a temporary file, flushes, renames);
// - before a good file is replaced, its text is kept as "<name>.bak", the newest good copy;
// - a file is only taken with its record's shape (Check_Save_Shape) and when it holds no less
//   progress than its backup; a file that is missing, not a regular file, too large, behind its
//   backup or cannot be read (empty, not Base64, not JSON, nested too deep, not fitting the
//   record) gives way to its backup when the backup is good; a broken file is moved aside under
//   a new name and logged, never overwritten; only with no good copy at all does the caller
//   start from its defaults; a file that may not be read (permissions) is left alone (Denied);
// - a backup that holds more progress than the file about to replace it (a record type says
//   what its progress is with a `Save_Progress` function) is moved aside with a log line, not
//   overwritten.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data_folder.h"
#include "engine/record.h"

// The file's text for a JSON value, and back (false with a reason when the text is not one).
std::string Encode_Save_Text(const engine::Json& json);
bool Decode_Save_Text(std::string_view text, engine::Json& json, std::string& reason);

enum class Save_Read_Result {
    Missing,     // no file and no backup: the record is untouched
    Read,        // the file was read into the record
    Restored,    // the file was missing, unreadable or behind its backup (and kept aside); the backup was read and put
                 // back
    Unreadable,  // the file (and its backup, if any) was unreadable and kept aside: the record is untouched
    Denied,      // the file or its backup may not be read (permissions): both stay as they are, the record is untouched
};

// Whether JSON has the shape of Record: an object holding at least one of the record's own
// members and every member the record requires (a record type names those with a
// `Save_Required_Members(const Record*)` function). Throws a JSON exception saying what is wrong.
template <class Record>
void Check_Save_Shape(const engine::Json& json) {
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "a record must be a JSON object", &json);
    static const engine::Json fresh = engine::Json(Record{});
    bool known = false;
    for (auto it = fresh.begin(); !known && it != fresh.end(); ++it) known = json.contains(it.key());
    if (!known) throw nlohmann::json::out_of_range::create(403, "it holds none of the record's members", &json);
    if constexpr (requires { Save_Required_Members(static_cast<const Record*>(nullptr)); })
        for (std::string_view member : Save_Required_Members(static_cast<const Record*>(nullptr)))
            if (!json.contains(member))
                throw nlohmann::json::out_of_range::create(403, "its member \"" + std::string(member) + "\" is missing",
                                                           &json);
}

class Save_Codec {
public:
    explicit Save_Codec(const engine::DataFolder& folder) : m_Folder(folder) {}

    static std::string Backup_Name(std::string_view name) { return std::string(name) + ".bak"; }

    // `apply` puts the JSON into the caller's record, or only tries to; it throws when the JSON
    // does not fit the record.
    using Apply = std::function<void(const engine::Json&)>;
    // How much progress a record's JSON holds (a number that only grows in play), or empty.
    using Progress = std::function<long long(const engine::Json&)>;

    // A save file of one record type: its name, how to tell a file of that record (its shape and
    // its members' kinds) and what progress it holds.
    struct Kind {
        std::string name;
        Apply fits;
        Progress progress;
    };
    template <class Record>
    static Kind Kind_Of(std::string_view name) {
        Kind kind{std::string(name),
                  [](const engine::Json& json) {
                      Check_Save_Shape<Record>(json);
                      json.get<Record>();
                  },
                  {}};
        if constexpr (requires(const Record& r) { Save_Progress(r); })
            kind.progress = [](const engine::Json& json) {
                return static_cast<long long>(Save_Progress(json.get<Record>()));
            };
        return kind;
    }

    // One file to write: its kind and the record's JSON.
    struct Entry {
        Kind kind;
        engine::Json json;
    };
    template <class Record>
    static Entry Entry_Of(std::string_view name, const Record& record) {
        return Entry{Kind_Of<Record>(name), engine::Json(record)};
    }

    // Writes the record; false (logged) when the file could not be written.
    template <class Record>
    bool Write(std::string_view name, const Record& record) const {
        return Write_Entry(Entry_Of(name, record));
    }

    // Writes several files as one change: their texts go to a journal first, so a run killed
    // between two of them finishes the change at the next start (Replay_Journal) instead of
    // leaving one file counting what the other does not. A file that could not be written stays
    // in the journal; a later save of it updates the journal too, so a replay never goes back.
    bool Write_Together(const std::vector<Entry>& entries) const;
    // Finishes the change a killed run left in the journal; true when there was one. Only the
    // kinds given may be named in it, each text must have its kind's shape, and no file may hold
    // more progress than the journal's text for it: anything else means the journal is not the
    // last change (or not one of ours), and it is kept aside unreplayed.
    bool Replay_Journal(const std::vector<Kind>& kinds) const;
    static constexpr const char* JOURNAL_FILE = "saves.journal";

    // Reads the file's members into record. Members the file lacks keep the record's values,
    // members the record lacks are ignored; on any failure record is left as it was.
    template <class Record>
    Save_Read_Result Read(std::string_view name, Record& record) const {
        return Read_Json(Kind_Of<Record>(name), [&record](const engine::Json& json) {
            Record read = record;
            json.get_to(read);
            record = std::move(read);
        });
    }

    // Writes the record unless the file holds it already; a file in place that does not fit the
    // record is kept aside first, and the backup becomes a copy of what was written.
    bool Write_Entry(const Entry& entry) const;
    Save_Read_Result Read_Json(const Kind& kind, const Apply& apply) const;

private:
    // The backup's progress when it is a good copy holding more than current_text; else empty.
    std::optional<long long> Backup_Ahead(std::string_view name, const std::string& current_text,
                                          const Progress& progress) const;
    // Moves the file in place aside when it is not a regular file or does not read as `fits`;
    // false when it may not be replaced at all (it exists but cannot be read).
    bool Set_Aside_Broken(std::string_view name, const Apply& fits) const;
    // Makes the backup a copy of the file just written, unless the backup holds more progress
    // than it: that backup is kept aside with a log line first.
    void Keep_Backup(std::string_view name, const std::string& written, const Progress& progress) const;
    bool Write_Text(const Kind& kind, const std::string& text) const;
    // A file named in a pending journal is saved anew: the journal takes its new text first (a
    // replay then writes the newest text, never an older one), and once every file of the
    // journal holds its text on disk the journal goes.
    void Follow_Journal(std::string_view name, const std::string& text) const;
    void Close_Journal_When_Done() const;

    const engine::DataFolder& m_Folder;
};
