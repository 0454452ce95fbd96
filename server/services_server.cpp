#include "server/services_server.h"

#include <httplib.h>

#include <chrono>
#include <thread>

#include "server/banner_files.h"
#include "server/config_answer.h"
#include "server/consent_region.h"
#include "server/endpoints.h"
#include "server/game_settings.h"
#include "server/privacy_page.h"
#include "server/service_log.h"

namespace server {
namespace {

// The game's requests are GETs without a body, but for the daily road's run files (a run of
// the longest race is a few kilobytes).
constexpr std::size_t kMaxBodyBytes = 64 * 1024;

void send(httplib::Response& res, const Answer& answer) {
    res.status = answer.status;
    res.set_content(answer.body, answer.content_type.c_str());
}

std::string escaped_for_regex(std::string_view path) {
    std::string out;
    for (char c : path) {
        if (std::string_view(".?*+^$()[]{}|\\").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

ServicesServer::ServicesServer(ServiceKeys keys, ServiceContent content, RankStore& ranks, ServiceDesk& desk,
                               ServerSettings settings, DailyService* daily)
    : keys_(std::move(keys)),
      content_(std::move(content)),
      ranks_(ranks),
      desk_(desk),
      daily_(daily),
      limits_(settings.client_limits),
      http_(std::make_unique<GuardedHttpServer>(settings.connections, limits_)) {
    // Answers are small: send them at once rather than waiting to fill a packet.
    http_->set_tcp_nodelay(true);
    http_->set_payload_max_length(kMaxBodyBytes);
    http_->set_default_headers({{"X-Content-Type-Options", "nosniff"}, {"Cache-Control", "no-store"}});
    add_routes();
}

ServicesServer::~ServicesServer() = default;

int ServicesServer::bind(const std::string& host, int port) { return http_->bind(host, port); }

void ServicesServer::publish_at(const std::string& public_url) {
    published_config_ = publish_config_answer(content_.config_answer, public_url).dump();
}

bool ServicesServer::run() {
    {
        std::lock_guard lock(state_mutex_);
        if (stop_requested_) return true;
        state_ = State::Serving;
    }
    const bool served = http_->listen_after_bind();
    std::lock_guard lock(state_mutex_);
    state_ = State::Done;
    return served;
}

void ServicesServer::stop() {
    {
        std::lock_guard lock(state_mutex_);
        stop_requested_ = true;
        if (state_ != State::Serving) return;
    }
    // The HTTP library ignores a stop until its accept loop runs, so wait for that (or for run
    // to give up) first.
    while (!http_->is_running()) {
        {
            std::lock_guard lock(state_mutex_);
            if (state_ == State::Done) return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    http_->stop();
}

void ServicesServer::add_routes() {
    // Each answer gets the request as sent; refusals are logged with their reason.
    auto route = [this](std::string_view path, auto answer) {
        http_->Get(escaped_for_regex(path), [answer](const httplib::Request& req, httplib::Response& res) {
            Answer a = answer(req);
            if (!a.refusal.empty()) log::info("{} refused ({}): {}", req.path, a.status, a.refusal);
            send(res, a);
        });
    };
    route(paths::kRank, [this](const httplib::Request& req) { return answer_rank(req.target, keys_, ranks_); });
    route(paths::kCustomerService, [this](const httplib::Request& req) {
        return answer_customer_service(req.target, keys_, desk_, [&] { return limits_.allow_new_id(req.remote_addr); });
    });
    route(paths::kConfig,
          [this](const httplib::Request& req) { return answer_config(req.target, keys_, published_config_); });
    route(paths::kConsentStatus, [this](const httplib::Request& req) {
        const bool inside =
            reported_in_consent_region(content_.consent_region, content_.consent_region_clients, req.remote_addr);
        return Answer{200, "application/json", consent_status_body(inside), {}};
    });
    route(paths::kPrivacyPage, [](const httplib::Request&) {
        return Answer{200, "text/html; charset=utf-8", std::string(privacy_page_html()), {}};
    });

    if (daily_) {
        http_->Post(escaped_for_regex(paths::kDailyRun), [this](const httplib::Request& req, httplib::Response& res) {
            Answer a = daily_->answer_run(req.target, req.body);
            if (!a.refusal.empty()) log::info("{} refused ({}): {}", req.path, a.status, a.refusal);
            send(res, a);
        });
        route(paths::kDailyTop, [this](const httplib::Request& req) { return daily_->answer_top(req.target); });
    }

    http_->Get(escaped_for_regex(paths::kBanners) + "([^/]+)",
               [this](const httplib::Request& req, httplib::Response& res) {
                   const std::string name = req.matches[1];
                   std::optional<std::string> picture = read_banner(content_.banner_dir, name);
                   if (!picture) return send(res, refusal_for(req.path, 404, {}));
                   res.set_content(*picture, std::string(banner_content_type(name)).c_str());
               });

    // Too long a request, whether this service or the HTTP library notices, is bad input like
    // any other: 400, in the form the endpoint's client reads.
    http_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (!limits_.allow_request(req.remote_addr)) {
            send(res, refusal_for(req.path, kTooManyRequests, "too many requests from one address"));
            return httplib::Server::HandlerResponse::Handled;
        }
        if (req.target.size() <= kMaxTargetBytes) return httplib::Server::HandlerResponse::Unhandled;
        send(res, refusal_for(req.path, 400, "request too long"));
        return httplib::Server::HandlerResponse::Handled;
    });
    // The library's own refusals (unknown path, unreadable or oversized request) get a body in
    // the endpoint's form too.
    http_->set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request& req, httplib::Response& res) {
            if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            const bool too_large = res.status == 413 || res.status == 414;
            send(res, refusal_for(req.path, too_large ? 400 : res.status, too_large ? "request too large" : ""));
            return httplib::Server::HandlerResponse::Handled;
        }));
    http_->set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
        std::string what = "unknown error";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        log::error("{} failed: {}", req.path, what);
        send(res, refusal_for(req.path, 500, {}));
    });
    http_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        // The path only: the query carries the player's data and signatures.
        if (req.method.empty()) return log::info("unreadable request: {}", res.status);
        log::info("{} {} {} from {}", req.method, req.path, res.status, req.remote_addr);
    });
}

}  // namespace server
