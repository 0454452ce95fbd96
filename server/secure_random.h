#pragma once
// Unpredictable text for keys and service ids, from the system's cryptographic generator.
#include <string>
#include <string_view>

namespace server {

// count characters drawn uniformly from alphabet (at most 256 distinct characters).
// Throws std::runtime_error when the generator fails.
std::string random_text(std::string_view alphabet, std::size_t count);

constexpr std::string_view kLowerHex = "0123456789abcdef";
constexpr std::string_view kLettersAndDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

}  // namespace server
