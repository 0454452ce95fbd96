#pragma once
// A folder of its own under the system's temporary folder, removed with everything in it when
// the test is done. Unique per use, since several build trees run these tests at once.
#include <filesystem>
#include <random>
#include <string>

namespace atlas {

class TempFolder {
public:
    TempFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("atlas_test_" + std::to_string(std::random_device{}()) + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(path_);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace atlas
