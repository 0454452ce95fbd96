#pragma once
// Files for the sound tests: a fresh temporary directory and whole-file reads.
#include <filesystem>
#include <string>

// A fresh, empty directory removed again when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string read_text(const std::filesystem::path& file);
