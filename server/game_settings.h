#pragma once
// The settings file for the game (its --config FILE): where this service answers and the ids
// and keys it shares with the game. Written on every start, since the port may change.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/record.h"
#include "server/service_keys.h"

namespace server {

constexpr const char* kGameSettingsFile = "game-settings.json";

// The paths the game requests, fixed by the game.
namespace paths {
constexpr std::string_view kConfig = "/playfuse/";
constexpr std::string_view kRank = "/tallyfuse/rank.php";
constexpr std::string_view kCustomerService = "/playfuse/cs.php";
constexpr std::string_view kConsentStatus = "/getconfig/pubvendors";
constexpr std::string_view kPrivacyPage = "/mobile/privacypolicy_gdpr_en.html";
constexpr std::string_view kBanners = "/banner/";
constexpr std::string_view kDailyRun = "/dailyfuse/run.php";
constexpr std::string_view kDailyTop = "/dailyfuse/top.php";
}  // namespace paths

// The ranking prefix the game appends its query and signature to.
std::string rank_prefix(std::string_view public_url);

// The members, in the order they are written. public_url has no trailing '/'.
engine::Json game_settings(std::string_view public_url, const ServiceKeys& keys);

// Writes game_settings(...) to data_dir/game-settings.json (mode 0600: it holds the signing
// key). Empty on success, else the reason.
std::string write_game_settings(const std::filesystem::path& data_dir, std::string_view public_url,
                                const ServiceKeys& keys);

}  // namespace server
