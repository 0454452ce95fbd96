/*
 * Implements the temporary directory and the text reader for the sound tests.
 */
#include "tests/sound_synth/test_files.h"

#include <unistd.h>
#include <atomic>
#include <fstream>
#include <sstream>

TempDir::TempDir() {
    // Process id and counter together keep parallel test processes and several directories in one
    // process apart.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("dash_sound_synth_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string read_text(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
