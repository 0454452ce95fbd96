#pragma once
// The star card: every STAR_MAX stars turn into one reward of a fixed four-step cycle
// (a turbo, 3000 gold, 5 jewels, a nitro), paid once more for a watched rewarded advert.
// "SC.json" keeps the next step; the step moves on only when the reward is closed with a
// tap. A runtime service: runtime.service<Star_Card>().
#include <optional>

#include "rewards/payment.h"
#include "rewards/reward_records.h"

class Game_MGR;
namespace engine {
class Runtime;
}

class Star_Card {
public:
    static constexpr const char* FILE_NAME = "SC.json";
    static constexpr int STEP_TOTAL = 4;

    static Payment Step_Payment(int Step);

    struct Opening {
        bool paid = false;  // false: only the progress is shown
        int step = 0;       // the cycle step paid
        Payment payment;    // one payment of the step
        int stars = 0;      // the stars shown in the progress view
    };

    explicit Star_Card(engine::Runtime& runtime) : m_Runtime(runtime) {}

    // Reads "SC.json" (writes a new one when there is none; a broken file keeps the record
    // held). With STAR_MAX stars or more, pays the current step, takes the stars and saves.
    Opening Open(Game_MGR& game);
    // The advert's second payment of the reward just opened: once per opening.
    std::optional<Payment> Pay_Again(Game_MGR& game);
    // The reward view closed. A tap moves the cycle on and writes "SC.json"; the escape key
    // keeps the step (the payment stays made).
    void Close(bool By_Tap);

    int Total_Paid() const { return m_Value_Total; }
    const Star_Card_Data& Record() const { return m_SC; }

private:
    engine::Runtime& m_Runtime;
    Star_Card_Data m_SC;
    std::optional<Opening> m_Open;  // a paid reward not yet closed
    bool m_Paid_Again = false;
    int m_Value_Total = 0;
};
