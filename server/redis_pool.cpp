/*
 * Opens hiredis connections and lends them out one user at a time. A lease takes an idle
 * connection or makes a new one, and its destructor puts the connection back under the pool's
 * mutex. A failed command marks its connection broken, which makes the lease close it instead. The
 * pool must outlive its leases, as they refer back to it.
 */
#include "server/redis_pool.h"

#include <hiredis/hiredis.h>

#include <charconv>
#include <stdexcept>

namespace server {

namespace {

constexpr timeval kConnectTimeout{2, 0};
constexpr timeval kCommandTimeout{5, 0};

}  // namespace

std::optional<RedisAddress> parse_redis_url(std::string_view url) {
    constexpr std::string_view kScheme = "redis://";
    if (!url.starts_with(kScheme)) return std::nullopt;
    url.remove_prefix(kScheme.size());
    if (url.ends_with('/')) url.remove_suffix(1);
    RedisAddress address;
    const std::size_t colon = url.rfind(':');
    std::string_view host = url.substr(0, colon);
    if (colon != std::string_view::npos) {
        std::string_view port = url.substr(colon + 1);
        auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), address.port);
        if (error != std::errc() || end != port.data() + port.size() || address.port < 1 || address.port > 65535)
            return std::nullopt;
    }
    if (host.empty() || host.find_first_of("/@?# ") != std::string_view::npos) return std::nullopt;
    address.host = host;
    return address;
}

void RedisReplyDeleter::operator()(redisReply* reply) const { freeReplyObject(reply); }

RedisConnection::RedisConnection(const RedisAddress& address)
    : context_(redisConnectWithTimeout(address.host.c_str(), address.port, kConnectTimeout)) {
    // hiredis returns null when out of memory, otherwise a context whose err tells of a failure.
    // The destructor does not run when a constructor throws, so the context is freed here, after
    // its message is copied.
    if (!context_ || context_->err) {
        const std::string reason = context_ ? context_->errstr : "out of memory";
        if (context_) redisFree(context_);
        throw std::runtime_error("cannot connect to Redis at " + address.host + ":" + std::to_string(address.port) +
                                 ": " + reason);
    }
    redisSetTimeout(context_, kCommandTimeout);
}

RedisConnection::~RedisConnection() { redisFree(context_); }

// Arguments travel with their lengths, so they may hold spaces or control characters.
RedisReply RedisConnection::command(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const std::string& arg : args) {
        argv.push_back(arg.data());
        lengths.push_back(arg.size());
    }
    RedisReply reply(static_cast<redisReply*>(
        redisCommandArgv(context_, static_cast<int>(args.size()), argv.data(), lengths.data())));
    if (!reply) {
        broken_ = true;
        throw std::runtime_error(std::string("Redis connection failed: ") + context_->errstr);
    }
    // An error reply leaves the connection usable, so it is not marked broken. The text from Redis
    // must stay in the message: RedisRankStore::submit looks for NOSCRIPT in it.
    if (reply->type == REDIS_REPLY_ERROR) throw std::runtime_error("Redis refused " + args[0] + ": " + reply->str);
    return reply;
}

RedisPool::Lease::Lease(RedisPool& pool, std::unique_ptr<RedisConnection> connection)
    : pool_(pool), connection_(std::move(connection)) {}

RedisPool::Lease::~Lease() {
    // A connection that failed is not given back.
    if (connection_->broken()) return;
    std::lock_guard lock(pool_.mutex_);
    pool_.idle_.push_back(std::move(connection_));
}

RedisPool::Lease RedisPool::lease() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            std::unique_ptr<RedisConnection> connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(connection));
        }
    }
    // Connecting happens after the lock is released, so a slow connect does not hold up other
    // threads.
    return Lease(*this, std::make_unique<RedisConnection>(address_));
}

}  // namespace server
