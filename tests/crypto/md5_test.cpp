/*
 * Checks that crypto::md5_hex returns the published digests as lower-case hex and takes NUL bytes
 * as ordinary input.
 */
#include "crypto/md5.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(Md5, MatchesTheReferenceTestSuite) {
    // RFC 1321 appendix A.5.
    const std::pair<std::string, std::string> kSuite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // The 62- and 80-byte inputs need two 64-byte blocks once padded, so the step from one block
    // to the next is covered too.
    for (const auto& [bytes, hex] : kSuite) EXPECT_EQ(crypto::md5_hex(bytes), hex) << bytes;
}

TEST(Md5, HashesEveryByteIncludingEmbeddedNul) {
    // The digest must cover the whole view, not stop at the first NUL.
    EXPECT_NE(crypto::md5_hex(std::string("a\0b", 3)), crypto::md5_hex("a"));
    // The explicit length matters: without it the string would be empty and give the suite's first
    // digest.
    EXPECT_EQ(crypto::md5_hex(std::string("\0", 1)), "93b885adfe0da089cdf634904fd59f71");
}

}  // namespace
