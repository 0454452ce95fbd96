/*
 * Serves each connection as one coroutine on the network threads. accept_connections starts serve
 * for a new socket, and serve loops over read_head, read_request_head, the screen handler if there
 * is one, answer and write_response until a limit, an error or a stop ends it. A coroutine stays
 * on its connection's strand, so its buffer and request need no lock; the connection count, stop
 * flag, client limits and refusal tally are shared. Endpoints run on the worker pool, reached
 * through answer. bind has to succeed before run, and run must have returned before the server is
 * destroyed.
 */
#include "server/http_server.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/file_posix.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/file_body.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <variant>
#include <vector>

#include "server/counted_log.h"
#include "server/service_log.h"

namespace server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using asio::awaitable;

// Errors come back as values beside the result instead of being thrown, so a timeout or a broken
// connection is an ordinary branch.
constexpr auto kTuple = asio::as_tuple(asio::use_awaitable);
constexpr std::string_view kEndOfHead = "\r\n\r\n";
// A connection turned away gets its 503 within this time or not at all.
constexpr std::chrono::milliseconds kRefusalWriteTimeout{1000};
// When the process runs out of file descriptors, accepting pauses this long.
constexpr std::chrono::milliseconds kAcceptPause{50};

// Counts the connections open while it lives.
class Counted {
public:
    // now_ keeps the count as it was with this connection included. Reading count_ again later
    // could see connections that came after: with a limit of 2, the third gets 3 and is the one
    // turned away.
    explicit Counted(std::atomic<std::size_t>& count) : count_(count), now_(++count) {}
    ~Counted() { --count_; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    std::size_t open_now() const { return now_; }

private:
    std::atomic<std::size_t>& count_;
    std::size_t now_;
};

template <class Body>
void add_headers(http::response<Body>& message, const Response& response, bool keep_alive) {
    message.result(static_cast<unsigned>(response.status));
    if (!response.content_type.empty()) message.set(http::field::content_type, response.content_type);
    message.set("X-Content-Type-Options", "nosniff");
    message.set(http::field::cache_control, "no-store");
    message.keep_alive(keep_alive);
}

// Writes the message piece by piece, each within the timeout; false when the client broke
// off or read too slowly.
template <class Body>
awaitable<bool> write_in_pieces(beast::tcp_stream& stream, http::response<Body>& message,
                                std::chrono::milliseconds timeout) {
    // Sets the Content-Length from the body, so the body must be in place before this and the
    // serializer made after it.
    message.prepare_payload();
    http::response_serializer<Body> serializer(message);
    while (!serializer.is_done()) {
        // Renewed for each piece, so the timeout bounds a stall and not the whole transfer: a long
        // file may take minutes as long as the client keeps reading.
        stream.expires_after(timeout);
        auto [error, written] = co_await http::async_write_some(stream, serializer, kTuple);
        if (error) co_return false;
    }
    stream.expires_never();
    co_return true;
}

// Uses the response up: its descriptor or its text moves into the message, so it can be written
// once. The two branches exist because the body's kind is part of the message's type.
awaitable<bool> write_response(beast::tcp_stream& stream, Response& response, bool keep_alive,
                               std::chrono::milliseconds timeout) {
    if (response.file) {
        http::response<http::file_body> message;
        add_headers(message, response, keep_alive);
        beast::file_posix file;
        // The descriptor changes owner here: release empties the OpenFile, and the Beast file
        // closes it from now on, on the error path too.
        file.native_handle(response.file.release());
        beast::error_code error;
        // Asks the file for its size, which becomes the length sent. Nothing has been written if
        // this fails, and false makes serve close the connection.
        message.body().reset(std::move(file), error);
        if (error) co_return false;
        co_return co_await write_in_pieces(stream, message, timeout);
    }
    http::response<http::string_body> message;
    add_headers(message, response, keep_alive);
    message.body() = std::move(response.body);
    co_return co_await write_in_pieces(stream, message, timeout);
}

std::string address_of(const tcp::socket& socket) {
    // The error form does not throw when the client has already gone; such connections all go by
    // the one name "unknown".
    beast::error_code error;
    const tcp::endpoint peer = socket.remote_endpoint(error);
    if (error) return "unknown";
    const asio::ip::address address = peer.address();
    // An IPv4 client that came in through an IPv6 socket is written in plain IPv4 form, so the
    // limits and the refusal tally get one spelling for it.
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
    return address.to_string();
}

}  // namespace

