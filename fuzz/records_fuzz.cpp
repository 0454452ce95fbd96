// JSON text from outside (a server's answer, a save's decoded text) read into each record: it
// either fits or is refused with a JSON exception.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/edit_mgr.h"
#include "core/game_data.h"
#include "core/game_mgr_server.h"
#include "engine/record.h"
#include "localisation/tutorial_mgr.h"
#include "services/rank_mgr.h"

namespace {

template <class Record>
void try_record(const engine::Json& json) {
    Record record;
    try {
        json.get_to(record);
    } catch (const nlohmann::json::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::Json json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded()) return 0;
    try_record<Json_Data_Server>(json);
    try_record<RankRecv>(json);
    try_record<Edit_Values>(json);
    try_record<Tutorial_Info>(json);
    try_record<Game_Data>(json);
    try_record<Car_Skin_Data>(json);
    try_record<Mission_Data>(json);
    return 0;
}
