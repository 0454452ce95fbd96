#pragma once
// The game's settings for the online services: server addresses, ids, keys and the ad ids.
// None of them is built into the code. They come from the run's settings file (--config FILE);
// a run without one reads "game-settings.json" in the data folder (where the local service's
// settings can be put); members missing there too take defaults that point at the local
// service on 127.0.0.1 and carry no id or key, so nothing is asked that could not be answered.
//
// A runtime service: read once, on first use, after the program has set the engine::Config.
#include <string>

#include "engine/record.h"

namespace engine {
class Runtime;
}

class Online_Settings {
public:
    static constexpr const char* FILE_NAME = "game-settings.json";
    // The game's fixed key at the ranking service, used when no settings file names another.
    static constexpr const char* RANK_GAME_KEY_DEFAULT = "lt_dashorbit";
    // Where the defaults point: the local service started with "--port 8350".
    static constexpr const char* LOCAL_SERVICE_URL = "http://127.0.0.1:8350";

    explicit Online_Settings(engine::Runtime& runtime);
    // From a flat JSON object of settings; members it lacks (or of the wrong type) take the defaults.
    explicit Online_Settings(const engine::Json& values);

    std::string config_request_prefix;  // + game_id + "_" + config_key
    std::string rank_request_prefix;    // kept when the configuration names no ranking server
    std::string cs_request_prefix;      // + Base64 of the customer-service request
    std::string consent_status_url;
    std::string privacy_page_url;
    std::string daily_top_url;  // + "?date=YYYYMMDD&count=N": the daily road's best runs
    std::string daily_run_url;  // + "?uid=UID&sig=SIG", a POST of a daily-road run
    std::string game_id;
    std::string config_key;
    std::string rank_game_key;     // the "gid" of ranking uploads
    std::string rank_signing_key;  // signs ranking queries; never logged
    std::string cs_game_id;
    std::string ad_app_id;
    std::string ad_unit_banner;
    std::string ad_unit_interstitial;
    std::string ad_unit_reward;

    // Where they were read from, for the log: "the settings file", the data-folder file or "defaults".
    std::string source = "defaults";
};
