/*
 * Exchange sends the game id and the stored customer id, waits for the service and gives the body
 * to Apply_Answer. That function decodes the body and either stores a new customer id or grants
 * compensation. A stored id goes out with the next Exchange. At most one of the two callbacks runs
 * for each exchange.
 */
#include "rewards/customer_service.h"

#include <charconv>
#include <limits>

#include "core/game_mgr.h"
#include "crypto/base64.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "rewards/payment.h"
#include "services/online_settings.h"
#include "web/web_service.h"

namespace {

// The result points into the caller's text and is valid only as long as that text is. Text of
// nothing but blanks gives an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string Customer_Service::Request_Body(std::string_view gid, std::string_view csid) {
    engine::Json g = std::string(gid), c = std::string(csid);
    // dump() adds the quotes and escapes the content, so a quote mark inside an id cannot break
    // the JSON.
    return "{\"gid\":" + g.dump() + ", \"csid\":" + c.dump() + "}";
}

int Customer_Service::Number_Scan(std::string_view text, std::string_view name) {
    const auto at = text.find(name);
    if (at == std::string_view::npos) return 0;
    // The search takes the first closing bracket after the first character of the text, not the
    // first one after the name; a name that stands behind it gives 0.
    const auto bracket = text.find(']', 1);
    if (bracket == std::string_view::npos || bracket < at) return 0;
    std::string digits;
    // All digits between the name and the bracket are joined, whatever stands between them: "jewel
    // 1,500]" gives 1500.
    for (char c : text.substr(at, bracket - at))
        if (c >= '0' && c <= '9') digits += c;
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Zero stands for no usable number: no digits, too many for a long long, or a value above the
    // int range such as 2147483648.
    if (digits.empty() || error != std::errc() || value > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(value);
}

// An empty optional means the answer was unusable, and those returns all come before the first
// change to the settings or the player. A record with any other result code gives a default
// Result.
std::optional<Customer_Service::Result> Customer_Service::Apply_Answer(Game_MGR& game, engine::StoredSettings& settings,
                                                                       std::string_view body) {
    const std::optional<std::string> text = crypto::base64_decode(Trim(body));
    Json_Data_CS answer;
    if (!text) {
        engine::log::info("===>> [CS] the answer is not Base64: nothing changes");
        return std::nullopt;
    }
    try {
        engine::from_json_text(*text, answer);
    } catch (const std::exception&) {
        engine::log::info("===>> [CS] the answer is not the service's record: nothing changes");
        return std::nullopt;
    }

    Result result;
    if (answer.result == RESULT_NEW_ID) {
        if (answer.csid.empty()) {
            engine::log::info("===>> [CS] a new id without an id: nothing changes");
            return std::nullopt;
        }
        settings.set_string(CS_ID_SETTING, answer.csid);
        result.new_id = true;
    } else if (answer.result == RESULT_COMPENSATION) {
        const int jewel = Number_Scan(*text, "jewel");
        const int noad = Number_Scan(*text, "noad");
        // Jewels come first: an answer that carries both amounts pays the jewels and leaves the
        // adverts as they are.
        if (jewel > 0) {
            result.outcome = Outcome::Jewels;
            result.value = jewel;
            Pay(game, Payment::Jewel(jewel));
        } else if (noad > 0) {
            result.outcome = Outcome::No_Ads;
            game.NoAD(true);
        }
        game.Save();
        engine::log::info("===>> [CS] compensation: {} jewels, ads removed {}", result.value,
                          result.outcome == Outcome::No_Ads);
    }
    return result;
}

// The callbacks are taken by value so that they live in the routine across the wait; either may be
// empty. The runtime is only referenced and must outlast the exchange.
engine::Routine Customer_Service::Exchange(engine::Runtime& runtime, std::function<void(const Result&)> on_result,
                                           std::function<void()> on_failure) {
    const Online_Settings& online = runtime.service<Online_Settings>();
    const std::string csid = runtime.settings().get_string(CS_ID_SETTING);
    const std::string url = online.cs_request_prefix + crypto::base64_encode(Request_Body(online.cs_game_id, csid));
    const std::shared_ptr<web::Request> request =
        runtime.service<web::WebService>().client().get_text(url, REQUEST_TIMEOUT_SECONDS);
    const web::Response& response = co_await web::answer(request);
    // Only a failed transfer is caught here; a body that did arrive is judged by Apply_Answer.
    if (!response.transport_error.empty()) {
        engine::log::info("===>> [CS] the service does not answer: {}", response.transport_error);
        if (on_failure) on_failure();
        co_return;
    }
    // The game manager may have gone during the wait; the exchange then ends without either
    // callback.
    if (!Game_MGR::Instance) co_return;
    std::optional<Result> result = Apply_Answer(*Game_MGR::Instance, runtime.settings(), response.body);
    if (!result) {
        if (on_failure) on_failure();
    } else if (on_result) {
        on_result(*result);
    }
}
