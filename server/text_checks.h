#pragma once
// Checks on text that arrives from outside, before anything keeps or answers it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace server {

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF) without control
// characters, so stored text is safe to show, log and write as JSON.
bool is_plain_text(std::string_view text);

// A whole number written with decimal digits only (no sign, no spaces) that fits 0 .. 2^31 − 1.
std::optional<std::int32_t> parse_count(std::string_view text);

// Equal texts, taking the same time whatever the first difference (for signatures and keys).
bool same_secret(std::string_view a, std::string_view b);

}  // namespace server
