#pragma once
// What a race result needs from the online services, which may be missing from a run: the
// ranking client (score upload and the score from which the rank popup is offered) and the
// advertising manager (rewarded adverts, the interstitial between a race and the lobby, the
// banner). Both register here when they are created and leave when they are destroyed; the
// race asks through this runtime service and treats a missing one as offline:
//   - no ranking: nothing is uploaded and the rank limit is 0 (as without configuration);
//   - no adverts: no rewarded advert is loaded or can be shown, no interstitial is loaded.
//
// The reward-result receivers live here too, so a panel can subscribe at scene start whether
// or not the advertising manager exists yet; the manager reports results with Report_Reward.
#include <algorithm>
#include <vector>

// Which receivers get a rewarded advert's result; it does not change the advert or the reward.
enum class REWARD_AD_TYPE : int { SHOP_JEWEL = 0, SHOP_GOLD = 1 };

// Result codes of a rewarded advert.
inline constexpr int REWARD_AD_EARNED = 1;
inline constexpr int REWARD_AD_FAILED = -1;

class Race_Ranking {
public:
    virtual ~Race_Ranking() = default;
    // Uploads a new best score (the ranking client applies its own switches and limit).
    virtual void Rank_Update(int Score, int Play_Count) = 0;
    // The configured score from which on the rank popup is offered; 0 without configuration.
    virtual int Get_Rank_Limit() const = 0;
};

class Race_Adverts {
public:
    virtual ~Race_Adverts() = default;
    virtual bool Is_Loaded() const = 0;  // a rewarded advert is ready
    // Shows a rewarded advert; false when none could be shown (no result will follow then).
    virtual bool UserChoseToWatchAd(REWARD_AD_TYPE Type) = 0;
    virtual bool Is_Loaded_Interstitial() const = 0;
    virtual void Banner_Hide() = 0;
};

class Reward_AD_Receiver {
public:
    virtual ~Reward_AD_Receiver() = default;
    virtual void Reward_AD_Result(int Result) = 0;
};

class Race_Services {
public:
    Race_Ranking* Ranking = nullptr;  // nullptr: no ranking client in this run
    Race_Adverts* Adverts = nullptr;  // nullptr: no advertising manager in this run

    // --- the managers' answers, with the offline value when a manager is missing ---------
    void Rank_Update(int Score, int Play_Count) const {
        if (Ranking) Ranking->Rank_Update(Score, Play_Count);
    }
    int Get_Rank_Limit() const { return Ranking ? Ranking->Get_Rank_Limit() : 0; }
    bool Is_Loaded() const { return Adverts && Adverts->Is_Loaded(); }
    bool UserChoseToWatchAd(REWARD_AD_TYPE Type) const { return Adverts && Adverts->UserChoseToWatchAd(Type); }
    bool Is_Loaded_Interstitial() const { return Adverts && Adverts->Is_Loaded_Interstitial(); }
    void Banner_Hide() const {
        if (Adverts) Adverts->Banner_Hide();
    }

    // --- reward-result receivers, one list per type ----------------------------------------
    void Subscribe(REWARD_AD_TYPE Type, Reward_AD_Receiver& Receiver) {
        auto& list = Receivers(Type);
        if (std::find(list.begin(), list.end(), &Receiver) == list.end()) list.push_back(&Receiver);
    }
    void Unsubscribe(REWARD_AD_TYPE Type, Reward_AD_Receiver& Receiver) { std::erase(Receivers(Type), &Receiver); }
    // Delivers a result to every receiver of the type (a receiver may unsubscribe meanwhile).
    void Report_Reward(REWARD_AD_TYPE Type, int Result) {
        const std::vector<Reward_AD_Receiver*> receivers = Receivers(Type);
        for (Reward_AD_Receiver* receiver : receivers)
            if (std::find(Receivers(Type).begin(), Receivers(Type).end(), receiver) != Receivers(Type).end())
                receiver->Reward_AD_Result(Result);
    }

private:
    std::vector<Reward_AD_Receiver*>& Receivers(REWARD_AD_TYPE Type) {
        return Type == REWARD_AD_TYPE::SHOP_GOLD ? m_Gold_Receivers : m_Jewel_Receivers;
    }

    std::vector<Reward_AD_Receiver*> m_Jewel_Receivers;
    std::vector<Reward_AD_Receiver*> m_Gold_Receivers;
};