struct HttpServer::Impl {
    // A setting of 0 workers becomes 1, as a pool without threads would leave the endpoints
    // waiting for ever.
    Impl(ConnectionSettings s, ClientLimits& l, HttpHandlers h)
        : settings(s),
          limits(l),
          handlers(std::move(h)),
          refusals(s.refusal_summary_interval, "refused", "request"),
          io(static_cast<int>(std::max<std::size_t>(1, s.network_threads))),
          workers(std::max<std::size_t>(1, s.workers)) {}

    awaitable<void> accept_connections();
    awaitable<void> summarise_refusals();
    awaitable<void> serve(tcp::socket socket);
    // Reads the next request's head into bytes (which keep what arrived after it); the head's
    // length, or 0 when the connection ended or its request ran out of time or room.
    awaitable<std::size_t> read_head(beast::tcp_stream& stream, std::string& bytes, bool& overflowed);
    awaitable<Response> answer(const Request& request);
    void note(const Request& request, const Response& response);

    ConnectionSettings settings;
    // Only referred to, so the caller's object must outlive the server.
    ClientLimits& limits;
    // Called from several threads at once: screen from the network threads, answer from the
    // workers, refuse from both.
    HttpHandlers handlers;
    // Declared before the I/O context: the connections it still holds when it goes count on them.
    CountedLog refusals;
    std::atomic<std::size_t> connections{0};
    std::atomic<bool> stopped{false};
    asio::io_context io;
    tcp::acceptor acceptor{io};
    asio::thread_pool workers;  // joined first, before the I/O context goes
};

HttpServer::HttpServer(ConnectionSettings settings, ClientLimits& limits, HttpHandlers handlers)
    : impl_(std::make_unique<Impl>(settings, limits, std::move(handlers))) {}

HttpServer::~HttpServer() {
    stop();
    // A running endpoint holds a reference to a Request in a coroutine frame that the I/O context
    // keeps, so the workers finish before any member is destroyed.
    impl_->workers.join();
}

int HttpServer::bind(const std::string& host, int port) {
    beast::error_code error;
    tcp::resolver resolver(impl_->io);
    const auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::passive, error);
    if (error || found.empty()) return 0;
    tcp::acceptor& acceptor = impl_->acceptor;
    // Only the first address found is tried.
    const tcp::endpoint endpoint = found.begin()->endpoint();
    acceptor.open(endpoint.protocol(), error);
    // Lets a restarted service take its port again while old connections on it are still winding
    // down.
    if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(impl_->settings.listen_backlog, error);
    if (error) {
        // Leaves the acceptor closed, which is how run knows that it cannot serve.
        acceptor.close(error);
        return 0;
    }
    return acceptor.local_endpoint().port();
}

bool HttpServer::run() {
    Impl& impl = *impl_;
    if (!impl.acceptor.is_open()) return false;
    // Neither coroutine starts before a thread runs the context. Queued first, they give it work,
    // so its run does not return at once for want of any.
    asio::co_spawn(impl.io, impl.accept_connections(), asio::detached);
    asio::co_spawn(impl.io, impl.summarise_refusals(), asio::detached);
    std::vector<std::thread> helpers;
    // Counts from 1 because the calling thread serves too: 4 network threads are 3 helpers and the
    // caller.
    for (std::size_t i = 1; i < impl.settings.network_threads; ++i) helpers.emplace_back([&impl] { impl.io.run(); });
    // A stop that came before run has stopped the context already: run returns at once.
    impl.io.run();
    for (auto& helper : helpers) helper.join();
    // After the joins no thread counts refusals any more, so this logs what came in since the last
    // summary.
    impl.refusals.flush();
    return true;
}

