#include "server/guarded_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "server/service_log.h"

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

// Waiting is done in slices this long, so a stopping service is noticed quickly.
constexpr std::chrono::milliseconds kWaitSlice{100};

int poll_for(int fd, short events, std::chrono::milliseconds timeout) {
    pollfd p{fd, events, 0};
    int ready;
    do {
        ready = ::poll(&p, 1, static_cast<int>(timeout.count()));
    } while (ready < 0 && errno == EINTR);
    return ready;
}

std::string text_of(const sockaddr_storage& address) {
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &v4.sin_addr, text.data(), text.size());
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text.data(), text.size());
    }
    return text.data();
}

int port_of(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// One connection's bytes. The read buffer lives as long as the connection, so bytes of a
// pipelined next request read together with this one are kept for it. Reads fail once the
// request's deadline has passed or it has run past its size. An answer's pieces are gathered and sent together (one
// packet for a small answer) when the answer is done or before the next read.
class ConnectionStream final : public httplib::Stream {
public:
    ConnectionStream(int fd, const sockaddr_storage& peer, std::chrono::milliseconds write_timeout)
        : fd_(fd), write_timeout_(write_timeout), remote_ip_(text_of(peer)), remote_port_(port_of(peer)) {
        // Sends block, at most this long, without a poll before each.
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        const timeval send_timeout{static_cast<time_t>(write_timeout.count() / 1000),
                                   static_cast<suseconds_t>(write_timeout.count() % 1000 * 1000)};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &send_timeout, sizeof send_timeout);
    }

    void start_request(std::chrono::milliseconds deadline) {
        deadline_ = Clock::now() + deadline;
        taken_ = 0;
        overran_ = false;
    }

    // True when a next request has begun to arrive (or is already buffered) within the time.
    template <class Running>
    bool wait_for_request(std::chrono::milliseconds timeout, Running running) {
        if (begin_ < end_) return true;
        const auto give_up = Clock::now() + timeout;
        for (bool first = true;; first = false) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(give_up - Clock::now());
            if (left.count() <= 0) return false;
            // A client sends its next request soon after an answer if at all, so the first slice
            // is always waited; told to stop waiting, it still takes a request already there.
            const bool wait = first || running();
            const int ready = poll_for(fd_, POLLIN, wait ? std::min(left, kWaitSlice) : std::chrono::milliseconds(0));
            if (ready < 0) return false;
            if (ready > 0) return true;
            if (!wait) return false;
        }
    }

    // The request ran past its deadline or its size: what follows on the connection cannot be
    // told apart from the rest of it, so the connection ends after the answer.
    bool overran() const { return overran_; }

    bool is_readable() const override {
        if (begin_ < end_) return true;
        return poll_for(fd_, POLLIN, left_until_deadline()) > 0;
    }
    bool is_writable() const override { return poll_for(fd_, POLLOUT, write_timeout_) > 0; }

    ssize_t read(char* ptr, size_t size) override {
        // The library takes header lines without a limit on their number; this stops a
        // request that never ends within its deadline.
        if (taken_ >= kMaxRequestBytes) {
            overran_ = true;
            return -1;
        }
        if (begin_ == end_) {
            if (!flush()) return -1;
            const ssize_t got = fill();
            if (got <= 0) return got;
        }
        const size_t n = std::min({size, end_ - begin_, kMaxRequestBytes - taken_});
        taken_ += n;
        std::memcpy(ptr, buffer_.data() + begin_, n);
        begin_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        out_.append(ptr, size);
        if (out_.size() >= kGatherBytes && !flush()) return -1;
        return static_cast<ssize_t>(size);
    }

    // Sends what has been gathered; false when the connection broke or the send timed out.
    bool flush() {
        size_t sent = 0;
        while (sent < out_.size()) {
            const ssize_t n = ::send(fd_, out_.data() + sent, out_.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                out_.clear();
                return false;
            }
            sent += static_cast<size_t>(n);
        }
        out_.clear();
        return true;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = remote_ip_;
        port = remote_port_;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) return;
        ip = text_of(address);
        port = port_of(address);
    }
    socket_t socket() const override { return fd_; }

