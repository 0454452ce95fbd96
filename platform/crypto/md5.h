#pragma once

#include <string>
#include <string_view>

namespace crypto {

// MD5 digest of the bytes as 32 lower-case hexadecimal digits. MD5 is used only where an
// outside protocol demands it (request signatures); it protects nothing on its own.
std::string md5_hex(std::string_view bytes);

}  // namespace crypto
