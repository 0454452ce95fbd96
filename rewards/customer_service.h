#pragma once
// The customer-service exchange: the game asks the maker's service for a personal service id
// and, with that id, for a compensation the service staff booked (jewels or the removal of
// ads). The id is kept in the stored settings under "QZ_CS_ID". The service marks a
// compensation paid when it answers, so the game saves the jewels at once; every failure
// (no network, an answer that does not decode) changes nothing.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/record.h"
#include "engine/routine.h"

class Game_MGR;
namespace engine {
class Runtime;
class StoredSettings;
}  // namespace engine

// The service's answer.
struct Json_Data_CS {
    int result = 0;  // 100 a new id, 200 a compensation, anything else nothing to do
    std::string csid;
    int noad = 0;
    int jewel = 0;
};
DASH_RECORD(Json_Data_CS, result, csid, noad, jewel)

class Customer_Service {
public:
    static constexpr const char* CS_ID_SETTING = "QZ_CS_ID";
    static constexpr int RESULT_NEW_ID = 100;
    static constexpr int RESULT_COMPENSATION = 200;
    static constexpr double REQUEST_TIMEOUT_SECONDS = 10.0;

    // What the result popup says: nothing to receive (or a new id), jewels, ads removed.
    enum class Outcome { Nothing = 0, Jewels = 1, No_Ads = 2 };
    struct Result {
        Outcome outcome = Outcome::Nothing;
        int value = 0;        // the jewels given
        bool new_id = false;  // the answer issued an id (now stored)
    };

    // {"gid":"GID", "csid":"ID"}: no spaces but the one after the comma.
    static std::string Request_Body(std::string_view gid, std::string_view csid);
    // The number after `name` in the answer text: its digits up to the first ']' (0 when there
    // is none, or it lies before the name, or the digits do not fit an int).
    static int Number_Scan(std::string_view text, std::string_view name);
    // Applies an answer body (Base64 of the JSON): the new id is stored, the jewels or the ad
    // removal given and saved. Nothing changes, and nothing is returned, for an answer that
    // does not decode.
    static std::optional<Result> Apply_Answer(Game_MGR& game, engine::StoredSettings& settings, std::string_view body);

    // The whole exchange as a routine for the panel that owns it: the request with the stored
    // id, then the answer applied and `on_result` called; when the service does not answer, or
    // its answer does not decode, `on_failure` is called instead and nothing changes.
    static engine::Routine Exchange(engine::Runtime& runtime, std::function<void(const Result&)> on_result,
                                    std::function<void()> on_failure = {});
};
