/*
 * Reads the desktop network's settings out of the configuration, checking each value by itself so
 * that one bad entry does not affect the others.
 */
#include "ads/desktop_ad_settings.h"

#include <cmath>
#include <string_view>

#include "engine/config.h"

namespace ads {
namespace {

// Zero is accepted and means no wait. A string, -2 or infinity gives the fallback.
float seconds_setting(const engine::Config& config, std::string_view key, float fallback) {
    const auto& values = config.values();
    auto it = values.find(key);
    if (it == values.end() || !it->is_number()) return fallback;
    const float seconds = it->get<float>();
    return std::isfinite(seconds) && seconds >= 0.0f ? seconds : fallback;
}

// Here -1 passes as "always" and 3 as three failures, while -5 becomes 0, so a stray negative
// causes no failures.
int failures_setting(const engine::Config& config, std::string_view key) {
    const int count = config.get_int(key, 0);
    return count >= DesktopAdSettings::kAlways ? count : 0;
}

}  // namespace

DesktopAdSettings DesktopAdSettings::from(const engine::Config& config) {
    DesktopAdSettings settings;
    settings.load_delay = seconds_setting(config, "ads_load_delay", settings.load_delay);
    settings.countdown = seconds_setting(config, "ads_countdown", settings.countdown);
    settings.failed_loads = failures_setting(config, "ads_failed_loads");
    settings.failed_shows = failures_setting(config, "ads_failed_shows");
    return settings;
}

}  // namespace ads
