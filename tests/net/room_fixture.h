#pragma once
// A real room server on a free loopback port and real clients, all polled from the test's
// thread: pump_until() turns the loop until a condition holds or the time is up.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "net/room_client.h"
#include "server/rooms/room_server.h"

namespace net_test {

class RoomFixture : public ::testing::Test {
protected:
    void SetUp() override { start_server({}); }

    void start_server(rooms::ServerOptions options) {
        options.port = 0;
        server_ = std::make_unique<rooms::RoomServer>(std::move(options));
        std::string error;
        ASSERT_TRUE(server_->start(error)) << error;
    }

    net::ClientOptions options_for(const std::string& nickname, std::uint16_t port = 0) const {
        net::ClientOptions o;
        o.port = port ? port : server_->port();
        o.nickname = nickname;
        o.game_version = "1";
        return o;
    }

    // A client connected and greeted by the server.
    std::unique_ptr<net::RoomClient> connect(const std::string& nickname, std::uint16_t port = 0) {
        auto client = std::make_unique<net::RoomClient>();
        std::string error;
        EXPECT_TRUE(client->connect(options_for(nickname, port), error)) << error;
        clients_.push_back(client.get());
        EXPECT_TRUE(pump_until([&] { return client->connected(); })) << nickname << " was not greeted";
        return client;
    }

    void forget(net::RoomClient* client) { std::erase(clients_, client); }

    // Polls the server, every client and `extra` until `done` holds; false after `seconds`.
    bool pump_until(const std::function<bool()>& done, double seconds = 5.0, const std::function<void()>& extra = {}) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            pump_once(extra);
            if (done()) return true;
        }
        return false;
    }
    // Polls for a while whatever happens (to show that something does not arrive).
    void pump_for(double seconds, const std::function<void()>& extra = {}) {
        pump_until([] { return false; }, seconds, extra);
    }
    void pump_once(const std::function<void()>& extra = {}) {
        server_->poll(1);
        for (net::RoomClient* c : clients_) c->poll();
        if (extra) extra();
    }

    std::unique_ptr<rooms::RoomServer> server_;
    std::vector<net::RoomClient*> clients_;  // polled by pump_*
};

}  // namespace net_test
