// A settings file given with --config, or the "game-settings.json" of the data folder: any text
// is refused with a reason or read, and the online settings take whatever members it holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/config.h"
#include "scratch_folder.h"
#include "services/online_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& root = fuzz::scratch_folder("config_fuzz");
    fuzz::put_only(root, Online_Settings::FILE_NAME, std::string_view(reinterpret_cast<const char*>(data), size));
    std::string error;
    const std::optional<engine::Config> config = engine::Config::load(root / Online_Settings::FILE_NAME, error);
    if (!config) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const Online_Settings settings(config->values());
    config->get_int("port", 0);
    config->get_bool("offline", false);
    return 0;
}
