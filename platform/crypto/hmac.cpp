/*
 * Computes a keyed SHA-256 digest with OpenSSL's one-shot HMAC call and spells it out as
 * hexadecimal text.
 */
#include "crypto/hmac.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace crypto {

std::string hmac_sha256_hex(std::string_view key, std::string_view message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), digest, &size);
    std::string hex;
    hex.reserve(2 * size);
    for (unsigned int i = 0; i < size; ++i) {
        // The high half of the byte comes first, so 0x3f becomes "3f".
        hex += "0123456789abcdef"[digest[i] >> 4];
        hex += "0123456789abcdef"[digest[i] & 15];
    }
    return hex;
}

}  // namespace crypto
