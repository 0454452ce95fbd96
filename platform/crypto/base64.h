#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace crypto {

// Base64 with the standard alphabet ('+', '/'), '=' padding and no line breaks.
std::string base64_encode(std::string_view bytes);

// Strict decoding: the text must be exactly what base64_encode produces for some bytes
// (length a multiple of 4, only alphabet characters, '=' only as final padding, unused
// trailing bits zero). Anything else, whitespace included, gives nullopt.
std::optional<std::string> base64_decode(std::string_view text);

}  // namespace crypto
