#pragma once
// The ads network as the game sees it: interstitial and rewarded adverts that load in the
// background and are shown on request, and the banner handle. Whatever network stands behind
// it, every event reaches the game on the main thread, from update() in the frame.
//
// An advert object loads and shows once; the game makes a new one for the next advert. Event
// handlers are set on an advert before it loads. A handler may drop the game's last handle to
// its own advert (to make the next one): the network keeps the advert alive until the handler
// returns.
#include <functional>
#include <memory>
#include <string>

namespace ads {

struct Reward {
    std::string type;
    double amount = 0.0;
};

// How an advert is asked for. Without the player's consent the network is asked for a
// non-personalised advert: one not chosen from what is known about this device.
struct AdRequest {
    bool personalised = false;
};

struct InterstitialEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failed_to_load;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> left_application;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    InterstitialEvents events;
    AdRequest request;  // set before load()

    virtual void load() = 0;
    virtual bool is_loaded() const = 0;
    // Shows a loaded advert; one that is not loaded shows nothing.
    virtual void show() = 0;
};

struct RewardedEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failed_to_load;
    std::function<void()> opening;
    std::function<void(const std::string& message)> failed_to_show;
    std::function<void(const Reward& reward)> earned_reward;
    std::function<void()> closed;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    RewardedEvents events;
    AdRequest request;  // set before load()

    virtual void load() = 0;
    virtual bool is_loaded() const = 0;
    // Shows a loaded advert; for one that is not loaded, failed_to_show follows.
    virtual void show() = 0;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    // done runs (from update) once the network can serve adverts.
    virtual void initialize(const std::string& app_id, std::function<void()> done) = 0;
    virtual std::shared_ptr<InterstitialAd> create_interstitial(const std::string& unit_id) = 0;
    virtual std::shared_ptr<RewardedAd> create_rewarded(const std::string& unit_id) = 0;
    // Delivers the events that are due; called once per frame on the main thread.
    virtual void update() = 0;
};

}  // namespace ads
