#pragma once
// What a race result needs from the online services: the ranking client (score upload and the
// score from which the rank popup is offered) and the advertising manager (rewarded adverts,
// the interstitial between a race and the lobby, the banner). The run's managers (Rank_MGR,
// AD_MGR) serve through this runtime service; a test may put its own in Ranking and Adverts.
// A manager missing from the run reads as offline:
//   - no ranking: nothing is uploaded and the rank limit is 0 (as without configuration);
//   - no adverts: no rewarded advert is loaded or can be shown, no interstitial is loaded.
//
// Reward-result receivers go on AD_MGR's static lists, so a panel can subscribe at scene start
// whether or not the advertising manager exists yet.
#include "core/game_mgr.h"
#include "engine/runtime.h"
#include "services/ad_mgr.h"
#include "services/advert_results.h"
#include "services/rank_mgr.h"
#include "services/reward_ad.h"

class Race_Ranking {
public:
    virtual ~Race_Ranking() = default;
    // Uploads a new best score (the ranking client applies its own switches and limit);
    // returns whether an upload was sent.
    virtual bool Rank_Update(int Score, int Play_Count) = 0;
    // The configured score from which on the rank popup is offered; 0 without configuration.
    virtual int Get_Rank_Limit() const = 0;
    // Ranking is on: a ranking client exists and the configuration answer has arrived.
    virtual bool Ranking_On() const = 0;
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

// The run's ranking client, when it has one.
class Run_Ranking final : public Race_Ranking {
public:
    bool Rank_Update(int Score, int Play_Count) override {
        return Rank_MGR::Instance && Rank_MGR::Instance->Rank_Update(Score, Play_Count);
    }
    int Get_Rank_Limit() const override { return Game_MGR::Instance ? Game_MGR::Instance->Get_Rank_Limit() : 0; }
    bool Ranking_On() const override {
        return Rank_MGR::Instance && Game_MGR::Instance && Game_MGR::Instance->m_Config.m_JDS.has_value();
    }
};

// The run's advertising manager, when it has one.
class Run_Adverts final : public Race_Adverts {
public:
    bool Is_Loaded() const override { return AD_MGR::Instance && AD_MGR::Instance->Is_Loaded(); }
    bool UserChoseToWatchAd(REWARD_AD_TYPE Type) override {
        return AD_MGR::Instance && AD_MGR::Instance->UserChoseToWatchAd(Type);
    }
    bool Is_Loaded_Interstitial() const override {
        return AD_MGR::Instance && AD_MGR::Instance->Is_Loaded_Interstitial();
    }
    void Banner_Hide() override {
        if (AD_MGR::Instance) AD_MGR::Instance->Banner_Hide();
    }
};

class Race_Services {
public:
    explicit Race_Services(engine::Runtime& Runtime) : m_Results(Runtime.service<Advert_Results>()) {}
    Race_Services(const Race_Services&) = delete;  // Ranking and Adverts may point into it
    Race_Services& operator=(const Race_Services&) = delete;

    Race_Ranking* Ranking = &m_Run_Ranking;
    Race_Adverts* Adverts = &m_Run_Adverts;

    // --- the managers' answers ---------------------------------------------------------------
    bool Rank_Update(int Score, int Play_Count) const { return Ranking->Rank_Update(Score, Play_Count); }
    int Get_Rank_Limit() const { return Ranking->Get_Rank_Limit(); }
    bool Ranking_On() const { return Ranking->Ranking_On(); }
    bool Is_Loaded() const { return Adverts->Is_Loaded(); }
    bool UserChoseToWatchAd(REWARD_AD_TYPE Type) const { return Adverts->UserChoseToWatchAd(Type); }
    bool Is_Loaded_Interstitial() const { return Adverts->Is_Loaded_Interstitial(); }
    void Banner_Hide() const { Adverts->Banner_Hide(); }

    // --- reward-result receivers, one list per type (Advert_Results) ---------------------------
    void Subscribe(REWARD_AD_TYPE Type, Reward_AD_Receiver& Receiver) {
        m_Results.Reward_Result_List(Type).Add(&Receiver,
                                               [&Receiver](int Result) { Receiver.Reward_AD_Result(Result); });
    }
    void Unsubscribe(REWARD_AD_TYPE Type, Reward_AD_Receiver& Receiver) {
        m_Results.Reward_Result_List(Type).Remove(&Receiver);
    }
    // Delivers a result as AD_MGR does: to every receiver of the type (one may unsubscribe meanwhile).
    void Report_Reward(REWARD_AD_TYPE Type, int Result) { m_Results.Reward_Result_List(Type).Invoke(Result); }

private:
    Advert_Results& m_Results;
    Run_Ranking m_Run_Ranking;
    Run_Adverts m_Run_Adverts;
};
