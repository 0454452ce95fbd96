#pragma once

#include "web/limits.h"
#include "web/request.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace web {

// HTTP GET (and POST) for the game's main thread. Transfers run inside curl's multi interface and move
// forward only when pump() is called (once per frame); requests complete inside pump(), never
// on another thread. Destroying the client cancels what is still in flight: those requests
// complete with a transport error.
class Client {
public:
    explicit Client(Limits limits = {});
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Only http:// and https:// addresses are fetched; any other request, or a time-out that
    // is not in (0, kMaxTimeoutSeconds], is returned already done with a transport error.
    std::shared_ptr<Request> get_text(std::string url, double timeout_seconds = 10);
    // As get_text, and an ok() answer's body is decoded as a PNG or JPEG picture.
    std::shared_ptr<Request> get_image(std::string url, double timeout_seconds = 10);
    // As get_text, sending the body with a POST.
    std::shared_ptr<Request> post_text(std::string url, std::string body, std::string content_type,
                                       double timeout_seconds = 10);

    // Advances every transfer without blocking and completes those that ended.
    void pump();

    std::size_t in_flight() const;

    static constexpr double kMaxTimeoutSeconds = 24 * 60 * 60;

private:
    struct State;
    struct Post {
        std::string body, content_type;
    };
    std::shared_ptr<Request> start(std::string url, double timeout_seconds, bool decode_image,
                                   std::optional<Post> post = std::nullopt);

    Limits limits_;
    std::unique_ptr<State> state_;
};

}  // namespace web
