// The HTTP request reader: any bytes give a request or a 400 with a reason, and a request it
// takes has one meaning (a target without control characters, a body within the limit).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "server/http_request.h"

namespace {

bool has_control_character(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

void check(std::string_view head) {
    auto read = server::read_request_head(head);
    if (const auto* refusal = std::get_if<server::RequestRefusal>(&read)) {
        if (refusal->status != 400 || refusal->reason.empty()) std::abort();
        return;
    }
    const auto& request = std::get<server::Request>(read);
    if (request.method.empty() || request.target.empty() || has_control_character(request.target)) std::abort();
    if (!request.target.starts_with(request.path) || request.path.find('?') != std::string::npos) std::abort();
    if (request.body_bytes > server::kMaxRequestBodyBytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // As the server hands it over: up to and including the first empty line.
    const std::size_t end = bytes.find("\r\n\r\n");
    check(end == std::string_view::npos ? bytes : bytes.substr(0, end + 4));
    check(bytes);
    server::path_in_request_line(bytes);
    return 0;
}
