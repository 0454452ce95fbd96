#pragma once
// The check of a daily-road run sent to the service. A run is taken only when it is signed with
// the game's signing key (HMAC-SHA256 of the player's id, a line break and the run file), is a
// run of today's (or yesterday's, for a race across midnight) daily road, and the player has
// runs left that day. It is then replayed with the game's own race, headless, and the replayed
// score is ranked, never the claimed one; a run whose replay ends otherwise than it claims is
// held and counted. The game's single instances are process-wide, so replays take turns.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "server/daily_board.h"

namespace server {

struct DailyVerdict {
    enum class Kind { Ranked, Held, Refused };
    Kind kind = Kind::Refused;
    int status = 200;           // the HTTP status of the answer
    std::string reason;         // why it was refused (for the log)
    std::int32_t claimed = 0;   // the score the run claims
    std::int32_t replayed = 0;  // the score its replay reached
    std::int64_t rank = 0;      // ranked: the player's place on the day's board
};

// The signature a run is sent with, as lower-case hex.
std::string daily_run_signature(std::string_view uid, std::string_view run_bytes, std::string_view signing_key);

class DailyVerifier {
public:
    // `today` gives the UTC date as yyyymmdd (tests set it).
    DailyVerifier(DailyBoard& board, std::string signing_key, std::function<int()> today);

    DailyVerdict verify(std::string_view uid, std::string_view run_bytes, std::string_view signature);
    DailyBoard& board() { return board_; }

private:
    DailyBoard& board_;
    std::string signing_key_;
    std::function<int()> today_;
    std::mutex replay_mutex_;
};

// The UTC date now, as yyyymmdd.
int utc_date_today();

}  // namespace server
