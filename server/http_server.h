#pragma once
// The service's HTTP server, event-driven: a few network threads read and write every
// connection, and a pool of workers runs the endpoints (which may wait on a store). A
// connection holds no thread while it waits for a client, so thousands of idle or slow
// connections cost memory only. Each request has a deadline from its first byte to its last,
// each piece of an answer a deadline of its own, and files are sent in small pieces, so a
// client that never reads costs no more than one piece. Refusals are counted per client
// address and logged as a summary (counted_log.h); an access log line per request is off
// unless switched on.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/client_limits.h"
#include "server/http_request.h"
#include "server/open_file.h"

namespace server {

struct ConnectionSettings {
    // Threads that run the endpoints. They wait on the stores (the SQLite writer groups the
    // uploads of all waiting workers into one commit), so there are more than processors.
    std::size_t workers = 64;
    // Threads that read and write the connections.
    std::size_t network_threads = 4;
    // From the first byte of a request to its last.
    std::chrono::milliseconds request_deadline{5000};
    // How long an open connection may wait for its next request.
    std::chrono::milliseconds keep_alive_timeout{5000};
    // For each piece of an answer: a client that reads nothing for this long is dropped.
    std::chrono::milliseconds write_timeout{5000};
    std::size_t requests_per_connection = 100000;
    // Connections open at once over all addresses; more are answered 503 and closed. Each
    // costs a file descriptor and a few kilobytes.
    std::size_t max_connections = 50000;
    int listen_backlog = 4096;
    // One log line per request (method, path, status, address).
    bool access_log = false;
    // How often the counted refusals are logged, one line per address.
    std::chrono::milliseconds refusal_summary_interval{10000};
};

// An answer: a body in memory, or an open file sent in pieces.
struct Response {
    int status = 200;
    std::string content_type;
    std::string body;  // unless file is open
    OpenFile file;
    std::string refusal;  // why the request was refused, for the refusal summary
};

struct HttpHandlers {
    // A refusal of a request the reader took, or nothing to let it through to answer. Runs on
    // a network thread, so a flood is refused without taking a worker: it must not block.
    std::function<std::optional<Response>(const Request&)> screen;
    // The answer to a request the reader took. Runs on a worker.
    std::function<Response(const Request&)> answer;
    // The answer to a request refused before it reached answer (unreadable, too long), in
    // the form the client of that path reads; path is empty when it could not be read.
    std::function<Response(std::string_view path, int status, std::string reason)> refuse;
};

class HttpServer {
public:
    HttpServer(ConnectionSettings settings, ClientLimits& limits, HttpHandlers handlers);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // The port, or 0 when it cannot bind (port 0: any free port).
    int bind(const std::string& host, int port);
    // Serves until stop(); false when it could not serve at all (not bound).
    bool run();
    // Ends run() from any thread, at any time: a stop before run makes run return at once.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace server
