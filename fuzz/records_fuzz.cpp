// JSON text from outside (a server's answer, a save's decoded text) read into each record: it
// either fits or is refused with a JSON exception. The reward records (AD, FBD, SC, TB, REW)
// and the policy answers are among them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/edit_mgr.h"
#include "core/game_data.h"
#include "core/game_mgr_server.h"
#include "engine/record.h"
#include "localisation/tutorial_mgr.h"
#include "rewards/customer_service.h"
#include "rewards/reward_records.h"
#include "services/rank_mgr.h"
#include "services/scene_terms.h"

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
    engine::Json json;
    try {
        json = engine::parse_json(text);
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    try_record<Json_Data_Server>(json);
    try_record<RankRecv>(json);
    try_record<Edit_Values>(json);
    try_record<Tutorial_Info>(json);
    try_record<Game_Data>(json);
    try_record<Car_Skin_Data>(json);
    try_record<Mission_Data>(json);
    try_record<Car_Skin_Data>(json);
    try_record<Once_Box_Data>(json);
    try_record<Policy_Data>(json);
    try_record<Atten_Data>(json);
    try_record<First_Race_Data>(json);
    try_record<Star_Card_Data>(json);
    try_record<Time_Bonus_Data>(json);
    try_record<Review_Data>(json);
    try_record<Json_Data_CS>(json);
    try_record<Json_Data_GDPR>(json);
    return 0;
}
