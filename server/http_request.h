#pragma once
// The strict reader of a request's head (the request line and the header fields up to the
// empty line). Anything a lenient reader would guess at is refused with 400: a line ending
// without CR, a folded header line, a second or a negative Content-Length, a chunked body, a
// body longer than the game ever sends. The connection that sent such a head is closed after
// the answer, since where its next request starts cannot be told.
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace server {

// One request as the endpoints see it.
struct Request {
    std::string method;
    std::string target;       // path and query exactly as sent
    std::string path;         // the target up to '?'
    std::string remote_addr;  // the client's address, filled in by the server
    bool keep_alive = true;   // the client keeps the connection open after the answer
    std::size_t body_bytes = 0;
    std::string body;  // the body as sent (filled in by the server once read)
};

struct RequestRefusal {
    int status = 400;
    std::string reason;  // for the log; never the sender's text
};

// The longest head the reader takes; the game's longest request is about 600 bytes.
constexpr std::size_t kMaxRequestHeadBytes = 8192;
// The game's requests are GETs without a body (a small one is read and kept); only a POST (the
// daily road's run files) may carry a larger one.
constexpr std::size_t kMaxRequestBodyBytes = 1024;
constexpr std::size_t kMaxPostBodyBytes = 64 * 1024;

// Reads a head that ends with its empty line ("\r\n\r\n"): the request, or why it is refused.
std::variant<Request, RequestRefusal> read_request_head(std::string_view head);

// The path of the request line at the start of bytes (for the form of a refusal to a request
// that cannot be read whole); empty when no request line is there.
std::string path_in_request_line(std::string_view bytes);

}  // namespace server
