// The room service's messages, both ways: any packet either decodes to a message or is refused,
// and what decodes encodes again to bytes that decode to the same encoding (no rule is read
// one way and written another).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "net/wire/messages.h"

namespace {

template <class Variant, class Decode>
void round_trip(std::span<const std::uint8_t> packet, Decode decode) {
    const std::optional<Variant> message = decode(packet);
    if (!message) return;
    std::vector<std::uint8_t> once;
    if (!std::visit([&](const auto& m) { return net::encode(m, once); }, *message)) std::abort();
    const std::optional<Variant> again = decode(std::span<const std::uint8_t>(once));
    if (!again || again->index() != message->index()) std::abort();
    std::vector<std::uint8_t> twice;
    if (!std::visit([&](const auto& m) { return net::encode(m, twice); }, *again) || twice != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> packet(data, size);
    round_trip<net::ClientMessage>(packet, [](auto p) { return net::decode_client(p); });
    round_trip<net::ServerMessage>(packet, [](auto p) { return net::decode_server(p); });
    return 0;
}
