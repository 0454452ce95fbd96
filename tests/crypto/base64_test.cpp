#include "crypto/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Vector {
    std::string bytes;
    std::string text;
};

// RFC 4648 section 10, plus bytes whose encoding uses '+' and '/'.
const Vector kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {"\xfb\xef\xbe", "++++"},
    {"\xff\xff\xff", "////"},
    {std::string("\0\0", 2), "AAA="},
};

TEST(Base64, EncodesKnownVectors) {
    for (const auto& v : kVectors) EXPECT_EQ(crypto::base64_encode(v.bytes), v.text) << v.text;
}

TEST(Base64, DecodesKnownVectors) {
    for (const auto& v : kVectors) {
        const auto decoded = crypto::base64_decode(v.text);
        ASSERT_TRUE(decoded.has_value()) << v.text;
        EXPECT_EQ(*decoded, v.bytes) << v.text;
    }
}

TEST(Base64, RoundTripsEveryByteValueAtEveryPaddingLength) {
    std::string all_bytes;
    for (int i = 0; i < 256; ++i) all_bytes += static_cast<char>(i);
    for (std::size_t trim = 0; trim < 3; ++trim) {
        const std::string bytes = all_bytes.substr(trim);
        const std::string text = crypto::base64_encode(bytes);
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        EXPECT_EQ(crypto::base64_decode(text), bytes);
    }
}

TEST(Base64, RoundTripsUtf8Text) {
    const std::string text = "{\"result\":200,\"name\":\"랭크 정보\"}";
    EXPECT_EQ(crypto::base64_decode(crypto::base64_encode(text)), text);
}

// Larger than one internal chunk, with no line breaks anywhere in the output.
TEST(Base64, RoundTripsLargeInputWithoutLineBreaks) {
    std::string bytes(200'001, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 256);
    const std::string text = crypto::base64_encode(bytes);
    EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(crypto::base64_decode(text), bytes);
}

TEST(Base64, RejectsMalformedText) {
    const std::string malformed[] = {
        "Zg",        // missing padding
        "Zg=",       // short padding
        "Z===",      // too much padding
        "Zm9",       // length not a multiple of four
        "=Zm9",      // padding at the start
        "Zg==Zg==",  // padding in the middle
        "Zm=v",      // padding inside a quantum
        "Zm9v!A==",  // character outside the alphabet
        "Zm-_",      // URL-safe alphabet
        "Zm9 v",     // inner space
        "Zm9v\n",    // trailing newline
        " Zm9v",     // leading space
        "Zh==",      // unused bits set ("Zg==" is the canonical form)
        "Zm9=",      // unused bits set ("Zm8=" is the canonical form)
        std::string("Zm\0v", 4),
    };
    for (const auto& text : malformed) EXPECT_EQ(crypto::base64_decode(text), std::nullopt) << text;
}

}  // namespace
