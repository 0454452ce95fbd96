// Soak of dashorbit-services under attack, against a running service: while hostile clients
// do their worst, a good client (a new connection per signed upload, as the game makes) and
// a crowd of uploaders measure what is left for everybody else.
//
//   services_attack_soak --port P --keys DATA/service-keys.json --service-pid PID --attack KIND
//                        [--seconds S] [--uploaders N]
//   KIND slow:   --slow N (10000) connections from --addresses A (100) loopback addresses
//                127.0.0.2 …, half of them idle, half trickling a header a byte a second; a
//                connection the service closes is opened again at once
//   KIND banner: --readers N (300) connections that ask for --banner NAME and never read
//   KIND flood:  N uploaders from one address that the service refuses (its limits on);
//                --log FILE is the service's log, whose growth is measured
// Prints the good client's p50/p99, the uploads a second, the service's peak memory (VmRSS)
// and, for a flood, the log's growth.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "load_client.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Options {
    std::string host = "127.0.0.1";
    int port = 0;
    std::string keys_file;
    int service_pid = 0;
    std::string attack;
    double seconds = 20;
    int uploaders = 64;
    int slow = 10000;
    int addresses = 100;
    int readers = 300;
    std::string banner = "big.png";
    std::string log_file;
};

const char* const kCountries[] = {"KR", "US", "DE", "JP", "BR", "FR", "GB", "IN", ""};

