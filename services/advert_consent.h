#pragma once
// The player's advertising-consent answer as "Policy.json" stores it (m_GDPR). A player who
// declines is never asked again at start-up, the same as one who accepts; the settings'
// privacy entry reopens the question. Adverts are chosen for the player (personalised) only
// after a yes: a no, or no answer yet, asks the ads network for non-personalised adverts.
namespace advert_consent {

inline constexpr int UNANSWERED = 0;
// Also stored when the consent service reports the device outside a consent region.
inline constexpr int ACCEPTED = 1;
inline constexpr int DECLINED = 2;

inline constexpr bool Personalised(int Answer) { return Answer == ACCEPTED; }

}  // namespace advert_consent
