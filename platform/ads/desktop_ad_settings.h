#pragma once
// How the desktop ads network behaves, from the run's settings (all optional):
//   "ads_load_delay"    real seconds an advert takes to load (default 1)
//   "ads_countdown"     real seconds a shown advert runs before it pays its reward (default 5)
//   "ads_failed_loads"  so many of the next load attempts fail; -1: every one (default 0)
//   "ads_failed_shows"  the same for shows (default 0)
// The failures let tests and players try the game's handling of an ads network in trouble.
namespace engine {
class Config;
}

namespace ads {

struct DesktopAdSettings {
    static constexpr int kAlways = -1;

    float load_delay = 1.0f;
    float countdown = 5.0f;
    int failed_loads = 0;
    int failed_shows = 0;

    // Values that are missing, of the wrong type or negative (other than kAlways) keep the default.
    static DesktopAdSettings from(const engine::Config& config);
};

}  // namespace ads
