/*
 * Loads adverts, shows them and passes their outcome to the receivers in Advert_Results.
 * on_created takes the ids from the settings, and on_start then initialises the network, which
 * triggers the first requests once it is ready. Two rewarded slots work side by side so that one
 * can serve while the other reloads, and a closed interstitial is replaced by a new request.
 * Outcomes arrive through event handlers, so a show call returns before its result is known.
 */
#include "services/ad_mgr.h"

#include "ads/ad_service.h"
#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "services/advert_consent.h"
#include "services/online_settings.h"

namespace {

void Pause_Music(bool bPause) {
    // Adverts can run without a game manager; the music is then left alone.
    if (Game_MGR::Instance) Game_MGR::Instance->Pause_Music(bPause);
}

}  // namespace

void AD_MGR::on_created() {
    // A second AD_MGR stops here with its ids unset; on_start and on_destroyed compare with
    // Instance so that it stays idle.
    if (Instance) return;
    Instance = this;
    runtime().keep_across_scenes(object());
    const Online_Settings& settings = runtime().service<Online_Settings>();
    appId = settings.ad_app_id;
    adUnitId_Banner = settings.ad_unit_banner;
    adUnitId_Interstitial = settings.ad_unit_interstitial;
    adUnitId_Reward = settings.ad_unit_reward;
}

void AD_MGR::on_start() {
    if (Instance != this) return;
    // The answer may come after this object is gone, so the handler checks the weak pointer to
    // m_Alive before it touches any member.
    Network().initialize(appId, [this, alive = std::weak_ptr<bool>(m_Alive)] {
        if (alive.expired()) return;
        engine::log::info("===>> [AD] ads network ready");
        RequestInterstitial();
        RequestReward();
    });
}

void AD_MGR::on_destroyed() {
    // Only the registered object clears the pointer; destroying a duplicate must not unregister
    // the one in use.
    if (Instance == this) Instance = nullptr;
}

ads::AdNetwork& AD_MGR::Network() const { return runtime().service<ads::AdService>().network(); }

// --- rewarded adverts ------------------------------------------------------------------------------

bool AD_MGR::Is_Loaded() const {
    return (m_Reward_AD_A && m_Reward_AD_A->is_loaded()) || (m_Reward_AD_B && m_Reward_AD_B->is_loaded());
}

// Slot A is preferred and B is the fallback. True means that an advert was told to show, not that
// a reward was earned; that comes later through Report_Reward. On false no result is reported.
bool AD_MGR::UserChoseToWatchAd(REWARD_AD_TYPE Type) {
    if (m_Reward_AD_A && m_Reward_AD_A->is_loaded()) {
        Show_Slot(Slot::A, Type);
        return true;
    }
    if (m_Reward_AD_B && m_Reward_AD_B->is_loaded()) {
        Show_Slot(Slot::B, Type);
        return true;
    }
    engine::log::info("===>> [AD] no rewarded advert is loaded");
    return false;
}

void AD_MGR::Show_Slot(Slot slot, REWARD_AD_TYPE Type) {
    // Stored before show(), because the closed and failed_to_show handlers read the type back to
    // choose the receivers.
    Slot_Type(slot) = Type;
    m_Reward_AD_Index = slot == Slot::A ? 0 : 1;
    engine::log::info("===>> [AD] rewarded advert {} shown, m_Reward_AD_Index : {}", Slot_Name(slot),
                      m_Reward_AD_Index);
    Slot_AD(slot)->show();
}

void AD_MGR::RequestReward() {
    Create_Slot(Slot::A);
    Create_Slot(Slot::B);
}

void AD_MGR::Load_Reward_AD_A() { Reload_Slot(Slot::A); }

void AD_MGR::Load_Reward_AD_B() { Reload_Slot(Slot::B); }

void AD_MGR::Reload_Slot(Slot slot) {
    // Both slots share this allowance, and reloads after a show use it too. With 2 left, two
    // reloads go ahead (1, then 0) and the third is refused at −1. A successful load in either
    // slot restores the full allowance.
    --m_Reward_AD_Load_Limit;
    if (m_Reward_AD_Load_Limit < 0) {
        engine::log::info("===>> [AD] rewarded advert {} not reloaded: too many failed loads", Slot_Name(slot));
        return;
    }
    Create_Slot(slot);
}

