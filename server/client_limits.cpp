/*
 * Keeps a connection count and two token buckets for each client address, in one table guarded by
 * one mutex. open_connection hands out a slot whose destructor gives the connection back through
 * close_connection, while allow_request and allow_new_id each try to spend one token. These three
 * first let forget_idle thin out the table, which must happen with the mutex held. With the limits
 * switched off, they allow everything and leave the table alone.
 */
#include "server/client_limits.h"

#include <algorithm>

namespace server {
namespace {

// Above this many remembered addresses the idle ones are forgotten, so many addresses (an
// IPv6 range, say) cannot grow the table without bound.
constexpr std::size_t kRememberedAddresses = 65536;

double seconds_between(ClientLimits::Clock::time_point from, ClientLimits::Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

// Refills for the time since the last call, capped at the burst, then spends one token. At 50 a
// second, a bucket holding 10 tokens has 35 half a second later and keeps 34.
bool ClientLimits::Bucket::take(double rate_per_second, double burst, Clock::time_point now) {
    if (tokens < 0.0)
        tokens = burst;
    else
        tokens = std::min(burst, tokens + seconds_between(last, now) * rate_per_second);
    // Moved on a refusal too: the refill is already in tokens, and the same time must not count
    // twice.
    last = now;
    if (tokens < 1.0) return false;
    tokens -= 1.0;
    return true;
}

bool ClientLimits::Bucket::full(double rate_per_second, double burst, Clock::time_point now) const {
    return tokens < 0.0 || tokens + seconds_between(last, now) * rate_per_second >= burst;
}

ClientLimits::ClientLimits(ClientLimitSettings settings) : settings_(settings) {}

ClientLimits::ConnectionSlot::~ConnectionSlot() {
    if (limits_) limits_->close_connection(address_);
}

std::unique_ptr<ClientLimits::ConnectionSlot> ClientLimits::open_connection(const std::string& address) {
    if (!settings_.enabled) return std::make_unique<ConnectionSlot>();
    std::lock_guard lock(mutex_);
    forget_idle(Clock::now());
    // Looked up after the sweep, which could erase the entry this reference points to.
    Client& client = clients_[address];
    if (client.connections >= settings_.connections_per_address) return nullptr;
    ++client.connections;
    return std::make_unique<ConnectionSlot>(this, address);
}

void ClientLimits::close_connection(const std::string& address) {
    std::lock_guard lock(mutex_);
    auto it = clients_.find(address);
    if (it != clients_.end() && it->second.connections > 0) --it->second.connections;
}

bool ClientLimits::allow_request(const std::string& address) {
    if (!settings_.enabled) return true;
    const Clock::time_point now = Clock::now();
    std::lock_guard lock(mutex_);
    forget_idle(now);
    return clients_[address].requests.take(settings_.requests_per_second, settings_.request_burst, now);
}

bool ClientLimits::allow_new_id(const std::string& address) {
    if (!settings_.enabled) return true;
    const Clock::time_point now = Clock::now();
    std::lock_guard lock(mutex_);
    forget_idle(now);
    // The bucket counts in seconds: 6 ids a minute is 0.1 tokens a second, one new id every ten
    // seconds once the burst is spent.
    return clients_[address].new_ids.take(settings_.new_ids_per_minute / 60.0, settings_.new_id_burst, now);
}

void ClientLimits::forget_idle(Clock::time_point now) {
    // At most once a second: when every remembered address is busy, a sweep frees nothing.
    if (clients_.size() < kRememberedAddresses || now - last_sweep_ < std::chrono::seconds(1)) return;
    last_sweep_ = now;
    std::erase_if(clients_, [&](const auto& entry) {
        const Client& c = entry.second;
        // A new entry starts with full buckets, so dropping one in this state changes no later
        // decision.
        return c.connections == 0 && c.requests.full(settings_.requests_per_second, settings_.request_burst, now) &&
               c.new_ids.full(settings_.new_ids_per_minute / 60.0, settings_.new_id_burst, now);
    });
}

}  // namespace server
