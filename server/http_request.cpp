#include "server/http_request.h"

#include <boost/beast/core/buffers_range.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>

namespace server {
namespace {

namespace http = boost::beast::http;

// Every line ends in CRLF, and no header line is a continuation of the one before (a line
// starting with a space or a tab): the HTTP library would join such lines, a proxy in front
// might not, and the two would then read different requests.
const char* line_fault(std::string_view head) {
    for (std::size_t i = 0; i < head.size(); ++i) {
        if (head[i] == '\r' && (i + 1 == head.size() || head[i + 1] != '\n')) return "CR without LF";
        if (head[i] != '\n') continue;
        if (i == 0 || head[i - 1] != '\r') return "LF without CR";
        if (i + 1 < head.size() && (head[i + 1] == ' ' || head[i + 1] == '\t')) return "folded header line";
    }
    return nullptr;
}

}  // namespace

std::variant<Request, RequestRefusal> read_request_head(std::string_view head) {
    auto refuse = [](std::string reason) { return RequestRefusal{400, std::move(reason)}; };
    if (head.size() > kMaxRequestHeadBytes) return RequestRefusal{400, "request head too long"};
    if (!head.ends_with("\r\n\r\n")) return refuse("request head does not end with an empty line");
    if (const char* fault = line_fault(head)) return refuse(fault);

    http::request_parser<http::empty_body> parser;
    parser.header_limit(static_cast<std::uint32_t>(kMaxRequestHeadBytes));
    parser.eager(false);
    boost::beast::error_code error;
    const std::size_t used = parser.put(boost::asio::buffer(head.data(), head.size()), error);
    if (error || !parser.is_header_done() || used != head.size())
        return refuse(error ? "unreadable request: " + error.message() : std::string("unreadable request"));

    const auto& message = parser.get();
    // The library takes repeated equal lengths and lists ("5, 5") as one; this service does not.
    const auto lengths = message.count(http::field::content_length);
    if (lengths > 1) return refuse("more than one Content-Length");
    if (lengths == 1 && message[http::field::content_length].find(',') != boost::beast::string_view::npos)
        return refuse("more than one Content-Length");
    if (message.count(http::field::transfer_encoding) > 0) return refuse("Transfer-Encoding is not accepted");
    const auto length = parser.content_length();
    const std::size_t body_limit = message.method() == http::verb::post ? kMaxPostBodyBytes : kMaxRequestBodyBytes;
    if (length && *length > body_limit) return refuse("request body too long");

    Request request;
    request.method = std::string(message.method_string());
    request.target = std::string(message.target());
    request.path = request.target.substr(0, request.target.find('?'));
    request.keep_alive = message.keep_alive();
    request.body_bytes = length ? static_cast<std::size_t>(*length) : 0;
    return request;
}

std::string path_in_request_line(std::string_view bytes) {
    const std::size_t start = bytes.find(' ');
    if (start == std::string_view::npos || start == 0) return {};
    const std::string_view rest = bytes.substr(start + 1);
    const std::size_t end = rest.find_first_of(" ?\r\n");
    if (end == std::string_view::npos) return {};
    return std::string(rest.substr(0, end));
}

}  // namespace server
