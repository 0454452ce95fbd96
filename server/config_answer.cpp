/*
 * Loads the configuration answer and prepares it for the address the service is reached at.
 * load_config_answer reads the operator's file, or builds the default, and passes a file's content
 * through check_answer, which returns an empty text when all is well. publish_config_answer then
 * fills in the addresses, and must be given an answer that was checked first, since it reads
 * banners and their pictures without testing their types again.
 */
#include "server/config_answer.h"

#include <climits>
#include <fstream>
#include <sstream>

#include "server/banner_files.h"
#include "server/game_settings.h"

namespace server {
namespace {

// These tables drive the checks below: a name added here is type-checked without further code, and
// kBannerLists also decides which lists get their picture addresses completed.
constexpr const char* kWholeNumberMembers[] = {
    "adshowplaycount", "adstartforios",   "goldBonusPercent",    "result",
    "cfgver",          "rankStartUpdate", "rankBestScoreUpdate", "rankScoreUpdate"};
constexpr const char* kBannerLists[] = {"androad", "iosad"};
constexpr const char* kBannerMembers[] = {"adlink", "adimgurl"};

engine::Json default_answer() {
    engine::Json answer = engine::Json::object();
    answer["androad"] = engine::Json::array();
    answer["iosad"] = engine::Json::array();
    answer["adshowplaycount"] = 0;
    answer["adstartforios"] = 0;
    answer["goldBonusPercent"] = 0;
    answer["result"] = 200;
    answer["cfgver"] = 1;
    answer["rankStartUpdate"] = 1;
    answer["rankBestScoreUpdate"] = 1;
    answer["rankScoreUpdate"] = 0;
    answer["rankServerUrl"] = "";
    return answer;
}

// The type test comes first, since get would convert a fraction or a boolean: 1.5 and true are
// refused here, and so is 2147483648, one above INT_MAX.
bool is_int(const engine::Json& value) {
    return value.is_number_integer() && value.get<long long>() >= INT_MIN && value.get<long long>() <= INT_MAX;
}

bool is_absolute_url(std::string_view text) { return text.starts_with("http://") || text.starts_with("https://"); }

// Stops at the first problem. A missing member is accepted everywhere; only one that is present
// with the wrong type is refused.
std::string check_answer(const engine::Json& answer) {
    if (!answer.is_object()) return "must be a JSON object";
    for (const char* name : kWholeNumberMembers) {
        if (auto it = answer.find(name); it != answer.end() && !is_int(*it))
            return std::string("member '") + name + "' must be a whole number";
    }
    if (auto it = answer.find("rankServerUrl"); it != answer.end() && !it->is_string())
        return "member 'rankServerUrl' must be a text";
    for (const char* list : kBannerLists) {
        auto it = answer.find(list);
        if (it == answer.end()) continue;
        if (!it->is_array()) return std::string("member '") + list + "' must be a list of banners";
        for (const engine::Json& banner : *it) {
            if (!banner.is_object()) return std::string("member '") + list + "' must be a list of banners";
            for (const char* member : kBannerMembers) {
                if (auto m = banner.find(member); m != banner.end() && !m->is_string())
                    return std::string("banner member '") + member + "' must be a text";
            }
            // The loop above has already refused a picture that is not a text, so get cannot throw
            // here.
            if (auto picture = banner.find("adimgurl"); picture != banner.end()) {
                const std::string name = picture->get<std::string>();
                if (!is_absolute_url(name) && !is_banner_name(name))
                    return "banner picture '" + name + "' is neither an http(s) address nor a PNG or JPEG file name";
            }
        }
    }
    return {};
}

}  // namespace

std::variant<engine::Json, std::string> load_config_answer(const std::filesystem::path& file) {
    if (file.empty()) return default_answer();
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot read the configuration answer " + file.string();
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions switched off, bad JSON comes back as a discarded value, which has to be
    // tested before anything else looks at it.
    engine::Json answer = engine::Json::parse(text.str(), nullptr, false);
    if (answer.is_discarded()) return "the configuration answer " + file.string() + " is not valid JSON";
    if (std::string problem = check_answer(answer); !problem.empty())
        return "the configuration answer " + file.string() + ": " + problem;
    return answer;
}

engine::Json publish_config_answer(engine::Json answer, std::string_view public_url) {
    // Replaces whatever the operator's file says.
    answer["rankServerUrl"] = rank_prefix(public_url);
    for (const char* list : kBannerLists) {
        auto it = answer.find(list);
        if (it == answer.end()) continue;
        for (engine::Json& banner : *it) {
            auto picture = banner.find("adimgurl");
            // Full addresses stay as they are. A plain name such as "a.png" becomes the public
            // URL, the banner path and "a.png" joined with nothing between them, so the URL must
            // come without a trailing slash.
            if (picture == banner.end() || is_absolute_url(picture->get<std::string>())) continue;
            *picture = std::string(public_url) + std::string(paths::kBanners) + picture->get<std::string>();
        }
    }
    return answer;
}

}  // namespace server
