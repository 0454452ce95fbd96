/*
 * Imitates an ads network with a timer for loading and an overlay for showing, driven by the calls
 * to update(). The game's calls change an advert's state and post events to the network's queue;
 * update() finishes the loads that are due and then runs the queue, the one place where the game's
 * handlers are called. The game owns its adverts: the network, the queue and the overlay's
 * callbacks hold them weakly, so whatever is still pending for a dropped advert does nothing. An
 * advert has to be loaded, and its load finished by an update(), before show() can open the
 * overlay.
 */
#include "ads/desktop_ad_network.h"

#include <type_traits>
#include <utility>

#include "ads/ad_overlay.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"

namespace ads {

// One advert's life: idle → loading → loaded → showing → over. Each kind turns the shared
// steps into the events of its own interface.
class DesktopAdNetwork::Advert {
public:
    enum class State { Idle, Loading, Loaded, Showing, Over };

    Advert(DesktopAdNetwork& network, bool rewarded) : network_(network), rewarded_(rewarded) {}
    virtual ~Advert() = default;

    // The desktop stand-in serves the same advert either way; it logs how it was asked.
    void start_load(const AdRequest& request);
    void finish_load_if_due(double now);
    bool loaded() const { return state_ == State::Loaded; }
    void start_show();

    // Filled in by make_advert straight after construction. While it is empty, posted events lock
    // to nothing and are dropped.
    std::weak_ptr<Advert> self;

protected:
    virtual void on_loaded() = 0;
    virtual void on_failed_to_load(const std::string& message) = 0;
    virtual void on_opening() = 0;
    // Interstitials have no event for it: theirs only logs.
    virtual void on_failed_to_show(const std::string& message) = 0;
    virtual void on_countdown_over() = 0;
    virtual void on_closed() = 0;

private:
    // The member pointer names a virtual method, so the call made at delivery lands in the
    // override of the advert's own kind.
    void post(void (Advert::*event)()) {
        network_.post(self.lock(), [event](Advert& a) { (a.*event)(); });
    }
    void post(void (Advert::*event)(const std::string&), std::string message) {
        network_.post(self.lock(), [event, message = std::move(message)](Advert& a) { (a.*event)(message); });
    }
    // A failed show uses the advert up.
    void fail_show(std::string message);

