#pragma once

#include <string>
#include <string_view>

namespace crypto {

// HMAC-SHA256 of the message with the key, as 64 lower-case hexadecimal digits: signs what the
// game sends to its service so that only a holder of the shared key can send it.
std::string hmac_sha256_hex(std::string_view key, std::string_view message);

}  // namespace crypto
