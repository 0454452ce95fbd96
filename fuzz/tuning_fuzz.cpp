// The manager tuning file: anything wrong in it is a Tuning_Error, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/manager_tuning.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        Parse_Manager_Tuning(text, "fuzz input");
    } catch (const Tuning_Error&) {
    }
    return 0;
}