// Builds a new advert for the slot instead of reusing the old one. The handlers are attached
// before load() so that no event of the load is missed, and they capture the slot so that A and B
// can share this code.
void AD_MGR::Create_Slot(Slot slot) {
    const char* name = Slot_Name(slot);
    std::shared_ptr<ads::RewardedAd> advert = Network().create_rewarded(adUnitId_Reward);
    ads::RewardedEvents& events = advert->events;
    events.loaded = [this, slot, name] {
        engine::log::info("===>> [AD] rewarded advert {} loaded", name);
        m_Reward_AD_Load_Limit = REWARD_AD_LOAD_LIMIT;
        Slot_OK(slot) = false;
    };
    events.failed_to_load = [this, slot, name](const std::string& message) {
        engine::log::info("===>> [AD] rewarded advert {} failed to load: {}", name, message);
        // Nobody is waiting for a result at this point, so a failed load only retries and reports
        // nothing.
        Reload_Slot(slot);
    };
    events.opening = [name] {
        engine::log::info("===>> [AD] rewarded advert {} opening", name);
        Pause_Music(true);
    };
    events.failed_to_show = [this, slot, name](const std::string& message) {
        engine::log::info("===>> [AD] rewarded advert {} failed to show: {}", name, message);
        // Lifts the pause in case opening had already stopped the music.
        Pause_Music(false);
        Reload_Slot(slot);
        // The player asked for this advert, so unlike a failed load this must reach the receivers.
        Report_Reward(slot, REWARD_AD_FAILED);
    };
    events.earned_reward = [this, slot, name](const ads::Reward& reward) {
        engine::log::info("===>> [AD] rewarded advert {} earned {} {}", name, reward.amount, reward.type);
        // Earning and closing are separate events; the flag carries the outcome until closed
        // reports it.
        Slot_OK(slot) = true;
    };
    events.closed = [this, slot, name] {
        engine::log::info("===>> [AD] rewarded advert {} closed, earned : {}", name, Slot_OK(slot));
        Pause_Music(false);
        Reload_Slot(slot);
        // An advert closed before its reward was earned counts as REWARD_AD_FAILED.
        Report_Reward(slot, Slot_OK(slot) ? REWARD_AD_EARNED : REWARD_AD_FAILED);
        Slot_OK(slot) = false;
    };
    Slot_AD(slot) = advert;
    advert->request = Request();
    advert->load();
}

void AD_MGR::Report_Reward(Slot slot, int Result) {
    Callback_List<int>& receivers = runtime().service<Advert_Results>().Reward_Result_List(Slot_Type(slot));
    // A result without receivers is logged and dropped, not kept for a later one.
    if (receivers.Empty()) {
        engine::log::info("===>> [AD] nobody receives the result {}", Result);
        return;
    }
    receivers.Invoke(Result);
}

// --- interstitial ------------------------------------------------------------------------------------

bool AD_MGR::Is_Loaded_Interstitial() const { return interstitial && interstitial->is_loaded(); }

// With nothing loaded, this call shows no advert and sends no INTERSTITIAL_AD_DONE, so a caller
// cannot count on a response each time.
void AD_MGR::Show_Interstitial() {
    if (Is_Loaded_Interstitial()) {
        interstitial->show();
        return;
    }
    engine::log::info("===>> [AD] no interstitial is loaded: asking for a new one");
    RequestInterstitial();
}

void AD_MGR::RequestInterstitial() {
    interstitial = Network().create_interstitial(adUnitId_Interstitial);
    ads::InterstitialEvents& events = interstitial->events;
    events.loaded = [] { engine::log::info("===>> [AD] interstitial loaded"); };
    events.failed_to_load = [](const std::string& message) {
        // No retry here: after a failed load the next Show_Interstitial makes the new request.
        engine::log::info("===>> [AD] interstitial failed to load: {}", message);
    };
    events.opening = [this] {
        engine::log::info("===>> [AD] interstitial opening");
        m_bInterstitial_Showing = true;
    };
    events.closed = [this] {
        engine::log::info("===>> [AD] interstitial closed");
        m_bInterstitial_Showing = false;
        RequestInterstitial();  // the next one loads while the game goes on
        runtime().service<Advert_Results>().m_Response_Interstitial.Invoke(INTERSTITIAL_AD_DONE);
    };
    events.left_application = [this] {
        engine::log::info("===>> [AD] interstitial left the application");
        // Leaving for another application counts as done, with the same response as closing, but
        // requests no replacement.
        m_bInterstitial_Showing = false;
        runtime().service<Advert_Results>().m_Response_Interstitial.Invoke(INTERSTITIAL_AD_DONE);
    };
    interstitial->request = Request();
    interstitial->load();
}

ads::AdRequest AD_MGR::Request() const {
    // Read afresh: the player may have changed the answer in the settings since the last advert.
    ads::AdRequest request;
    // Without a game manager there is no answer to read, so the request is not personalised.
    request.personalised = Game_MGR::Instance && advert_consent::Personalised(Game_MGR::Instance->Policy_Load_GDPR());
    return request;
}

// --- banner ------------------------------------------------------------------------------------------

void AD_MGR::Banner_Show() {
    // Without a banner view this call does nothing, as with the hide and destroy calls below.
    if (m_bannerView) m_bannerView->show();
}

void AD_MGR::Banner_Hide() {
    if (m_bannerView) m_bannerView->hide();
}

void AD_MGR::Banner_Destroy() {
    if (m_bannerView) m_bannerView->destroy();
}
