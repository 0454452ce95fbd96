#pragma once
// Connections to one Redis server, shared by the stores kept in it: a connection is leased for
// one use and given back, unless it failed. Safe to use from several threads.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct redisContext;
struct redisReply;

namespace server {

struct RedisAddress {
    std::string host;
    int port = 6379;
};

// "redis://HOST:PORT" (the port may be left out); nothing when the text has another form.
std::optional<RedisAddress> parse_redis_url(std::string_view url);

struct RedisReplyDeleter {
    void operator()(redisReply* reply) const;
};
using RedisReply = std::unique_ptr<redisReply, RedisReplyDeleter>;

class RedisConnection {
public:
    // Throws std::runtime_error when Redis cannot be reached.
    explicit RedisConnection(const RedisAddress& address);
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    bool broken() const { return broken_; }
    // Runs one command; throws on a connection failure or an error reply.
    RedisReply command(const std::vector<std::string>& args);

private:
    redisContext* context_;
    bool broken_ = false;
};

class RedisPool {
public:
    explicit RedisPool(RedisAddress address) : address_(std::move(address)) {}

    class Lease {
    public:
        Lease(RedisPool& pool, std::unique_ptr<RedisConnection> connection);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        RedisConnection* operator->() const { return connection_.get(); }

    private:
        RedisPool& pool_;
        std::unique_ptr<RedisConnection> connection_;
    };
    // An idle connection, or a new one (throws when Redis cannot be reached).
    Lease lease();

private:
    RedisAddress address_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<RedisConnection>> idle_;
};

}  // namespace server
