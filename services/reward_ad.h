#pragma once
// The rewarded-advert interface shared by every panel that offers one.

// Which receivers get a rewarded advert's result; it does not change the advert or the reward.
enum class REWARD_AD_TYPE : int { SHOP_JEWEL = 0, SHOP_GOLD = 1 };

// Result codes of a rewarded advert.
inline constexpr int REWARD_AD_EARNED = 1;   // closed after the reward was earned
inline constexpr int REWARD_AD_FAILED = -1;  // closed before it, or it could not be shown
// What interstitial receivers get when the interstitial was closed or left from.
inline constexpr int INTERSTITIAL_AD_DONE = 1;
