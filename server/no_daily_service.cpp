// A build tree without the game (no race to replay runs with): the service has no daily road.
#include "server/daily_service.h"

namespace server {

std::unique_ptr<DailyService> open_daily_service(const std::filesystem::path&, std::string_view, const ServiceKeys&) {
    return nullptr;
}

}  // namespace server
