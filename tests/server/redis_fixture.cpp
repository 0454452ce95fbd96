/*
 * Runs a redis-server child process for as long as a RedisServer object lives. The constructor
 * picks a free port, starts the program there and polls until the server that answers reports this
 * object's own temporary folder, which tells it from another test's server on the same port. It
 * gives up with an exception after five attempts. The destructor ends the child while the folder
 * still exists.
 */
#include "redis_fixture.h"

#include <arpa/inet.h>
#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace server_test {
namespace {

const std::string kRedisProgram = "/usr/bin/redis-server";

// The server on the port answers and is ours: it keeps its files in our folder (another
// test's server may have taken the port first).
bool ours_answers(int port, const std::string& folder) {
    redisContext* context = redisConnect("127.0.0.1", port);
    // hiredis reports a failed connection either as null or as a context with err set, and the
    // second still has to be freed.
    if (!context || context->err) {
        if (context) redisFree(context);
        return false;
    }
    auto* reply = static_cast<redisReply*>(redisCommand(context, "CONFIG GET dir"));
    // The reply is a name and value pair, so element 1 is the folder.
    const bool ours = reply && reply->type == REDIS_REPLY_ARRAY && reply->elements == 2 &&
                      std::string(reply->element[1]->str, reply->element[1]->len) == folder;
    if (reply) freeReplyObject(reply);
    redisFree(context);
    return ours;
}

}  // namespace

int free_loopback_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // Port 0 in the zeroed address lets the system choose, and getsockname reads the choice back.
    // The socket is then closed so that the server can bind the port.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(fd);
        throw std::runtime_error("no free loopback port");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

RedisServer::RedisServer() {
    // Another test may take the port between asking and starting: try a few.
    for (int attempt = 0; attempt < 5 && !program_; ++attempt) {
        port_ = free_loopback_port();
        // Held locally until the server has answered; a failed attempt drops its program before
        // the next one starts.
        auto program = std::make_unique<Program>(
            std::vector<std::string>{"--port", std::to_string(port_), "--bind", "127.0.0.1", "--save", "",
                                     "--appendonly", "no", "--dir", folder_.path().string(), "--protected-mode", "yes"},
            kRedisProgram);
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < give_up) {
            // Redis reports its working folder with symbolic links resolved, so the expected path
            // is made canonical as well; otherwise a linked temp folder would never match.
            if (ours_answers(port_, std::filesystem::canonical(folder_.path()).string())) {
                program_ = std::move(program);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    if (!program_) throw std::runtime_error("could not start " + kRedisProgram);
}

RedisServer::~RedisServer() { program_->signal_and_wait(SIGTERM); }

}  // namespace server_test
