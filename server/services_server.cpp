/*
 * Maps HTTP requests to the service's answers. The constructor fills a list of endpoints and hands
 * the HTTP server three callbacks: screen can turn a request away early, answer finds the endpoint
 * by path and method and runs its handler, and refuse words the refusals that the HTTP server
 * makes itself. Handlers read the keys, content and published config text without a lock here, so
 * publish_at belongs before run.
 */
#include "server/services_server.h"

#include "server/banner_files.h"
#include "server/config_answer.h"
#include "server/consent_region.h"
#include "server/endpoints.h"
#include "server/game_settings.h"
#include "server/privacy_page.h"

namespace server {
namespace {

// Moves the texts out of the answer and leaves the response's file at its default; only the banner
// route sets a file.
Response response_of(Answer answer) {
    Response response;
    response.status = answer.status;
    response.content_type = std::move(answer.content_type);
    response.body = std::move(answer.body);
    response.refusal = std::move(answer.refusal);
    return response;
}

}  // namespace

// The stores and daily are used, not owned, and must outlive this object. daily may be null, which
// leaves the daily routes out.
ServicesServer::ServicesServer(ServiceKeys keys, ServiceContent content, RankStore& ranks, ServiceDesk& desk,
                               ServerSettings settings, DailyService* daily)
    : keys_(std::move(keys)),
      content_(std::move(content)),
      ranks_(ranks),
      desk_(desk),
      daily_(daily),
      limits_(settings.client_limits) {
    add_routes();
    HttpHandlers handlers;
    // The callbacks and the routes capture this, so the object must stay at its address while the
    // HTTP server exists.
    handlers.screen = [this](const Request& request) { return screen(request); };
    handlers.answer = [this](const Request& request) { return answer(request); };
    handlers.refuse = [](std::string_view path, int status, std::string reason) {
        return response_of(refusal_for(path, status, std::move(reason)));
    };
    http_ = std::make_unique<HttpServer>(settings.connections, limits_, std::move(handlers));
}

ServicesServer::~ServicesServer() = default;

int ServicesServer::bind(const std::string& host, int port) { return http_->bind(host, port); }

void ServicesServer::publish_at(const std::string& public_url) {
    // Serialized once with the public URL, so that each config request is handed finished text.
    published_config_ = publish_config_answer(content_.config_answer, public_url).dump();
}

bool ServicesServer::run() { return http_->run(); }

void ServicesServer::stop() { http_->stop(); }

std::optional<Response> ServicesServer::screen(const Request& request) {
    auto refuse = [&](int status, std::string reason) {
        return response_of(refusal_for(request.path, status, std::move(reason)));
    };
    // Asked first, so that overlong requests count against the address too.
    if (!limits_.allow_request(request.remote_addr))
        return refuse(kTooManyRequests, "too many requests from one address");
    // Too long a request is bad input like any other: 400, in the form the endpoint's client reads.
    if (request.target.size() > kMaxTargetBytes) return refuse(400, "request too long");
    // An empty result means no objection: the request may go on to answer.
    return std::nullopt;
}

Response ServicesServer::answer(const Request& request) {
    auto refuse = [&](int status, std::string reason) {
        return response_of(refusal_for(request.path, status, std::move(reason)));
    };
    for (const Endpoint& endpoint : endpoints_) {
        const bool matches = endpoint.prefix ? request.path.starts_with(endpoint.path) : request.path == endpoint.path;
        if (!matches) continue;
        // The first endpoint whose path matches decides, so a GET on the daily run path gets 405,
        // not 404. A second entry with the same path and another method would never be reached.
        if (request.method != endpoint.method) return refuse(405, "method not allowed");
        return endpoint.answer(request);
    }
    return refuse(404, "no such path");
}

void ServicesServer::add_routes() {
    // Each answer gets the request as sent.
    auto route = [this](std::string_view path, auto answer) {
        // The false asks for an exact path match, and the method is left to Endpoint's default.
        // The handler is captured by copy because the stored function outlives this call.
        endpoints_.push_back(
            {std::string(path), false, [answer](const Request& req) { return response_of(answer(req)); }});
    };
    route(paths::kRank, [this](const Request& req) { return answer_rank(req.target, keys_, ranks_); });
    route(paths::kCustomerService, [this](const Request& req) {
        // The limit on new ids goes in as a function, so it is charged only when
        // answer_customer_service calls it, not for each request.
        return answer_customer_service(req.target, keys_, desk_, [&] { return limits_.allow_new_id(req.remote_addr); });
    });
    route(paths::kConfig, [this](const Request& req) { return answer_config(req.target, keys_, published_config_); });
    route(paths::kConsentStatus, [this](const Request& req) {
        const bool inside =
            reported_in_consent_region(content_.consent_region, content_.consent_region_clients, req.remote_addr);
        return Answer{200, "application/json", consent_status_body(inside), {}};
    });
    route(paths::kPrivacyPage, [](const Request&) {
        return Answer{200, "text/html; charset=utf-8", std::string(privacy_page_html()), {}};
    });

    // Without a daily service these paths are not registered and end in the 404 of answer.
    if (daily_) {
        // A run file comes as the body of a POST; it is replayed on the worker that answers.
        endpoints_.push_back(
            {std::string(paths::kDailyRun), false,
             [this](const Request& req) { return response_of(daily_->answer_run(req.target, req.body)); }, "POST"});
        route(paths::kDailyTop, [this](const Request& req) { return daily_->answer_top(req.target); });
    }

    // The pictures are sent from the open file in pieces.
    endpoints_.push_back({std::string(paths::kBanners), true, [this](const Request& req) {
                              // What follows the prefix: a path of 14 characters under a prefix of
                              // 9 leaves a name of 5. It can be empty or contain slashes, so
                              // open_banner has to decide which names it opens.
                              const std::string name = req.path.substr(paths::kBanners.size());
                              std::optional<OpenFile> picture = open_banner(content_.banner_dir, name);
                              if (!picture) return response_of(refusal_for(req.path, 404, "no such banner"));
                              Response response;
                              response.content_type = std::string(banner_content_type(name));
                              // The response takes over the open file, which has to stay open
                              // after this handler returns.
                              response.file = std::move(*picture);
                              return response;
                          }});
}

}  // namespace server
