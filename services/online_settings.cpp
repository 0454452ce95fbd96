/*
 * Resolves the online services' settings into plain strings. The runtime constructor gets one JSON
 * object from settings_source, and the JSON constructor fills the members from it through
 * text_setting. Sources are not merged: the run's settings file and the data folder's file exclude
 * each other, and whatever the chosen one lacks falls back, member by member, to the defaults in
 * the initialiser list.
 */
#include "services/online_settings.h"

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/config.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace {

// A member of the wrong type counts as absent: a numeric game_id gives the fallback, because get
// is reached only after is_string has passed.
std::string text_setting(const engine::Json& values, std::string_view key, std::string fallback) {
    auto it = values.find(key);
    return it != values.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// The path must start with a slash, since the base ends in its port number and nothing is put
// between the two.
std::string local(std::string_view path) { return std::string(Online_Settings::LOCAL_SERVICE_URL) + std::string(path); }

// The run's settings file when the program was given one, else the data folder's file.
engine::Json settings_source(engine::Runtime& runtime, std::string& source) {
    const engine::Config& config = runtime.service<engine::Config>();
    // A single member here is enough to win: a settings file holding only game_id leaves the data
    // folder's file unread and the other members at their defaults.
    if (!config.values().empty()) {
        source = "the settings file";
        return config.values();
    }
    const engine::DataFolder& folder = runtime.data_folder();
    // No folder or no file is an ordinary case, so it passes without a warning. source stays
    // untouched on this and the failed-load return, so the caller's "defaults" remains true.
    if (folder.root().empty() || !folder.exists(Online_Settings::FILE_NAME)) return engine::Json::object();
    const std::filesystem::path file = folder.path(Online_Settings::FILE_NAME);
    std::string error;
    std::optional<engine::Config> settings = engine::Config::load(file, error);
    if (!settings) {
        // Not the reason itself: a parser's message may quote the file, and the file holds keys.
        engine::log::warn("===>> [CS] {} is not a JSON object of settings: the online services use their defaults",
                          file.string());
        return engine::Json::object();
    }
    source = file.string();
    return settings->values();
}

}  // namespace

Online_Settings::Online_Settings(const engine::Json& values)
    : config_request_prefix(text_setting(values, "config_request_prefix", local("/playfuse/?cfg="))),
      rank_request_prefix(text_setting(values, "rank_request_prefix", local("/tallyfuse/rank.php?q="))),
      cs_request_prefix(text_setting(values, "cs_request_prefix", local("/playfuse/cs.php?q="))),
      consent_status_url(text_setting(values, "consent_status_url", local("/getconfig/pubvendors"))),
      privacy_page_url(text_setting(values, "privacy_page_url", local("/mobile/privacypolicy_gdpr_en.html"))),
      daily_top_url(text_setting(values, "daily_top_url", local("/dailyfuse/top.php"))),
      daily_run_url(text_setting(values, "daily_run_url", local("/dailyfuse/run.php"))),
      game_id(text_setting(values, "game_id", "")),
      config_key(text_setting(values, "config_key", "")),
      rank_game_key(text_setting(values, "rank_game_key", RANK_GAME_KEY_DEFAULT)),
      rank_signing_key(text_setting(values, "rank_signing_key", "")),
      cs_game_id(text_setting(values, "cs_game_id", "")),
      ad_app_id(text_setting(values, "ad_app_id", "desktop-app")),
      ad_unit_banner(text_setting(values, "ad_unit_banner", "desktop-banner")),
      ad_unit_interstitial(text_setting(values, "ad_unit_interstitial", "desktop-interstitial")),
      ad_unit_reward(text_setting(values, "ad_unit_reward", "desktop-reward")) {}

Online_Settings::Online_Settings(engine::Runtime& runtime) {
    // Kept in a local because the assignment below replaces every member, source included; the
    // name can be moved in only afterwards.
    std::string from = "defaults";
    *this = Online_Settings(settings_source(runtime, from));
    source = std::move(from);
    engine::log::info("===>> [CS] online settings from {}", source);
}
