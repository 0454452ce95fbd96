/*
 * Runs one rewarded advert request from the input lock to the handler's call. Start subscribes and
 * asks for the advert, Settle takes the first result, and Cancel undoes the lock and subscription
 * for both; m_Waiting tells whether there is anything to undo.
 */
#include "rewards/reward_ad_request.h"

#include "engine/log.h"
#include "engine/runtime.h"
#include "services/ad_mgr.h"
#include "services/advert_results.h"

Reward_Ad_Request::Start_Result Reward_Ad_Request::Start(engine::Runtime& Runtime, REWARD_AD_TYPE Type,
                                                         Handler On_Result) {
    if (m_Waiting) return Start_Result::Busy;
    m_Handler = std::move(On_Result);
    m_Waiting = true;
    m_Lock = Runtime.service<Input_Lock>().Hold();
    m_Results = &Runtime.service<Advert_Results>().Reward_Result_List(Type);
    m_Results->Add(this, [this](int Result) { Settle(Result); });
    const bool shown = AD_MGR::Instance && AD_MGR::Instance->UserChoseToWatchAd(Type);
    // A result may arrive during the call above; Settle has then cleared m_Waiting, and the
    // request counts as shown.
    if (shown || !m_Waiting) return Start_Result::Showing;
    // No advert follows, so no result would ever release the lock.
    engine::log::info("===>> [AD] no rewarded advert can be shown now");
    Cancel();
    return Start_Result::Unavailable;
}

void Reward_Ad_Request::Cancel() {
    if (!m_Waiting) return;
    m_Waiting = false;
    m_Results->Remove(this);
    m_Lock.Release();
}

void Reward_Ad_Request::Settle(int Result) {
    if (!m_Waiting) return;
    Cancel();
    // Emptied before the call, so the handler can Start a new request on this object without
    // losing its handler.
    Handler handler = std::move(m_Handler);
    m_Handler = nullptr;
    if (handler) handler(Result == REWARD_AD_EARNED);
}
