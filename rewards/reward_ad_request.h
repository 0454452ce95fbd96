#pragma once
// One rewarded advert asked for by a panel button, and its result delivered exactly once.
// Starting locks the game's input (a token of the Input_Lock) and subscribes to the result list of the
// advert's type; the first result releases the lock, unsubscribes and reaches the handler,
// and any later or repeated result is ignored, so a reward is never paid twice. When no
// advert can be shown the lock is released at once and Start says so.
#include <functional>

#include "core/input_lock.h"
#include "services/callback_list.h"
#include "services/reward_ad.h"

namespace engine {
class Runtime;
}

class Reward_Ad_Request {
public:
    using Handler = std::function<void(bool Earned)>;
    enum class Start_Result { Showing, Unavailable, Busy };

    Reward_Ad_Request() = default;
    Reward_Ad_Request(const Reward_Ad_Request&) = delete;
    Reward_Ad_Request& operator=(const Reward_Ad_Request&) = delete;
    // A request still waiting is dropped and the input released.
    ~Reward_Ad_Request() { Cancel(); }

    // Busy while an earlier request of this one still waits.
    // Runtime: the one whose input is locked and whose advert results are listened to.
    Start_Result Start(engine::Runtime& Runtime, REWARD_AD_TYPE Type, Handler On_Result);
    bool Waiting() const { return m_Waiting; }
    // Stops waiting (the panel goes away): unsubscribes and releases the input lock.
    void Cancel();

private:
    void Settle(int Result);

    Callback_List<int>* m_Results = nullptr;  // the list listened to while waiting
    Handler m_Handler;
    Input_Lock::Token m_Lock;
    bool m_Waiting = false;
};
