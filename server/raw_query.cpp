/*
 * Cuts the target after its first '?' into pieces at each '&', then decodes names and values
 * separately. Splitting before decoding lets an escaped '&' or '=' stay part of a value.
 */
#include "server/raw_query.h"

namespace server {
namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> percent_decoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be present: in "%41" the test is 2 >= 3 and passes on, while "%4" is
        // refused.
        if (i + 2 >= text.size()) return std::nullopt;
        int high = hex_value(text[i + 1]), low = hex_value(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

}  // namespace

std::optional<std::map<std::string, std::string, std::less<>>> raw_query_members(std::string_view target) {
    std::map<std::string, std::string, std::less<>> members;
    std::size_t question = target.find('?');
    if (question == std::string_view::npos) return members;
    std::string_view query = target.substr(question + 1);
    while (!query.empty()) {
        std::size_t amp = query.find('&');
        std::string_view piece = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (piece.empty()) continue;
        // Only the first '=' splits, so Base64 padding survives: "data=QQ==" has the value "QQ==".
        // A piece without '=' becomes a name with an empty value.
        std::size_t equals = piece.find('=');
        auto name = percent_decoded(piece.substr(0, equals));
        auto value = percent_decoded(equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1));
        // Names are compared after decoding, so "a" and "%61" count as the same member named
        // twice.
        if (!name || !value || !members.emplace(std::move(*name), std::move(*value)).second) return std::nullopt;
    }
    return members;
}

}  // namespace server
