#pragma once
// Limits per client address, so one address cannot take every connection, flood the service
// with requests or pull service ids without end. Each limit is a token bucket: a burst is
// allowed, then a steady rate. Many players may share one address (a carrier's NAT), so the
// defaults are far above what one copy of the game sends.
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace server {

struct ClientLimitSettings {
    bool enabled = true;
    std::size_t connections_per_address = 32;
    double requests_per_second = 50.0;
    double request_burst = 200.0;
    // New customer-service ids: the game asks for one once per installation.
    double new_ids_per_minute = 6.0;
    double new_id_burst = 10.0;
};

class ClientLimits {
public:
    using Clock = std::chrono::steady_clock;

    explicit ClientLimits(ClientLimitSettings settings = {});
    ClientLimits(const ClientLimits&) = delete;
    ClientLimits& operator=(const ClientLimits&) = delete;

    // Holds one of the address's connections while it lives.
    class ConnectionSlot {
    public:
        ConnectionSlot() = default;
        ConnectionSlot(ClientLimits* limits, std::string address) : limits_(limits), address_(std::move(address)) {}
        ConnectionSlot(ConnectionSlot&& other) noexcept
            : limits_(std::exchange(other.limits_, nullptr)), address_(std::move(other.address_)) {}
        ConnectionSlot& operator=(ConnectionSlot&&) = delete;
        ~ConnectionSlot();

    private:
        ClientLimits* limits_ = nullptr;
        std::string address_;
    };

    // A slot, or nothing when the address already holds as many connections as it may.
    std::unique_ptr<ConnectionSlot> open_connection(const std::string& address);
    bool allow_request(const std::string& address);
    bool allow_new_id(const std::string& address);

    const ClientLimitSettings& settings() const { return settings_; }

private:
    struct Bucket {
        double tokens = -1.0;  // below 0: not used yet (starts full)
        Clock::time_point last{};
        bool take(double rate_per_second, double burst, Clock::time_point now);
        bool full(double rate_per_second, double burst, Clock::time_point now) const;
    };
    struct Client {
        std::size_t connections = 0;
        Bucket requests, new_ids;
    };

    void close_connection(const std::string& address);
    // Forgets addresses that hold nothing (no connection, full buckets) once there are many.
    void forget_idle(Clock::time_point now);

    ClientLimitSettings settings_;
    std::mutex mutex_;
    std::unordered_map<std::string, Client> clients_;
    Clock::time_point last_sweep_{};
};

}  // namespace server