// A raw non-blocking socket from a source address, or −1.
int open_raw(const Options& options, const std::string& source) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, source.c_str(), &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<std::uint16_t>(options.port));
    ::inet_pton(AF_INET, options.host.c_str(), &remote.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

// True while the service keeps the connection open (reads and drops what it sent).
bool still_open(int fd) {
    char sink[4096];
    for (;;) {
        const ssize_t n = ::recv(fd, sink, sizeof sink, MSG_DONTWAIT);
        if (n > 0) continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

// The slow crowd: half idle, half trickling, each reopened as soon as the service drops it.
class SlowCrowd {
public:
    SlowCrowd(const Options& options) : options_(options) {
        for (int i = 0; i < options.slow; ++i) open_one(static_cast<std::size_t>(i));
        std::printf("slow crowd: %zu of %d connections open from %d addresses\n", open_count(), options.slow,
                    options.addresses);
        std::fflush(stdout);
        thread_ = std::thread([this] { run(); });
    }
    ~SlowCrowd() {
        stop_ = true;
        thread_.join();
        for (int fd : fds_)
            if (fd >= 0) ::close(fd);
    }
    long reopened() const { return reopened_; }
    std::size_t open_count() const {
        return static_cast<std::size_t>(std::count_if(fds_.begin(), fds_.end(), [](int fd) { return fd >= 0; }));
    }

private:
    std::string source_of(std::size_t i) const {
        return "127.0.0." + std::to_string(2 + static_cast<int>(i) % options_.addresses);
    }
    bool trickles(std::size_t i) const { return i % 2 == 1; }
    void open_one(std::size_t i) {
        if (fds_.size() <= i) fds_.resize(i + 1, -1);
        fds_[i] = open_raw(options_, source_of(i));
        if (fds_[i] >= 0 && trickles(i)) {
            constexpr std::string_view start = "GET /getconfig/pubvendors HTTP/1.1\r\nX-Slow: ";
            (void)!::send(fds_[i], start.data(), start.size(), MSG_NOSIGNAL);
        }
    }
    void run() {
        auto next_byte = Clock::now();
        while (!stop_) {
            const bool byte_due = Clock::now() >= next_byte;
            if (byte_due) next_byte += 1s;
            for (std::size_t i = 0; i < fds_.size() && !stop_; ++i) {
                int& fd = fds_[i];
                if (fd >= 0 && byte_due && trickles(i)) (void)!::send(fd, "a", 1, MSG_NOSIGNAL);
                if (fd >= 0 && still_open(fd)) continue;
                if (fd >= 0) ::close(fd);
                open_one(i);
                ++reopened_;
            }
            std::this_thread::sleep_for(50ms);
        }
    }

    const Options& options_;
    std::vector<int> fds_;
    std::atomic<bool> stop_{false};
    std::atomic<long> reopened_{0};
    std::thread thread_;
};

// Connections that ask for the banner and never read a byte of it.
class StalledReaders {
public:
    StalledReaders(const Options& options) {
        const std::string request = "GET /banner/" + options.banner + " HTTP/1.1\r\nHost: soak\r\n\r\n";
        for (int i = 0; i < options.readers; ++i) {
            const int fd = open_raw(options, "127.0.0." + std::to_string(2 + i % options.addresses));
            if (fd < 0) continue;
            // The smallest receive buffer: the service's answer piles up on its own side.
            int small = 4096;
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
            (void)!::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
            fds_.push_back(fd);
        }
        std::printf("stalled readers: %zu asking for /banner/%s\n", fds_.size(), options.banner.c_str());
        std::fflush(stdout);
    }
    ~StalledReaders() {
        for (int fd : fds_) ::close(fd);
    }

private:
    std::vector<int> fds_;
};

// The service's resident memory in MB, or 0.
double resident_mb(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

struct Measured {
    std::vector<double> good_ms, connect_ms;  // the whole request, and its connect alone
    long good_failed = 0;
    long uploads = 0, refused = 0, failed = 0;
    double seconds = 0;
    double peak_mb = 0;
};

// The good client and the uploaders for the time; the service's memory sampled meanwhile.
Measured measure(const Options& options, const load::Keys& keys, const std::string& uploader_source) {
    Measured measured;
    std::atomic<bool> stop{false};
    std::atomic<long> uploads{0}, refused{0}, failed{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < options.uploaders; ++c)
        threads.emplace_back([&, c] {
            std::mt19937_64 random(static_cast<std::uint64_t>(c) * 7919 + 3);
            std::optional<load::Connection> connection;
            while (!stop) {
                const long player = static_cast<long>(random() % 1000000);
                const std::string target = load::upload_target(keys, "soak-" + std::to_string(player),
                                                               1000 + static_cast<int>(random() % 9000),
                                                               kCountries[player % std::size(kCountries)], 2000);
                try {
                    if (!connection) connection.emplace(options.host, options.port, uploader_source);
                    auto answer = connection->get(target);
                    if (!answer || connection->closing()) connection.reset();
                    if (answer && load::accepted(*answer))
                        ++uploads;
                    else if (answer)
                        ++refused;
                    else
                        ++failed;
                } catch (const std::exception&) {
                    ++failed;
                    connection.reset();
                    std::this_thread::sleep_for(10ms);
                }
            }
        });
    std::thread good([&] {
        std::mt19937_64 random(99);
        for (long n = 0; !stop; ++n) {
            const std::string target = load::upload_target(keys, "good-" + std::to_string(n), 5000, "KR", 2000);
            const auto sent = Clock::now();
            try {
                load::Connection connection(options.host, options.port);
                const auto connected = Clock::now();
                auto answer = connection.get(target);
                if (answer && load::accepted(*answer)) {
                    measured.good_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                    measured.connect_ms.push_back(std::chrono::duration<double, std::milli>(connected - sent).count());
                } else
                    ++measured.good_failed;
            } catch (const std::exception&) {
                ++measured.good_failed;
            }
            std::this_thread::sleep_for(10ms);
        }
    });
    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::duration<double>(options.seconds)) {
        measured.peak_mb = std::max(measured.peak_mb, resident_mb(options.service_pid));
        std::this_thread::sleep_for(100ms);
    }
    stop = true;
    good.join();
    for (auto& t : threads) t.join();
    measured.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    measured.uploads = uploads;
    measured.refused = refused;
    measured.failed = failed;
    std::sort(measured.good_ms.begin(), measured.good_ms.end());
    std::sort(measured.connect_ms.begin(), measured.connect_ms.end());
    return measured;
}

void print(const char* what, const Options& options, const Measured& m) {
    std::printf(
        "%s: good client p50 %.2f ms p99 %.2f ms (connect p99 %.2f ms; %zu answered, %ld failed); %d uploaders "
        "%.0f uploads/s (%ld refused, %ld failed); service peak %.0f MB over %.0f s\n",
        what, load::percentile(m.good_ms, 0.5), load::percentile(m.good_ms, 0.99), load::percentile(m.connect_ms, 0.99),
        m.good_ms.size(), m.good_failed, options.uploaders, static_cast<double>(m.uploads) / m.seconds, m.refused,
        m.failed, m.peak_mb, m.seconds);
    std::fflush(stdout);
}

std::uintmax_t size_of(const std::string& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i], value = argv[i + 1];
        if (arg == "--host")
            options.host = value;
        else if (arg == "--port")
            options.port = std::stoi(value);
        else if (arg == "--keys")
            options.keys_file = value;
        else if (arg == "--service-pid")
            options.service_pid = std::stoi(value);
        else if (arg == "--attack")
            options.attack = value;
        else if (arg == "--seconds")
            options.seconds = std::stod(value);
        else if (arg == "--uploaders")
            options.uploaders = std::stoi(value);
        else if (arg == "--slow")
            options.slow = std::stoi(value);
        else if (arg == "--addresses")
            options.addresses = std::stoi(value);
        else if (arg == "--readers")
            options.readers = std::stoi(value);
        else if (arg == "--banner")
            options.banner = value;
        else if (arg == "--log")
            options.log_file = value;
        else {
            std::fprintf(stderr, "unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    if (options.port <= 0 || options.keys_file.empty() || options.service_pid <= 0 ||
        (options.attack != "slow" && options.attack != "banner" && options.attack != "flood")) {
        std::fprintf(stderr,
                     "usage: services_attack_soak --port P --keys FILE --service-pid PID --attack slow|banner|flood\n");
        return 2;
    }
    const long files = load::raise_open_file_limit();
    const long needed = options.slow + options.readers + options.uploaders + 64;
    if (options.attack == "slow" && files < needed) {
        std::fprintf(stderr, "services_attack_soak: %ld open files allowed, %ld needed\n", files, needed);
        return 2;
    }
    try {
        const load::Keys keys = load::read_keys(options.keys_file);
        if (options.attack == "slow") {
            SlowCrowd crowd(options);
            const Measured m = measure(options, keys, "127.0.1.1");
            print("slow crowd", options, m);
            std::printf("slow crowd: %zu open at the end, %ld reopened after the service dropped them\n",
                        crowd.open_count(), crowd.reopened());
        } else if (options.attack == "banner") {
            StalledReaders readers(options);
            print("stalled banner readers", options, measure(options, keys, "127.0.1.1"));
        } else {
            const std::uintmax_t before = size_of(options.log_file);
            const Measured m = measure(options, keys, "127.0.0.200");
            print("refused flood", options, m);
            std::printf("refused flood: %.0f refusals/s, the log grew %.0f bytes/s\n",
                        static_cast<double>(m.refused) / m.seconds,
                        static_cast<double>(size_of(options.log_file) - before) / m.seconds);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "services_attack_soak: %s\n", e.what());
        return 1;
    }
    return 0;
}
