// A run file as the game service receives it: the reader must refuse anything that is not a run
// with a reason (never crash, never allocate by a claimed count beyond the file), and a run it
// takes writes out and reads back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "race/run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string reason;
    const std::optional<Run> run = Decode_Run(bytes, reason);
    if (!run) {
        if (reason.empty()) std::abort();
        return 0;
    }
    const std::optional<Run> again = Decode_Run(Encode_Run(*run), reason);
    if (!again || !(*again == *run)) std::abort();
    return 0;
}
