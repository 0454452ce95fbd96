/*
 * Builds signed score uploads, sends them over a reused TCP connection and judges the answers.
 * Keys read from a JSON file go into upload_target, whose result is handed to Connection::get; the
 * pair that get returns goes to accepted. Connection keeps unread bytes in buffer_ between calls,
 * so requests on it run one at a time. Once get returns nothing or closing() turns true, the
 * caller needs a new Connection. Failures while connecting throw, whereas a broken exchange is
 * just an empty result.
 */
#include "load_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "crypto/base64.h"
#include "crypto/md5.h"
#include "engine/record.h"

namespace load {

Keys read_keys(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file);
    engine::Json json = engine::Json::parse(in);
    return {json.at("rank_game_key").get<std::string>(), json.at("rank_signing_key").get<std::string>()};
}

std::string upload_target(const Keys& keys, const std::string& uid, int score, const std::string& geo, int distance) {
    const std::string text =
        "gid=" + keys.game + "&uid=" + uid + "&score=" + std::to_string(score) +
        "&playCnt=5&player=QZ300 / MUSCLE CAR&s1=20.0&log=0.0&i1=8&i2=" + std::to_string(distance) +
        "&os=A&ver=0.1.0&s2=F:2,N:5,T:1&playerItems=T,F&geo=" + geo;
    const std::string q = crypto::base64_encode(text);
    // An MD5 hex text has 32 characters, so the slices at 21 to 27 and 3 to 13 exist for every
    // signing key. The outer digest covers q exactly as it is sent, so q must not change after
    // this point.
    const std::string m = crypto::md5_hex(keys.signing);
    return "/tallyfuse/rank.php?q=" + q + "&hkey=" + crypto::md5_hex(m.substr(21, 7) + q + m.substr(3, 11));
}

// The destructor does not run when a constructor throws, so the failure paths after socket() close
// fd_ themselves.
Connection::Connection(const std::string& host, int port, const std::string& source) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) throw std::runtime_error("cannot open a socket: " + std::string(std::strerror(errno)));
    if (!source.empty()) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, source.c_str(), &local.sin_addr);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            ::close(fd_);
            throw std::runtime_error("cannot send from " + source + ": " + std::strerror(errno));
        }
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // close may overwrite errno, so the reason is saved first.
        const int error = errno;
        ::close(fd_);
        throw std::runtime_error("cannot connect: " + std::string(std::strerror(error)));
    }
    int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

Connection::~Connection() { ::close(fd_); }

std::optional<std::pair<int, std::string>> Connection::get(const std::string& target) {
    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: load\r\n\r\n";
    // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE that
    // would end the process.
    if (::send(fd_, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
        return std::nullopt;
    std::size_t header_end;
    while ((header_end = buffer_.find("\r\n\r\n")) == std::string::npos)
        if (!receive()) return std::nullopt;
    const std::string header = buffer_.substr(0, header_end);
    // The status starts at offset 9, so "HTTP/1.1 200 OK" reads as 200; a header too short for one
    // gives 0, which accepted() refuses.
    const int status = header.size() > 12 ? std::atoi(header.c_str() + 9) : 0;
    std::size_t length = 0;
    if (auto at = header.find("Content-Length: "); at != std::string::npos)
        length = std::strtoul(header.c_str() + at + 16, nullptr, 10);
    while (buffer_.size() < header_end + 4 + length)
        if (!receive()) return std::nullopt;
    std::string body = buffer_.substr(header_end + 4, length);
    // Bytes past this answer stay in buffer_ for the next get.
    buffer_.erase(0, header_end + 4 + length);
    // The service ends a connection after many requests; the next request opens a new one.
    closing_ = header.find("Connection: close") != std::string::npos;
    return std::pair{status, std::move(body)};
}

bool Connection::receive() {
    char chunk[8192];
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
}

bool accepted(const std::pair<int, std::string>& answer) {
    if (answer.first != 200) return false;
    auto text = crypto::base64_decode(answer.second);
    return text && text->find("\"result\":200") != std::string::npos;
}

double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    // With 10 values, p = 0.5 picks index 5, and p = 1.0 gives 10, which is held to 9.
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p * static_cast<double>(sorted.size())))];
}

long raise_open_file_limit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return -1;
    if (limit.rlim_cur < limit.rlim_max) {
        // Reading the limit again afterwards makes the result the one in force, even if raising it
        // failed.
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
        ::getrlimit(RLIMIT_NOFILE, &limit);
    }
    return static_cast<long>(limit.rlim_cur);
}

}  // namespace load
