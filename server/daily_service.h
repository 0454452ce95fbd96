#pragma once
// The daily road's endpoints as the HTTP service sees them: answers to a run upload and to a
// look-up of the day's best runs. The implementation (daily_endpoints.h, which replays runs with
// the game's race) lives in a library of its own, so the rest of the service, and what links it,
// builds without the game.
#include <filesystem>
#include <memory>
#include <string_view>

#include "server/endpoints.h"
#include "server/service_keys.h"

namespace server {

class DailyService {
public:
    virtual ~DailyService() = default;
    virtual Answer answer_run(std::string_view target, std::string_view body) = 0;
    virtual Answer answer_top(std::string_view target) = 0;
};

// The daily road's service, signed with the ranking signing key, on its board in the data folder
// or, with a store address ("redis://HOST:PORT"), in that Redis; nothing in a build tree without
// the game (the program then links no_daily_service.cpp).
std::unique_ptr<DailyService> open_daily_service(const std::filesystem::path& data_dir, std::string_view store_url,
                                                 const ServiceKeys& keys);

}  // namespace server
