#pragma once

#include "web/image.h"

#include <optional>
#include <string>

namespace web {

// The outcome of one GET. A transfer that worked keeps the server's status and body apart
// from transport failures: a 500 answer has status 500, its body and no transport error.
struct Response {
    std::string transport_error;  // empty when an answer arrived; otherwise why none did
    long status = 0;              // HTTP status of the final answer; 0 on a transport error
    std::string body;
    std::string content_type;  // as the server sent it; empty when it sent none

    // Image requests only, and only for an ok() answer: the decoded body, or why it is no image.
    std::optional<Image> image;
    std::string decode_error;

    bool ok() const { return transport_error.empty() && status >= 200 && status < 300; }
};

}  // namespace web