private:
    std::chrono::milliseconds left_until_deadline() const {
        return std::max(std::chrono::milliseconds(0),
                        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()));
    }

    // Reads what has arrived into the empty buffer: its size, 0 at the end of the stream, −1
    // on an error or when the deadline has passed.
    ssize_t fill() {
        begin_ = end_ = 0;
        for (;;) {
            // What has arrived already is taken without waiting; else wait, within the deadline.
            const ssize_t n = ::recv(fd_, buffer_.data(), buffer_.size(), MSG_DONTWAIT);
            if (n >= 0) {
                end_ = static_cast<size_t>(n);
                return n;
            }
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
            const auto left = left_until_deadline();
            if (left.count() <= 0) {
                overran_ = true;
                return -1;
            }
            if (poll_for(fd_, POLLIN, left) < 0) return -1;
        }
    }

    int fd_;
    std::chrono::milliseconds write_timeout_;
    std::string remote_ip_;
    int remote_port_ = -1;
    Clock::time_point deadline_ = Clock::now();
    static constexpr size_t kGatherBytes = 16384;
    // A whole request, header and body; the game's largest is about 600 bytes.
    static constexpr size_t kMaxRequestBytes = 32768;

    std::array<char, 16384> buffer_{};
    size_t begin_ = 0, end_ = 0;
    size_t taken_ = 0;  // bytes of the current request handed to the library
    bool overran_ = false;
    std::string out_;
};

// The library's worker pool, counting the connections that wait for a worker.
class CountingPool final : public httplib::TaskQueue {
public:
    CountingPool(std::size_t workers, std::atomic<std::size_t>& waiting) : pool_(workers), waiting_(waiting) {}
    void enqueue(std::function<void()> fn) override {
        ++waiting_;
        pool_.enqueue([this, fn = std::move(fn)] {
            --waiting_;
            fn();
        });
    }
    void shutdown() override { pool_.shutdown(); }

private:
    httplib::ThreadPool pool_;
    std::atomic<std::size_t>& waiting_;
};

constexpr std::string_view kTooManyConnections =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 4\r\n"
    "Retry-After: 1\r\nConnection: close\r\n\r\n503\n";

}  // namespace

GuardedHttpServer::GuardedHttpServer(ConnectionSettings settings, ClientLimits& limits)
    : settings_(settings), limits_(limits) {
    new_task_queue = [this] { return new CountingPool(settings_.workers, waiting_); };
    // What the answers' Keep-Alive header announces.
    set_keep_alive_max_count(settings_.requests_per_connection);
    set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(settings_.keep_alive_timeout).count());
}

int GuardedHttpServer::bind(const std::string& host, int port) {
    const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : 0);
    // The library listens with a short queue; listening again only lengthens it.
    if (bound > 0) ::listen(svr_sock_, settings_.listen_backlog);
    return bound;
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
    sockaddr_storage peer{};
    socklen_t size = sizeof peer;
    if (::getpeername(sock, reinterpret_cast<sockaddr*>(&peer), &size) != 0) peer = {};
    const std::string address = text_of(peer);
    if (auto slot = limits_.open_connection(address)) {
        ++serving_;
        serve_connection(sock, peer);
        --serving_;
    } else {
        log::info("connection from {} refused: it has {} open already", address,
                  limits_.settings().connections_per_address);
        (void)!::send(sock, kTooManyConnections.data(), kTooManyConnections.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return true;
}

void GuardedHttpServer::serve_connection(socket_t sock, const sockaddr_storage& peer) {
    ConnectionStream stream(sock, peer, settings_.write_timeout);
    // Waiting for a next request goes on while the service runs, unless every worker is taken
    // and new connections wait for one.
    auto running = [this] { return is_running() && !(waiting_ > 0 && serving_ >= settings_.workers); };
    for (std::size_t served = 0; served < settings_.requests_per_connection; ++served) {
        if (!stream.wait_for_request(settings_.keep_alive_timeout, running)) return;
        stream.start_request(settings_.request_deadline);
        const bool last = served + 1 == settings_.requests_per_connection || !is_running();
        bool closed = false;
        const bool answered = process_request(stream, last, closed, [](httplib::Request&) {});
        if (!stream.flush() || !answered || closed || stream.overran()) return;
    }
}

}  // namespace server
