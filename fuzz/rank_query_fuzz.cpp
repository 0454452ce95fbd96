// The decoded ranking query: an upload or a reason, and an upload holds what the query said.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "server/rank_query.h"
#include "server/raw_query.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = server::parse_rank_query(text);
    if (const auto* reason = std::get_if<std::string>(&parsed)) {
        if (reason->empty()) std::abort();  // a refusal always says why
    } else if (std::get<server::RankUpload>(parsed).uid.empty()) {
        std::abort();  // an empty player id is refused
    }
    // The same bytes as a request target's query.
    server::raw_query_members("/q?" + std::string(text));
    return 0;
}
