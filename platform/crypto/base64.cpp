#include "crypto/base64.h"

#include <openssl/evp.h>

#include <algorithm>

namespace crypto {
namespace {

// OpenSSL's block functions take int lengths; work in chunks so any size is safe. The chunk
// sizes are whole Base64 quanta (3 bytes ⇄ 4 characters).
constexpr std::size_t kBytesPerChunk = 3 * 16384;
constexpr std::size_t kCharsPerChunk = 4 * 16384;

const unsigned char* as_bytes(const char* p) { return reinterpret_cast<const unsigned char*>(p); }
unsigned char* as_bytes(char* p) { return reinterpret_cast<unsigned char*>(p); }

// Value of one alphabet character, or -1 for anything outside the standard alphabet.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::size_t padding_of(std::string_view text) {
    if (text.ends_with("==")) return 2;
    if (text.ends_with('=')) return 1;
    return 0;
}

// The shape check that OpenSSL's decoder does not do: it skips whitespace and accepts '='
// in odd places. Also rejects non-zero unused bits so that every text has one decoding.
bool is_canonical(std::string_view text) {
    if (text.size() % 4 != 0) return false;
    const std::size_t padding = padding_of(text);
    const std::string_view data = text.substr(0, text.size() - padding);
    if (!std::all_of(data.begin(), data.end(), [](char c) { return sextet(c) >= 0; })) return false;
    if (padding == 0) return true;
    const int unused_bits_mask = padding == 2 ? 0x0f : 0x03;
    return (sextet(data.back()) & unused_bits_mask) == 0;
}

}  // namespace

std::string base64_encode(std::string_view bytes) {
    const std::size_t encoded_size = (bytes.size() + 2) / 3 * 4;
    // One spare byte for the terminating NUL that EVP_EncodeBlock writes after each chunk.
    std::string out(encoded_size + 1, '\0');
    std::size_t written = 0;
    for (std::size_t pos = 0; pos < bytes.size(); pos += kBytesPerChunk) {
        const std::size_t n = std::min(kBytesPerChunk, bytes.size() - pos);
        written += static_cast<std::size_t>(
            EVP_EncodeBlock(as_bytes(out.data() + written), as_bytes(bytes.data() + pos), static_cast<int>(n)));
    }
    out.resize(written);
    return out;
}

std::optional<std::string> base64_decode(std::string_view text) {
    if (!is_canonical(text)) return std::nullopt;
    // EVP_DecodeBlock writes 3 bytes per quantum, padding included; the padding is cut below.
    std::string out(text.size() / 4 * 3, '\0');
    std::size_t written = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += kCharsPerChunk) {
        const std::size_t n = std::min(kCharsPerChunk, text.size() - pos);
        const int decoded =
            EVP_DecodeBlock(as_bytes(out.data() + written), as_bytes(text.data() + pos), static_cast<int>(n));
        if (decoded < 0) return std::nullopt;
        written += static_cast<std::size_t>(decoded);
    }
    out.resize(written - padding_of(text));
    return out;
}

}  // namespace crypto
