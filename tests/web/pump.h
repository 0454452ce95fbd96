#pragma once

#include "web/client.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

// Pumps the client the way the frame loop does until every request is done. Returns false
// if that has not happened after a generous bound, so a hang fails instead of blocking.
inline bool pump_until_done(web::Client& client, const std::vector<std::shared_ptr<web::Request>>& requests) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const auto all_done = [&] {
        return std::all_of(requests.begin(), requests.end(), [](auto& r) { return r->done(); });
    };
    while (!all_done() && std::chrono::steady_clock::now() < give_up) {
        client.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return all_done();
}

inline bool pump_until_done(web::Client& client, const std::shared_ptr<web::Request>& request) {
    return pump_until_done(client, std::vector{request});
}
