// "Reminders.json" left by an earlier run: any text is read into the schedule or kept aside.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "notify/file_backend.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& root = fuzz::scratch_folder("reminders_fuzz");
    fuzz::put_only(root, notify::FileBackend::kFileName, std::string_view(reinterpret_cast<const char*>(data), size));
    notify::FileBackend reminders(engine::DataFolder(root), [] { return std::int64_t{1'700'000'000'000}; });
    reminders.take_due();
    return 0;
}
