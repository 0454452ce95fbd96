#include "rewards/reward_ad_request.h"

#include "engine/log.h"
#include "services/ad_mgr.h"

Reward_Ad_Request::Start_Result Reward_Ad_Request::Start(Input_Lock& Lock, REWARD_AD_TYPE Type, Handler On_Result) {
    if (m_Waiting) return Start_Result::Busy;
    m_Type = Type;
    m_Handler = std::move(On_Result);
    m_Waiting = true;
    m_Lock = Lock.Hold();
    AD_MGR::Reward_Result_List(Type).Add(this, [this](int Result) { Settle(Result); });
    const bool shown = AD_MGR::Instance && AD_MGR::Instance->UserChoseToWatchAd(Type);
    if (shown || !m_Waiting) return Start_Result::Showing;
    // No advert follows, so no result would ever release the lock.
    engine::log::info("===>> [AD] no rewarded advert can be shown now");
    Cancel();
    return Start_Result::Unavailable;
}

void Reward_Ad_Request::Cancel() {
    if (!m_Waiting) return;
    m_Waiting = false;
    AD_MGR::Reward_Result_List(m_Type).Remove(this);
    m_Lock.Release();
}

void Reward_Ad_Request::Settle(int Result) {
    if (!m_Waiting) return;
    Cancel();
    Handler handler = std::move(m_Handler);
    m_Handler = nullptr;
    if (handler) handler(Result == REWARD_AD_EARNED);
}
