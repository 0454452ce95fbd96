#pragma once
// AD_MGR: the advertising manager, one for the whole run. It keeps an interstitial and two
// rewarded adverts (slots A and B) loading in the background through the run's ads network,
// shows them on request and reports each result to the receivers of the matching list of
// the runtime's Advert_Results (services/advert_results.h).
// Panels that offer a reward for watching an advert subscribe their Reward_AD_Result(int) to
// the list of the type they pass and remove it when they are disabled or destroyed.
#include <memory>
#include <string>

#include "ads/ad_network.h"
#include "engine/component.h"
#include "services/advert_results.h"
#include "services/callback_list.h"
#include "services/reward_ad.h"

class AD_MGR : public engine::Component {
public:
    // Reloads allowed in a row without a successful load, shared by both slots.
    static constexpr int REWARD_AD_LOAD_LIMIT = 5;

    // The results go to the receivers of the runtime's Advert_Results.

    // The registered manager, or nullptr before one was created.
    static inline AD_MGR* Instance = nullptr;

    std::shared_ptr<ads::BannerView> m_bannerView;  // the game never asks for a banner
    std::shared_ptr<ads::InterstitialAd> interstitial;
    std::shared_ptr<ads::RewardedAd> m_Reward_AD_A;
    std::shared_ptr<ads::RewardedAd> m_Reward_AD_B;
    bool m_Reward_AD_OK_A = false;  // the advert showing in the slot has earned its reward
    bool m_Reward_AD_OK_B = false;
    int m_Reward_AD_Index = 0;  // the slot last shown (0 A, 1 B), for the log
    int m_Reward_AD_Load_Limit = REWARD_AD_LOAD_LIMIT;
    REWARD_AD_TYPE m_Reward_AD_A_Type = REWARD_AD_TYPE::SHOP_JEWEL;  // the type the slot's advert was shown with
    REWARD_AD_TYPE m_Reward_AD_B_Type = REWARD_AD_TYPE::SHOP_JEWEL;
    // Settings of the build (Online_Settings); both slots use adUnitId_Reward.
    std::string appId;
    std::string adUnitId_Banner;
    std::string adUnitId_Interstitial;
    std::string adUnitId_Reward;

    // --- rewarded adverts ---------------------------------------------------------------------
    bool Is_Loaded() const;  // slot A or B holds a loaded advert
    // Shows slot A's advert if loaded, else slot B's; false (and no result) when neither is.
    bool UserChoseToWatchAd(REWARD_AD_TYPE Type);

    // --- interstitial ---------------------------------------------------------------------------
    bool Is_Loaded_Interstitial() const;
    // Shows the interstitial when loaded; otherwise only asks for a new one (no result follows).
    void Show_Interstitial();
    // From the interstitial's opening to its end.
    bool Is_Showing_Interstitial() const { return m_bInterstitial_Showing; }

    // --- banner (acts only on a banner that exists) --------------------------------------------
    void Banner_Show();
    void Banner_Hide();
    void Banner_Destroy();

    void RequestInterstitial();
    void RequestReward();
    void Load_Reward_AD_A();
    void Load_Reward_AD_B();

protected:
    // The first manager registers and survives scene loads; a later one stays inert.
    void on_created() override;
    // Initialises the ads network; once it is ready the adverts start loading.
    void on_start() override;
    void on_destroyed() override;

private:
    enum class Slot { A, B };
    std::shared_ptr<ads::RewardedAd>& Slot_AD(Slot slot) { return slot == Slot::A ? m_Reward_AD_A : m_Reward_AD_B; }
    bool& Slot_OK(Slot slot) { return slot == Slot::A ? m_Reward_AD_OK_A : m_Reward_AD_OK_B; }
    REWARD_AD_TYPE& Slot_Type(Slot slot) { return slot == Slot::A ? m_Reward_AD_A_Type : m_Reward_AD_B_Type; }
    static const char* Slot_Name(Slot slot) { return slot == Slot::A ? "A" : "B"; }

    ads::AdNetwork& Network() const;
    void Create_Slot(Slot slot);  // a new advert in the slot, loading
    // Personalised only with the player's stored yes (advert_consent).
    ads::AdRequest Request() const;
    void Reload_Slot(Slot slot);  // counts against the shared limit
    void Show_Slot(Slot slot, REWARD_AD_TYPE Type);
    void Report_Reward(Slot slot, int Result);

    bool m_bInterstitial_Showing = false;
    // Expires with this manager: the network's start-up callback checks it before it acts.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};
