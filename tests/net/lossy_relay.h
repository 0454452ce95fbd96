#pragma once
// A UDP relay between clients and a server that loses, delays and reorders datagrams, for
// testing over a bad path in one process. Clients connect to port(); each client address gets
// its own socket towards the server, so the server sees distinct peers. pump() moves whatever
// is due; nothing runs in the background.
#include <netinet/in.h>

#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <vector>

namespace net_test {

struct PathQuality {
    double loss = 0.0;    // chance that a datagram is lost, each way
    double delay = 0.0;   // seconds, each way
    double jitter = 0.0;  // up to this much more, drawn per datagram (reorders them)
};

class LossyRelay {
public:
    LossyRelay(std::uint16_t server_port, PathQuality quality, std::uint32_t seed = 7);
    ~LossyRelay();
    std::uint16_t port() const { return port_; }
    void pump();
    std::uint64_t lost() const { return lost_; }
    std::uint64_t passed() const { return passed_; }

private:
    struct Datagram {
        double due;
        int socket;
        sockaddr_in to;
        std::vector<std::uint8_t> bytes;
    };
    void take(int from_socket, bool towards_server);
    void queue(int socket, const sockaddr_in& to, const std::uint8_t* data, std::size_t size);

    PathQuality quality_;
    std::mt19937 random_;
    int listen_ = -1;
    std::uint16_t port_ = 0;
    sockaddr_in server_{};
    std::map<std::uint64_t, int> upstream_;          // client address → socket to the server
    std::map<int, sockaddr_in> client_of_upstream_;  // socket to the server → client address
    std::deque<Datagram> queue_;
    std::uint64_t lost_ = 0;
    std::uint64_t passed_ = 0;
};

}  // namespace net_test
