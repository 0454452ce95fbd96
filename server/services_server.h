#pragma once
// The HTTP service: the configuration, ranking, customer-service, consent-status, privacy
// page and banner endpoints on one port (see http_server.h for the connections). The
// endpoints run on a pool of workers; the stores take care of their own locking. Each client
// address is held to limits on connections, requests and new service ids (see
// client_limits.h) unless they are switched off.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/record.h"
#include "server/client_limits.h"
#include "server/daily_service.h"
#include "server/http_server.h"
#include "server/rank_store.h"
#include "server/service_desk.h"
#include "server/service_keys.h"

namespace server {

struct ServiceContent {
    engine::Json config_answer;                       // as loaded (see config_answer.h); published by publish_at
    bool consent_region = true;                       // what the consent-status endpoint reports
    std::filesystem::path banner_dir;                 // empty: no banner pictures
    std::vector<std::string> consent_region_clients;  // reported inside the region whatever the default
};

struct ServerSettings {
    ConnectionSettings connections;
    ClientLimitSettings client_limits;
};

class ServicesServer {
public:
    // With a daily service, the daily road's endpoints are served too.
    ServicesServer(ServiceKeys keys, ServiceContent content, RankStore& ranks, ServiceDesk& desk,
                   ServerSettings settings = {}, DailyService* daily = nullptr);
    ~ServicesServer();
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    // Binds host:port (port 0: any free port). The port, or 0 when it cannot bind.
    int bind(const std::string& host, int port);
    // The address the game reaches this service at (no trailing '/'); the configuration answer
    // points the ranking there. Call after bind, before run.
    void publish_at(const std::string& public_url);
    // Serves until stop(); false when it could not serve at all.
    bool run();
    // Ends run() from any thread, whenever it comes: before run (which then returns at once),
    // while run is starting, or while it serves.
    void stop();

private:
    // One endpoint: requests for its path (or, for a prefix, every path under it) get its answer.
    struct Endpoint {
        std::string path;
        bool prefix = false;
        std::function<Response(const Request&)> answer;
        std::string method = "GET";
    };

    void add_routes();
    std::optional<Response> screen(const Request& request);
    Response answer(const Request& request);

    ServiceKeys keys_;
    ServiceContent content_;
    RankStore& ranks_;
    ServiceDesk& desk_;
    DailyService* daily_;
    std::string published_config_;
    ClientLimits limits_;
    std::vector<Endpoint> endpoints_;
    std::unique_ptr<HttpServer> http_;
};

}  // namespace server