void HttpServer::stop() {
    impl_->stopped = true;
    // A handler in progress runs on to its next suspension and no further one starts. Suspended
    // connections stay as they are until the context is destroyed.
    impl_->io.stop();
}

awaitable<void> HttpServer::Impl::accept_connections() {
    for (;;) {
        // Each socket gets a strand of its own, so its coroutine and its timeouts never run at the
        // same time on two network threads.
        auto [error, socket] = co_await acceptor.async_accept(asio::make_strand(io), kTuple);
        if (error == asio::error::operation_aborted || !acceptor.is_open()) co_return;
        if (error) {
            // Out of descriptors or a connection reset while queued: wait a moment, go on.
            if (error == asio::error::no_descriptors || error.value() == ENFILE) {
                // The connection stays queued while there is no descriptor for it, so accepting
                // again at once would fail again and spin.
                asio::steady_timer pause(io, kAcceptPause);
                co_await pause.async_wait(kTuple);
            }
            continue;
        }
        // Taken before the call, since the same call moves the socket away.
        auto executor = socket.get_executor();
        asio::co_spawn(executor, serve(std::move(socket)), asio::detached);
    }
}

awaitable<void> HttpServer::Impl::summarise_refusals() {
    asio::steady_timer timer(io);
    for (;;) {
        timer.expires_after(settings.refusal_summary_interval);
        auto [error] = co_await timer.async_wait(kTuple);
        if (error) co_return;
        refusals.flush_if_due();
    }
}

awaitable<std::size_t> HttpServer::Impl::read_head(beast::tcp_stream& stream, std::string& bytes, bool& overflowed) {
    auto buffer = asio::dynamic_buffer(bytes, kMaxRequestHeadBytes + kMaxRequestBodyBytes);
    if (bytes.empty()) {
        // Waiting for a next request; its deadline starts with its first byte.
        stream.expires_after(settings.keep_alive_timeout);
        auto [error, got] = co_await asio::async_read(stream, buffer, asio::transfer_at_least(1), kTuple);
        if (error) co_return 0;
    }
    // Also covers the body, which serve reads without setting a new deadline. For a pipelined
    // request, whose first bytes came with the one before, the time starts here.
    stream.expires_after(settings.request_deadline);
    // The length includes the empty line, and bytes may hold more after it. A pipelined head that
    // is already complete is found without reading.
    auto [error, length] = co_await asio::async_read_until(stream, buffer, kEndOfHead, kTuple);
    // not_found means the buffer is full, at 8192 + 1024 = 9216 bytes, without an empty line.
    // Other errors leave this false, and serve then closes without an answer.
    overflowed = error == asio::error::not_found;
    co_return error ? 0 : length;
}

// The request can go by reference: it lives in serve's frame, which stays suspended until the
// worker's result is back.
awaitable<Response> HttpServer::Impl::answer(const Request& request) {
    // On a worker: the endpoint may wait on its store.
    co_return co_await asio::co_spawn(
        workers,
        [this, &request]() -> awaitable<Response> {
            // An exception let through would surface in serve and end the connection without an
            // answer. The client gets a fixed text, the log gets the details.
            try {
                co_return handlers.answer(request);
            } catch (const std::exception& e) {
                log::error("{} failed: {}", request.path, e.what());
            }
            co_return handlers.refuse(request.path, 500, "the endpoint failed");
        },
        asio::use_awaitable);
}

