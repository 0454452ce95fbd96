#pragma once
// A data folder of the harness's own under the temporary folder, made once per process, for
// readers that take their input from a file of the data folder.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/log.h"

namespace fuzz {

inline const std::filesystem::path& scratch_folder(const char* harness) {
    static const std::filesystem::path folder = [harness] {
        engine::log::set_quiet(true);
        auto path = std::filesystem::temp_directory_path() / (std::string(harness) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// Leaves only `name` in the folder, holding text.
inline void put_only(const std::filesystem::path& folder, const char* name, std::string_view text) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
    std::ofstream(folder / name, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace fuzz
