#pragma once
// The codec of every save file of the game: a record becomes JSON (members in declaration
// order, no white space), the JSON text's UTF-8 bytes become standard Base64, and that text
// replaces the file in the data folder.
//
// Saves are kept safe:
// - a file is replaced atomically (the data folder writes a temporary file, flushes, renames);
// - before a good file is replaced, its text is kept as "<name>.bak", the newest good copy;
// - a file that is missing, not a file, or cannot be read (empty, not Base64, not JSON, not
//   fitting the record) gives way to its backup when the backup is good; a broken file is moved
//   aside under a new name and logged, never overwritten; only with no good copy at all does
//   the caller start from its defaults;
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
    Restored,    // the file was missing or unreadable (and kept aside); its backup was read and put back
    Unreadable,  // the file (and its backup, if any) was unreadable and kept aside: the record is untouched
};

class Save_Codec {
public:
    explicit Save_Codec(const engine::DataFolder& folder) : m_Folder(folder) {}

    static std::string Backup_Name(std::string_view name) { return std::string(name) + ".bak"; }

    // `apply` puts the JSON into the caller's record, or only tries to; it throws when the JSON
    // does not fit the record.
    using Apply = std::function<void(const engine::Json&)>;
    // How much progress a record's JSON holds (a number that only grows in play), or empty.
    using Progress = std::function<long long(const engine::Json&)>;

    // One file to write: its name, the record's JSON and how to tell a file of that record.
    struct Entry {
        std::string name;
        engine::Json json;
        Apply fits;
        Progress progress;
    };
    template <class Record>
    static Entry Entry_Of(std::string_view name, const Record& record) {
        Entry entry{std::string(name), engine::Json(record), [](const engine::Json& json) { json.get<Record>(); }, {}};
        if constexpr (requires(const Record& r) { Save_Progress(r); })
            entry.progress = [](const engine::Json& json) {
                return static_cast<long long>(Save_Progress(json.get<Record>()));
            };
        return entry;
    }

    // Writes the record; false (logged) when the file could not be written.
    template <class Record>
    bool Write(std::string_view name, const Record& record) const {
        return Write_Entry(Entry_Of(name, record));
    }

    // Writes several files as one change: their texts go to a journal first, so a run killed
    // between two of them finishes the change at the next start (Replay_Journal) instead of
    // leaving one file counting what the other does not.
    bool Write_Together(const std::vector<Entry>& entries) const;
    // Finishes the change a killed run left in the journal; true when there was one.
    bool Replay_Journal() const;
    static constexpr const char* JOURNAL_FILE = "saves.journal";

    // Reads the file's members into record. Members the file lacks keep the record's values,
    // members the record lacks are ignored; on any failure record is left as it was.
    template <class Record>
    Save_Read_Result Read(std::string_view name, Record& record) const {
        return Read_Json(name, [&record](const engine::Json& json) {
            Record read = record;
            json.get_to(read);
            record = std::move(read);
        });
    }

    // The file in place is kept as the backup when it fits the record, else kept aside.
    bool Write_Entry(const Entry& entry) const;
    Save_Read_Result Read_Json(std::string_view name, const Apply& apply) const;

private:
    // The backup's progress when it is a good copy holding more than current_text; else empty.
    std::optional<long long> Backup_Ahead(std::string_view name, const std::string& current_text,
                                          const Progress& progress) const;
    Save_Read_Result Read_Backup(std::string_view name, const Apply& apply, bool main_missing) const;
    // Keeps the file in place as the backup when it reads as `fits`, else moves it aside.
    void Keep_Current(std::string_view name, const Apply& fits, const Progress& progress) const;

    const engine::DataFolder& m_Folder;
};
