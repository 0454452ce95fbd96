/*
 * Builds the JSON that tells the game where to send its requests and which ids and keys to send,
 * then writes it to a private file. The keys come from the same ServiceKeys type the endpoints
 * check against, so both sides must be given the same values.
 */
#include "server/game_settings.h"

#include "server/private_file.h"

namespace server {

std::string rank_prefix(std::string_view public_url) {
    // The path brings its own leading '/', so a public_url ending in one would give
    // "//tallyfuse/rank.php?q=".
    return std::string(public_url) + std::string(paths::kRank) + "?q=";
}

engine::Json game_settings(std::string_view public_url, const ServiceKeys& keys) {
    const std::string base(public_url);
    engine::Json settings = engine::Json::object();
    settings["config_request_prefix"] = base + std::string(paths::kConfig) + "?cfg=";
    settings["rank_request_prefix"] = rank_prefix(public_url);
    settings["cs_request_prefix"] = base + std::string(paths::kCustomerService) + "?q=";
    settings["consent_status_url"] = base + std::string(paths::kConsentStatus);
    settings["privacy_page_url"] = base + std::string(paths::kPrivacyPage);
    settings["daily_top_url"] = base + std::string(paths::kDailyTop);
    settings["daily_run_url"] = base + std::string(paths::kDailyRun);
    settings["game_id"] = keys.game_id;
    settings["config_key"] = keys.config_key;
    settings["rank_game_key"] = keys.rank_game_key;
    settings["rank_signing_key"] = keys.rank_signing_key;
    settings["cs_game_id"] = keys.cs_game_id;
    return settings;
}

std::string write_game_settings(const std::filesystem::path& data_dir, std::string_view public_url,
                                const ServiceKeys& keys) {
    // The writer's result is passed on unchanged: empty on success, else the reason.
    return write_private_file(data_dir / kGameSettingsFile, game_settings(public_url, keys).dump(2) + "\n");
}

}  // namespace server
