#pragma once
// A plain TCP connection to a loopback port, for requests the HTTP client library will not
// send: a header trickled a byte at a time, several requests in one write.
#include <chrono>
#include <string>
#include <vector>

namespace server_test {

class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // False once the other side has closed or the connection broke.
    bool send(const std::string& bytes);
    // Everything that arrives within the time (less when the other side closes first).
    std::string receive_for(std::chrono::milliseconds time);
    // Bytes until `count` HTTP answers (status lines) have arrived, or the time is up.
    std::string receive_answers(int count, std::chrono::milliseconds time);
    // True when the other side closes (or resets) the connection within the time.
    bool closed_within(std::chrono::milliseconds time);

private:
    int fd_ = -1;
    std::string received_;
};

// The statuses of the HTTP answers in the text, in order.
std::vector<int> answer_statuses(const std::string& text);

}  // namespace server_test
