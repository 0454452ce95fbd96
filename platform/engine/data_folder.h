#pragma once
// The persistent data folder: save files, stored settings and the log live here.
// Every write goes to a temporary file in the same folder that is flushed to disk and
// then renamed over the old file, so a crash mid-write never leaves a broken file. A write of
// the text the file already holds (as this folder last wrote or read it, and the file is
// unchanged since) touches nothing, so that callers saving the same state cost no flush.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/outside_file.h"
#include "engine/save_writer.h"

namespace engine {

class DataFolder {
public:
    DataFolder() = default;
    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path path(std::string_view name) const { return root_ / std::string(name); }
    // A regular file of that name exists.
    bool exists(std::string_view name) const;
    // Anything of that name exists: a file, a folder, a link.
    bool present(std::string_view name) const;

    // The whole file, or nothing when it does not exist or cannot be read.
    std::optional<std::string> read(std::string_view name) const;
    // The whole file, or why it was not read: only a regular file of at most kOutsideFileLimit
    // bytes is read, never through a link.
    FileRead read_file(std::string_view name) const;
    // Replaces the file atomically; false with a logged reason when it could not be written
    // (the old file is then untouched).
    bool write(std::string_view name, std::string_view text) const;
    // Moves a file aside under a new name that says why (e.g. "GD.json.unreadable-20261223-041500"),
    // so a broken file is kept for inspection and never silently overwritten. Returns the new name.
    std::optional<std::string> keep_aside(std::string_view name, std::string_view reason) const;
    // Deletes a file; false (logged) when it existed and could not be deleted.
    bool remove(std::string_view name) const;
    // Deletes the temporary files of writes that a killed run left behind (their process is gone);
    // returns how many were deleted.
    int remove_leftover_temporaries() const;
    // Whether a file can be created, written and renamed here: "" when it can, else why not.
    std::string check_writable() const;

    // While held, writes (and copies) wait in memory, newest text only, until flush(): a file
    // changed many times during a race is written once. Reads and exists() see the held text.
    void hold_writes(bool hold) const { holding_ = hold; }
    bool holding_writes() const { return holding_; }
    // Writes out what is held, each file once; false when one could not be written (logged).
    bool flush() const;

    // A write that fails (a full disk, a folder turned read-only) keeps its newest text here:
    // reads see it, so the game plays on with its progress in memory, and retry_unsaved()
    // writes it when the disk takes it again.
    bool has_unsaved() const;
    // "GD.json (No space left on device)" for the files still unsaved, "" when none.
    std::string unsaved_summary() const;
    // Tries every unsaved file again; true when none is left.
    bool retry_unsaved() const;

    // For tests: a write of a file for which `fault` answers an errno fails with that error
    // before anything is touched, as a full or broken disk would (0: the write goes ahead).
    using WriteFault = int (*)(std::string_view name);
    void set_write_fault(WriteFault fault) const;

    // From now on writes and deletions go to a writer thread (SaveWriter) and the caller never
    // waits for the disk: reads see what is queued, and the queue is written in order, one
    // folder flush per batch. Copies of this folder share the writer.
    void write_in_background() const;
    bool writes_in_background() const { return writer_ != nullptr; }
    // Waits until every queued write is on disk (or one failed); at once without a writer.
    void wait_written() const;

    // The default folder: $XDG_DATA_HOME/dashorbit, else ~/.local/share/dashorbit.
    static std::filesystem::path default_root();

private:
    // What a file held when this folder last wrote or read it, and how it looked on disk then.
    struct Known {
        std::string text;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified{};
    };
    void remember(std::string_view name, std::string_view text) const;
    bool holds_already(std::string_view name, std::string_view text) const;
    // Whether writing text would change nothing: the queue's, the unsaved or the known text is it.
    bool written_already(std::string_view name, std::string_view text) const;
    void forget(std::string_view name) const { known_.erase(std::string(name)); }

    bool write_now(std::string_view name, std::string_view text) const;
    // One write to disk (or the injected fault): "" on success, else why not.
    std::string attempt_write(std::string_view name, std::string_view text) const;

    std::filesystem::path root_;
    mutable std::map<std::string, Known, std::less<>> known_;
    mutable bool holding_ = false;
    mutable std::map<std::string, std::string, std::less<>> held_;  // newest text of each held file
    struct Unsaved {
        std::string text;
        std::string reason;
    };
    mutable std::map<std::string, Unsaved, std::less<>> unsaved_;  // newest text of each failed write
    mutable WriteFault fault_ = nullptr;
    mutable std::shared_ptr<SaveWriter> writer_;
    // Records the outcome of writing a file: success forgets an earlier failure of it.
    bool note_write(std::string_view name, std::string_view text, const std::string& reason) const;
};

// Writes text to path through a temporary file, fsync, rename and an fsync of the folder (so
// a power cut cannot lose the rename). Returns an empty string on success, else the reason.
std::string write_file_atomically(const std::filesystem::path& path, std::string_view text);
// The two halves of that: the temporary file beside `path` written and flushed to disk, then
// renamed over `path` (the temporary goes when either fails).
std::filesystem::path temp_path(const std::filesystem::path& path);
std::string write_temp_synced(const std::filesystem::path& temp, std::string_view text);
std::string rename_into(const std::filesystem::path& temp, const std::filesystem::path& path);
// rename_into without the folder's flush, and the flush alone (for a batch of renames).
std::string rename_only(const std::filesystem::path& temp, const std::filesystem::path& path);
std::string flush_folder(const std::filesystem::path& folder);

}  // namespace engine
