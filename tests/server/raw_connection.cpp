/*
 * Speaks plain TCP to a loopback port and reads HTTP answers under time limits. The constructor
 * connects or throws, so the other methods work on a connected socket that the destructor closes.
 * receive_answers and closed_within add what they read to received_, so bytes taken in by one
 * still count for a later receive_answers, while receive_for hands its bytes to the caller and
 * keeps none. Waits use the time left to a fixed deadline, so trickling data does not prolong
 * them.
 */
#include "raw_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>
#include <stdexcept>
#include <vector>

namespace server_test {

RawConnection::RawConnection(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A destructor does not run when its constructor throws, so the socket has to be closed here.
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd_);
        throw std::runtime_error("cannot connect to port " + std::to_string(port));
    }
}

RawConnection::~RawConnection() { ::close(fd_); }

bool RawConnection::send(const std::string& bytes) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would end
    // the whole test program. A partial write counts as failure too.
    return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

std::string RawConnection::receive_for(std::chrono::milliseconds time) {
    const auto give_up = std::chrono::steady_clock::now() + time;
    std::string got;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(give_up - std::chrono::steady_clock::now());
        // Less than a millisecond truncates to 0 and ends the loop. This also keeps a negative
        // timeout from poll, which would wait without limit.
        if (left.count() <= 0) break;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[4096];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

std::string RawConnection::receive_answers(int count, std::chrono::milliseconds time) {
    const auto give_up = std::chrono::steady_clock::now() + time;
    // Counts over everything kept since the connection opened, because a status line may be split
    // between two reads. So count is a running total: after two answers, waiting for one more
    // means asking for 3.
    while (static_cast<int>(answer_statuses(received_).size()) < count) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(give_up - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[4096];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        received_.append(buffer, static_cast<std::size_t>(n));
    }
    return received_;
}

bool RawConnection::closed_within(std::chrono::milliseconds time) {
    const auto give_up = std::chrono::steady_clock::now() + time;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(give_up - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        // 0 is an orderly close and a negative value an error such as a reset; both count as
        // closed. Data that arrives first is kept, and the wait goes on.
        if (n <= 0) return true;
        received_.append(buffer, static_cast<std::size_t>(n));
    }
}

std::vector<int> answer_statuses(const std::string& text) {
    // The space after the digits is part of the match, so a status line cut off at "HTTP/1.1 20"
    // or "HTTP/1.1 200" is not counted yet.
    static const std::regex status_line(R"(HTTP/1\.1 (\d{3}) )");
    std::vector<int> statuses;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), status_line); it != std::sregex_iterator(); ++it)
        statuses.push_back(std::stoi((*it)[1]));
    return statuses;
}

}  // namespace server_test
