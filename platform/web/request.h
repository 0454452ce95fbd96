#pragma once

#include "web/response.h"

#include <string>
#include <utility>

namespace web {

class Client;

// One GET started by a Client. It is completed only inside Client::pump() (or at once, when
// the request could not start), so it changes only on the thread that pumps the client.
class Request {
public:
    const std::string& url() const { return url_; }
    bool done() const { return done_; }
    // Meaningful once done(); an empty response before that.
    const Response& response() const { return response_; }

private:
    friend class Client;
    explicit Request(std::string url) : url_(std::move(url)) {}
    void complete(Response response) {
        response_ = std::move(response);
        done_ = true;
    }

    std::string url_;
    bool done_ = false;
    Response response_;
};

}  // namespace web
