/*
 * Carries each datagram through one queue that both directions share. A call to pump() first
 * drains the listening socket, then the sockets towards the server, and last sends what has come
 * due, so a datagram with no delay can pass through in a single call. Loss and delay are drawn
 * from one seeded generator as a datagram is queued. The two maps are filled together, one leading
 * from a client to its socket and the other back.
 */
#include "lossy_relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace net_test {
namespace {

double now_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Port 0 lets the kernel choose a free port, and the non-blocking mode lets take() read until
// nothing waits.
int open_socket() {
    int s = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    sockaddr_in any = loopback(0);
    if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&any), sizeof any) != 0) throw std::runtime_error("relay socket");
    return s;
}

}  // namespace

LossyRelay::LossyRelay(std::uint16_t server_port, PathQuality quality, std::uint32_t seed)
    : quality_(quality), random_(seed), server_(loopback(server_port)) {
    listen_ = open_socket();
    sockaddr_in bound{};
    socklen_t size = sizeof bound;
    // The port was chosen by bind, so it is read back here for port() to hand to clients.
    getsockname(listen_, reinterpret_cast<sockaddr*>(&bound), &size);
    port_ = ntohs(bound.sin_port);
}

LossyRelay::~LossyRelay() {
    close(listen_);
    for (auto& [key, s] : upstream_) close(s);
}

void LossyRelay::queue(int socket, const sockaddr_in& to, const std::uint8_t* data, std::size_t size) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    if (unit(random_) < quality_.loss) {
        ++lost_;
        return;
    }
    // With delay 0.010 and jitter 0.060, draws of 0.9 and 0.1 give 64 ms and 16 ms, so the second
    // overtakes the first.
    const double due = now_seconds() + quality_.delay + quality_.jitter * unit(random_);
    queue_.push_back({due, socket, to, std::vector<std::uint8_t>(data, data + size)});
}

void LossyRelay::take(int from_socket, bool towards_server) {
    std::uint8_t buffer[2048];
    sockaddr_in from{};
    socklen_t size = sizeof from;
    for (;;) {
        const ssize_t n = recvfrom(from_socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &size);
        if (n <= 0) return;
        if (towards_server) {
            // The shift leaves the low 16 bits to the port, which tells clients on one host apart.
            const std::uint64_t key = (std::uint64_t(from.sin_addr.s_addr) << 16) | from.sin_port;
            auto it = upstream_.find(key);
            if (it == upstream_.end()) {
                it = upstream_.emplace(key, open_socket()).first;
                client_of_upstream_[it->second] = from;
            }
            queue(it->second, server_, buffer, std::size_t(n));
        } else {
            queue(listen_, client_of_upstream_.at(from_socket), buffer, std::size_t(n));
        }
    }
}

void LossyRelay::pump() {
    take(listen_, true);
    // Replies add no entry to this map, so it can be walked while they are taken.
    for (auto& [socket, client] : client_of_upstream_) take(socket, false);
    const double now = now_seconds();
    // Jitter makes the queue unordered; send everything that is due.
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->due <= now) {
            sendto(it->socket, it->bytes.data(), it->bytes.size(), 0, reinterpret_cast<const sockaddr*>(&it->to),
                   sizeof it->to);
            ++passed_;
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace net_test
