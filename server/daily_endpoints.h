#pragma once
// The daily road's endpoints, apart from the HTTP plumbing (see endpoints.h for the others):
//   POST "/dailyfuse/run.php?uid=UID&sig=HEX" with the run file as the body: the run is
//     replayed and ranked by its replayed score, or held ({"result":"held", ...}); 403 for a
//     wrong signature, 400 for an unusable run, 429 once the player's runs of the day are used.
//   GET "/dailyfuse/top.php?date=YYYYMMDD&count=N": the day's best runs (at most kTopMax), each
//     with its nickname, score and the replayed run file in Base64, for ghosts.
#include <string_view>

#include "server/daily_board.h"
#include "server/daily_service.h"
#include "server/daily_verifier.h"
#include "server/endpoints.h"
#include "server/http_request.h"

namespace server {

// The longest run file the service reads (a three-minute run is a few kilobytes).
constexpr std::size_t kMaxRunBytes = kMaxPostBodyBytes;
constexpr int kTopMax = 10;

Answer answer_daily_run(std::string_view target, std::string_view body, DailyVerifier& verifier);
Answer answer_daily_top(std::string_view target, DailyBoard& board);

// Both, over one verifier and its board.
class DailyEndpoints final : public DailyService {
public:
    explicit DailyEndpoints(DailyVerifier& verifier) : verifier_(verifier) {}
    Answer answer_run(std::string_view target, std::string_view body) override {
        return answer_daily_run(target, body, verifier_);
    }
    Answer answer_top(std::string_view target) override { return answer_daily_top(target, verifier_.board()); }

private:
    DailyVerifier& verifier_;
};

}  // namespace server
