#pragma once
// The desktop ads network: adverts of our own, so that the game's advertising works end to end
// on a desktop. An advert loads after a short delay; a shown advert is a full-screen overlay
// (the template kOverlayTemplate, whose root carries an Ad_Overlay) that counts down and can
// be closed at any time. A rewarded advert earns its reward when the countdown ends, so
// closing it earlier earns nothing. Loads and shows can be made to fail by the settings.
#include <functional>
#include <memory>
#include <vector>

#include "ads/ad_network.h"
#include "ads/desktop_ad_settings.h"

namespace engine {
class Runtime;
}

namespace ads {

inline constexpr const char* kOverlayTemplate = "Prefabs/UI/Ad_Overlay";

class DesktopAdNetwork : public AdNetwork {
public:
    DesktopAdNetwork(engine::Runtime& runtime, DesktopAdSettings settings);
    ~DesktopAdNetwork() override;

    void initialize(const std::string& app_id, std::function<void()> done) override;
    std::shared_ptr<InterstitialAd> create_interstitial(const std::string& unit_id) override;
    std::shared_ptr<RewardedAd> create_rewarded(const std::string& unit_id) override;
    void update() override;

    class Advert;  // what both kinds of advert share (desktop_ad_network.cpp)

private:
    friend class Advert;
    // Queues an event for the next delivery; it is dropped when the advert is gone by then.
    void post(const std::shared_ptr<Advert>& advert, std::function<void(Advert&)> event);
    // Takes one failure of a budget (kAlways never runs out).
    static bool take_failure(int& budget);

    template <class Kind>
    std::shared_ptr<Kind> make_advert();

    engine::Runtime& runtime_;
    DesktopAdSettings settings_;
    std::vector<std::weak_ptr<Advert>> adverts_;
    std::vector<std::function<void()>> due_;
};

}  // namespace ads