// Called before the answer is written, so a refusal counts even if the client never reads it. A
// 503 without a reason is counted as "503 refused".
void HttpServer::Impl::note(const Request& request, const Response& response) {
    if (response.status >= 400)
        refusals.count(request.remote_addr,
                       fmt::format("{} {}", response.status, response.refusal.empty() ? "refused" : response.refusal));
    // The path only: the query carries the player's data and signatures.
    if (settings.access_log)
        log::info("{} {} {} from {}", request.method, request.path, response.status, request.remote_addr);
}

awaitable<void> HttpServer::Impl::serve(tcp::socket socket) {
    const std::string address = address_of(socket);
    const Counted counted(connections);
    beast::tcp_stream stream(std::move(socket));
    auto turn_away = [&](std::string reason) -> awaitable<void> {
        Request request;
        request.remote_addr = address;
        Response response = handlers.refuse({}, 503, std::move(reason));
        note(request, response);
        co_await write_response(stream, response, false, kRefusalWriteTimeout);
    };
    // Checked before the address limit, so a connection over the total takes no slot. Turned-away
    // connections count as open until their 503 is done.
    if (counted.open_now() > settings.max_connections) {
        co_await turn_away("too many connections to the service");
        co_return;
    }
    // Stays in scope until the coroutine ends, so an idle connection keeps its place.
    const auto slot = limits.open_connection(address);
    if (!slot) {
        co_await turn_away("too many connections from one address");
        co_return;
    }
    beast::error_code ignored;
    stream.socket().set_option(tcp::no_delay(true), ignored);

    std::string bytes;  // what has arrived and is not yet read: a pipelined next request stays here
    for (std::size_t served = 0; served < settings.requests_per_connection && !stopped; ++served) {
        bool overflowed = false;
        const std::size_t head_length = co_await read_head(stream, bytes, overflowed);
        if (head_length == 0 && !overflowed) co_return;

        auto parsed = overflowed ? std::variant<Request, RequestRefusal>(RequestRefusal{400, "request head too long"})
                                 : read_request_head(std::string_view(bytes).substr(0, head_length));
        if (auto* refusal = std::get_if<RequestRefusal>(&parsed)) {
            // Where the next request would start cannot be told: answer and close.
            Request request;
            request.remote_addr = address;
            // bytes has not been cut yet, so the request line still stands at its start.
            request.path = path_in_request_line(bytes);
            Response response = handlers.refuse(request.path, refusal->status, refusal->reason);
            note(request, response);
            co_await write_response(stream, response, false, settings.write_timeout);
            co_return;
        }
        // The Request has strings of its own, so the text it was read from can go. What is left
        // begins with the body.
        bytes.erase(0, head_length);
        Request& request = std::get<Request>(parsed);
        request.remote_addr = address;
        if (bytes.size() < request.body_bytes) {
            auto buffer = asio::dynamic_buffer(bytes, kMaxRequestHeadBytes + kMaxPostBodyBytes);
            // Waits only for what is lacking: of a 300-byte body with 120 bytes here, at least 180
            // more. Anything read beyond that belongs to the next request.
            auto [error, got] = co_await asio::async_read(
                stream, buffer, asio::transfer_at_least(request.body_bytes - bytes.size()), kTuple);
            if (error) co_return;
        }
        request.body = bytes.substr(0, request.body_bytes);
        bytes.erase(0, request.body_bytes);

        // (Not one conditional expression: GCC 12 miscompiles co_await inside one.)
        std::optional<Response> refused = handlers.screen ? handlers.screen(request) : std::nullopt;
        Response response;
        if (refused)
            response = std::move(*refused);
        else
            response = co_await answer(request);
        note(request, response);
        // Decided before writing, so the client is told of the close: with 3 requests per
        // connection, the third has served at 2, and 3 < 3 is false.
        const bool keep_alive = request.keep_alive && served + 1 < settings.requests_per_connection && !stopped;
        if (!co_await write_response(stream, response, keep_alive, settings.write_timeout) || !keep_alive) break;
    }
    stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
}

}  // namespace server
