// "settings.json" as found in the data folder: any text is read into the stored settings or
// kept aside, and what was read is written back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/stored_settings.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& root = fuzz::scratch_folder("settings_fuzz");
    fuzz::put_only(root, engine::StoredSettings::kFileName,
                   std::string_view(reinterpret_cast<const char*>(data), size));
    const engine::DataFolder folder(root);
    engine::StoredSettings settings(&folder);
    const std::string id = settings.get_string("DeviceId");
    settings.set_string("Fuzz_Mark", "1");  // writes the file (and its backup) back
    const engine::StoredSettings again(&folder);
    if (again.get_string("DeviceId") != id || again.get_string("Fuzz_Mark") != "1") std::abort();
    return 0;
}
