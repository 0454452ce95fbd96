#pragma once
// The persistent data folder: save files, stored settings and the log live here.
// Every write goes to a temporary file in the same folder that is flushed to disk and
// then renamed over the old file, so a crash mid-write never leaves a broken file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

    // The default folder: $XDG_DATA_HOME/dashorbit, else ~/.local/share/dashorbit.
    static std::filesystem::path default_root();

private:
    std::filesystem::path root_;
};

// Writes text to path through a temporary file, fsync, rename and an fsync of the folder (so
// a power cut cannot lose the rename). Returns an empty string on success, else the reason.
std::string write_file_atomically(const std::filesystem::path& path, std::string_view text);

}  // namespace engine
