#pragma once
// The HTTP library's server with this service's own handling of each connection: a deadline
// for every whole request (a client that trickles its header a byte at a time cannot hold a
// worker), a cap on the connections of one client address, keep-alive without a small request
// cap, pipelined requests answered in order from one read buffer, and a listen queue long
// enough for bursts of new connections.
#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstddef>

#include "server/client_limits.h"

namespace server {

struct ConnectionSettings {
    // Each connection is served by one worker for as long as it stays open, so the pool bounds
    // the connections served at once; more wait in the accept queue. The workers mostly wait
    // on the network or the store, so there are many more of them than processor threads.
    std::size_t workers = 256;
    // From the first byte of a request to its last header line.
    std::chrono::milliseconds request_deadline{5000};
    // How long an open connection may wait for its next request; an idle connection gives its
    // worker up sooner when every worker is taken and new connections are waiting for one.
    std::chrono::milliseconds keep_alive_timeout{5000};
    std::chrono::milliseconds write_timeout{5000};
    std::size_t requests_per_connection = 100000;
    int listen_backlog = 4096;
};

class GuardedHttpServer final : public httplib::Server {
public:
    GuardedHttpServer(ConnectionSettings settings, ClientLimits& limits);

    // The port, or 0 when it cannot bind (port 0: any free port).
    int bind(const std::string& host, int port);

private:
    // Called by the library's accept loop on a worker for each new connection.
    bool process_and_close_socket(socket_t sock) override;
    void serve_connection(socket_t sock, const sockaddr_storage& peer);

    ConnectionSettings settings_;
    ClientLimits& limits_;
    std::atomic<std::size_t> waiting_{0};  // accepted connections no worker has taken yet
    std::atomic<std::size_t> serving_{0};  // connections a worker serves
};

}  // namespace server