    // Clock, settings and event queue are all reached through this reference, so the network has
    // to outlive its adverts.
    DesktopAdNetwork& network_;
    bool rewarded_;
    State state_ = State::Idle;
    double load_due_ = 0.0;
};

namespace {

// Runs an event handler the game has set (it may leave some unset).
template <class... Args>
void fire(const std::function<void(Args...)>& event, const std::remove_cvref_t<Args>&... args) {
    if (event) event(args...);
}

class Desktop_Interstitial final : public InterstitialAd, public DesktopAdNetwork::Advert {
public:
    explicit Desktop_Interstitial(DesktopAdNetwork& network) : Advert(network, false) {}
    void load() override { start_load(request); }
    bool is_loaded() const override { return loaded(); }
    void show() override { start_show(); }

private:
    void on_loaded() override { fire(events.loaded); }
    void on_failed_to_load(const std::string& message) override { fire(events.failed_to_load, message); }
    void on_opening() override { fire(events.opening); }
    void on_failed_to_show(const std::string& message) override {
        engine::log::warn("[AD] desktop interstitial not shown: {}", message);
    }
    void on_countdown_over() override {}
    void on_closed() override { fire(events.closed); }
};

class Desktop_Rewarded final : public RewardedAd, public DesktopAdNetwork::Advert {
public:
    explicit Desktop_Rewarded(DesktopAdNetwork& network) : Advert(network, true) {}
    void load() override { start_load(request); }
    bool is_loaded() const override { return loaded(); }
    void show() override { start_show(); }

private:
    void on_loaded() override { fire(events.loaded); }
    void on_failed_to_load(const std::string& message) override { fire(events.failed_to_load, message); }
    void on_opening() override { fire(events.opening); }
    void on_failed_to_show(const std::string& message) override { fire(events.failed_to_show, message); }
    void on_countdown_over() override { fire(events.earned_reward, Reward{"reward", 1.0}); }
    void on_closed() override { fire(events.closed); }
};

}  // namespace

// --- one advert ------------------------------------------------------------------------------

void DesktopAdNetwork::Advert::start_load(const AdRequest& request) {
    // A repeated call while loading keeps the first due time instead of pushing it back, and a
    // call during a show leaves the state to the overlay's callbacks.
    if (state_ == State::Loading || state_ == State::Showing) return;
    engine::log::info("[AD] desktop {} advert asked for, {}", rewarded_ ? "rewarded" : "interstitial",
                      request.personalised ? "personalised" : "non-personalised");
    state_ = State::Loading;
    // Real time, so a paused or slowed game still loads: asked for at 12.0 with a delay of 1, the
    // advert is due at the first update at or after 13.0.
    load_due_ = network_.runtime_.time().real_time + network_.settings_.load_delay;
}

void DesktopAdNetwork::Advert::finish_load_if_due(double now) {
    if (state_ != State::Loading || now < load_due_) return;
    // The budget belongs to the network's settings, so interstitial and rewarded loads use up the
    // same count.
    if (take_failure(network_.settings_.failed_loads)) {
        // Back to Idle, so the game can call load() on the same advert again.
        state_ = State::Idle;
        post(&Advert::on_failed_to_load, "the desktop network was set to fail this load");
        return;
    }
    state_ = State::Loaded;
    post(&Advert::on_loaded);
}

void DesktopAdNetwork::Advert::start_show() {
    // Goes past fail_show on purpose of state: an advert that is still loading stays Loading and
    // can be shown later.
    if (state_ != State::Loaded) return post(&Advert::on_failed_to_show, "the advert is not loaded");
    if (take_failure(network_.settings_.failed_shows))
        return fail_show("the desktop network was set to fail this show");

    engine::Runtime& runtime = network_.runtime_;
    engine::SceneObject* overlay = runtime.instantiate(kOverlayTemplate);
    Ad_Overlay* view = overlay ? overlay->get<Ad_Overlay>() : nullptr;
    // The overlay may outlive the advert (a game that drops it while it shows): it then only
    // closes, telling nobody.
    Ad_Overlay::Showing showing;
    showing.rewarded = rewarded_;
    showing.countdown = network_.settings_.countdown;
    // A strong pointer here would let the overlay keep alive an advert the game has dropped.
    showing.countdown_over = [weak = self] {
        if (auto advert = weak.lock()) advert->post(&Advert::on_countdown_over);
    };
    showing.closed = [weak = self] {
        if (auto advert = weak.lock()) {
            // The state changes at once, while the closed event waits for an update; is_loaded()
            // is already false in between.
            advert->state_ = State::Over;
            advert->post(&Advert::on_closed);
        }
    };
    // Set before begin(), so that a closed callback run from inside it would not have its Over
    // overwritten.
    state_ = State::Showing;
    if (!view || !view->begin(std::move(showing))) {
        if (overlay) runtime.destroy(*overlay);
        return fail_show(std::string("no usable advert overlay at ") + kOverlayTemplate);
    }
    // The overlay has to survive a scene load, or its close button would go with the old scene and
    // the closed event would never come.
    runtime.keep_across_scenes(*overlay);
    post(&Advert::on_opening);
}

void DesktopAdNetwork::Advert::fail_show(std::string message) {
    state_ = State::Over;
    post(&Advert::on_failed_to_show, std::move(message));
}

// --- the network -------------------------------------------------------------------------------

DesktopAdNetwork::DesktopAdNetwork(engine::Runtime& runtime, DesktopAdSettings settings)
    : runtime_(runtime), settings_(settings) {}

DesktopAdNetwork::~DesktopAdNetwork() = default;

void DesktopAdNetwork::initialize(const std::string& app_id, std::function<void()> done) {
    engine::log::info("[AD] desktop ads network for application {}", app_id);
    // Queued rather than called, so done never runs inside initialize() but in the next update.
    due_.push_back(std::move(done));
}

template <class Kind>
std::shared_ptr<Kind> DesktopAdNetwork::make_advert() {
    auto advert = std::make_shared<Kind>(*this);
    advert->self = advert;
    // Stored as a weak pointer, used only to find loads that are due; the returned pointer is the
    // owning one.
    adverts_.push_back(advert);
    return advert;
}

std::shared_ptr<InterstitialAd> DesktopAdNetwork::create_interstitial(const std::string& /*unit_id*/) {
    return make_advert<Desktop_Interstitial>();
}

std::shared_ptr<RewardedAd> DesktopAdNetwork::create_rewarded(const std::string& /*unit_id*/) {
    return make_advert<Desktop_Rewarded>();
}

void DesktopAdNetwork::post(const std::shared_ptr<Advert>& advert, std::function<void(Advert&)> event) {
    due_.push_back([weak = std::weak_ptr<Advert>(advert), event = std::move(event)] {
        // Holding the advert keeps it alive while its handler drops the game's handle to it.
        if (std::shared_ptr<Advert> alive = weak.lock()) event(*alive);
    });
}

// A budget of 2 fails two attempts and then stays at 0, letting the rest through; kAlways is
// tested first because it is negative and would otherwise count as used up.
bool DesktopAdNetwork::take_failure(int& budget) {
    if (budget == DesktopAdSettings::kAlways) return true;
    if (budget <= 0) return false;
    --budget;
    return true;
}

void DesktopAdNetwork::update() {
    const double now = runtime_.time().real_time;
    std::erase_if(adverts_, [](const std::weak_ptr<Advert>& advert) { return advert.expired(); });
    // Finishing a load only posts its event, so no handler can add to adverts_ during this walk.
    // The queue is taken afterwards, so a load finished here is announced in the same update.
    for (const std::weak_ptr<Advert>& weak : adverts_)
        if (std::shared_ptr<Advert> advert = weak.lock()) advert->finish_load_if_due(now);
    // Handlers may make new adverts and post new events: those wait for the next update.
    std::vector<std::function<void()>> due = std::move(due_);
    // A moved-from vector has no guaranteed contents; clearing it makes sure that no event is
    // delivered twice.
    due_.clear();
    for (const std::function<void()>& event : due)
        if (event) event();
}

}  // namespace ads
