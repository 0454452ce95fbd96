#pragma once
// Advert_Results: who waits for the result of an advert. AD_MGR reports each rewarded advert
// (REWARD_AD_EARNED or REWARD_AD_FAILED) to the receivers of the list of its type, and the end
// of an interstitial (INTERSTITIAL_AD_DONE). A runtime service, so receivers of one runtime
// never hear another's adverts.
#include "services/callback_list.h"
#include "services/reward_ad.h"

struct Advert_Results {
    Callback_List<int> m_Response_Gold_Result;
    Callback_List<int> m_Response_Jewel_Result;
    Callback_List<int> m_Response_Interstitial;

    Callback_List<int>& Reward_Result_List(REWARD_AD_TYPE Type) {
        return Type == REWARD_AD_TYPE::SHOP_GOLD ? m_Response_Gold_Result : m_Response_Jewel_Result;
    }
};
