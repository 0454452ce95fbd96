#include "crypto/md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace crypto {

std::string md5_hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digest_size = 0;
    // Fails only when the OpenSSL in use offers no MD5 (a FIPS-only configuration).
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &digest_size, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 is not available from OpenSSL");
    }
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * digest_size);
    for (unsigned int i = 0; i < digest_size; ++i) {
        hex += kHexDigits[digest[i] >> 4];
        hex += kHexDigits[digest[i] & 0x0f];
    }
    return hex;
}

}  // namespace crypto
