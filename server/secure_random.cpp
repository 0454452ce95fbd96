#include "server/secure_random.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace server {

std::string random_text(std::string_view alphabet, std::size_t count) {
    // Bytes at or above the largest multiple of the alphabet size are drawn again, so every
    // character is equally likely.
    const unsigned limit = 256 - 256 % alphabet.size();
    std::string text;
    text.reserve(count);
    unsigned char bytes[64];
    while (text.size() < count) {
        if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("the random generator failed");
        for (unsigned char b : bytes) {
            if (b < limit && text.size() < count) text += alphabet[b % alphabet.size()];
        }
    }
    return text;
}

}  // namespace server
