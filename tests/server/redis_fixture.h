#pragma once
// A real redis-server for one test: on a free loopback port, keeping nothing on disk, stopped
// (and its folder removed) when the test is done.
#include <memory>
#include <string>

#include "program_runner.h"
#include "services_fixture.h"

namespace server_test {

class RedisServer {
public:
    RedisServer();
    ~RedisServer();
    RedisServer(const RedisServer&) = delete;
    RedisServer& operator=(const RedisServer&) = delete;

    int port() const { return port_; }
    std::string url() const { return "redis://127.0.0.1:" + std::to_string(port_); }

private:
    TempFolder folder_;
    std::unique_ptr<Program> program_;
    int port_ = 0;
};

// A port nobody listens on at the moment of asking.
int free_loopback_port();

}  // namespace server_test
