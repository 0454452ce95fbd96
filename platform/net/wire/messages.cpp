/*
 * Turns a raw packet into the one message type its first byte names, limited to the types in the
 * given direction's variant, so a server-only type sent by a client finds no match and gives
 * nothing.
 */
#include "net/wire/messages.h"

#include <utility>

namespace net {
namespace {

// Tries each alternative of the variant in turn; the one whose type byte matches decodes.
template <class Variant, std::size_t... I>
std::optional<Variant> decode_one_of(std::span<const std::uint8_t> packet, std::index_sequence<I...>) {
    if (packet.empty() || packet.size() > kMaxMessageBytes) return std::nullopt;
    const auto type = static_cast<Type>(packet[0]);
    std::optional<Variant> result;
    auto attempt = [&]<std::size_t K>() {
        using M = std::variant_alternative_t<K, Variant>;
        if (result || M::type != type) return;
        M m;
        wire::Reader reader(packet.subspan(1));
        M::fields(reader, m);
        // Leftover bytes also fail: LeaveRoom has no fields, so the single byte 4 decodes, but 4
        // followed by anything does not.
        if (reader.complete()) result.emplace(std::in_place_index<K>, std::move(m));
    };
    (attempt.template operator()<I>(), ...);
    return result;
}

}  // namespace

std::optional<ClientMessage> decode_client(std::span<const std::uint8_t> packet) {
    return decode_one_of<ClientMessage>(packet, std::make_index_sequence<std::variant_size_v<ClientMessage>>{});
}

std::optional<ServerMessage> decode_server(std::span<const std::uint8_t> packet) {
    return decode_one_of<ServerMessage>(packet, std::make_index_sequence<std::variant_size_v<ServerMessage>>{});
}

}  // namespace net
