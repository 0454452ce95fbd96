#pragma once
// The codec of every save file of the game: a record becomes JSON (members in declaration
// order, no white space), the JSON text's UTF-8 bytes become standard Base64, and that text
// replaces the file in the data folder.
//
// Saves are kept safe:
// - a file is replaced atomically (the data folder writes a temporary file, flushes, renames);
// - before a good file is replaced, its text is kept as "<name>.bak", the newest good copy;
// - a file that cannot be read (empty, not Base64, not JSON, not fitting the record) is moved
//   aside under a new name and logged, never overwritten; the backup takes its place when it
//   is good, else the caller starts from its defaults.
#include <functional>
#include <string>
#include <string_view>

#include "engine/data_folder.h"
#include "engine/record.h"

// The file's text for a JSON value, and back (false with a reason when the text is not one).
std::string Encode_Save_Text(const engine::Json& json);
bool Decode_Save_Text(std::string_view text, engine::Json& json, std::string& reason);

enum class Save_Read_Result {
    Missing,     // no file: the record is untouched
    Read,        // the file was read into the record
    Restored,    // the file was unreadable and kept aside; its backup was read and put back
    Unreadable,  // the file (and its backup, if any) was unreadable and kept aside: the record is untouched
};

class Save_Codec {
public:
    explicit Save_Codec(const engine::DataFolder& folder) : m_Folder(folder) {}

    static std::string Backup_Name(std::string_view name) { return std::string(name) + ".bak"; }

    // Writes the record; false (logged) when the file could not be written.
    template <class Record>
    bool Write(std::string_view name, const Record& record) const {
        return Write_Json(name, engine::Json(record), [](const engine::Json& json) { json.get<Record>(); });
    }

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

    // `apply` puts the JSON into the caller's record, or only tries to; it throws when the JSON
    // does not fit the record.
    using Apply = std::function<void(const engine::Json&)>;
    // The file in place is kept as the backup when it fits the record, else kept aside.
    bool Write_Json(std::string_view name, const engine::Json& json, const Apply& fits) const;
    Save_Read_Result Read_Json(std::string_view name, const Apply& apply) const;

private:
    const engine::DataFolder& m_Folder;
};
