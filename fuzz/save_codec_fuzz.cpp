// A save file's text, as found in the data folder: the codec must refuse anything that is not
// Base64 of JSON with a reason, and every save record must either take the JSON or refuse it
// with a JSON exception (never crash, never read a number that does not fit).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/game_data.h"
#include "core/save_codec.h"

namespace {

template <class Record>
void try_record(const engine::Json& json) {
    Record record;
    try {
        json.get_to(record);
    } catch (const nlohmann::json::exception&) {
        return;
    }
    // A record that was read writes out and reads back to itself.
    Record again;
    engine::Json(record).get_to(again);
    if (engine::Json(again) != engine::Json(record)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Json json;
    std::string reason;
    if (!Decode_Save_Text(text, json, reason)) {
        if (reason.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    // What the codec writes, it reads back unchanged.
    engine::Json again;
    if (!Decode_Save_Text(Encode_Save_Text(json), again, reason) || again != json) std::abort();

    try_record<Game_Data>(json);
    try_record<Car_Skin_Data>(json);
    try_record<Mission_Data>(json);
    try_record<Once_Box_Data>(json);
    try_record<Policy_Data>(json);
    return 0;
}
