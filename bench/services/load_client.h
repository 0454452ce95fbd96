#pragma once
// The client side the service benchmarks share: the service's keys, the signed upload the game
// sends, a keep-alive connection from a chosen loopback address, percentiles.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace load {

struct Keys {
    std::string game, signing;
};

// The ranking keys of a service-keys.json.
Keys read_keys(const std::string& file);

// The request target the game sends for this upload: a race of `distance` metres in sector 8.
std::string upload_target(const Keys& keys, const std::string& uid, int score, const std::string& geo,
                          int distance = 20000);

// One keep-alive connection sending requests one after another; source is the local address
// to send from (empty: any).
class Connection {
public:
    Connection(const std::string& host, int port, const std::string& source = {});
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The answer's status and body; nothing when the connection broke.
    std::optional<std::pair<int, std::string>> get(const std::string& target);
    // The service said it closes the connection after the last answer.
    bool closing() const { return closing_; }

private:
    bool receive();

    int fd_;
    std::string buffer_;
    bool closing_ = false;
};

// A 200 answer whose body holds result 200.
bool accepted(const std::pair<int, std::string>& answer);

// The value at share p of a sorted list (0 when empty).
double percentile(const std::vector<double>& sorted, double p);

// Raises the soft limit of open files to the hard one; the limit now.
long raise_open_file_limit();

}  // namespace load
