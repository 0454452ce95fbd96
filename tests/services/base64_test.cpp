// The ranking request's helpers against the standard digests and an independent signature.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "services/base64.h"
#include "tests/server/services_fixture.h"

TEST(services_Base64, Md5IsTheStandardDigestInLowerCaseHex) {
    // RFC 1321, appendix A.5.
    const std::pair<const char*, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : suite) EXPECT_EQ(Base64::md5(text), digest) << text;
    // Text beyond ASCII shows that the digest is taken over raw bytes, including those above 127.
    EXPECT_EQ(Base64::md5("랭크"), "b87792c3ee7e9364a3e18058b87832c5");  // of the UTF-8 bytes
}

TEST(services_Base64, EncodesAndDecodesUtf8Text) {
    EXPECT_EQ(Base64::encode("gid=lt_dashorbit&uid=a"), "Z2lkPWx0X2Rhc2hvcmJpdCZ1aWQ9YQ==");
    // The lengths 1, 2 and 3 cover two, one and no padding characters.
    for (const std::string text : {"", "f", "fo", "foo", "player=QZ300 / MUSCLE CAR&geo=KR", "종합 점수(승리)"})
        EXPECT_EQ(Base64::decode(Base64::encode(text)), text);
}

TEST(services_Base64, DecodingTextThatIsNotBase64Throws) {
    // In turn: a length that is no multiple of four, padding in the middle, a space, characters
    // outside the alphabet and a trailing line break. Nothing is trimmed or skipped, so callers
    // must trim a text before decoding it.
    for (const char* text : {"abc", "ab=c", "a b=", "!!!!", "Zm9v\n"})
        EXPECT_THROW(Base64::decode(text), Base64_Format_Error) << text;
}

TEST(services_Base64, TheSignatureMatchesTheServersComputation) {
    // The fixed digest below was worked out for this key, so a change to the test keys needs a new
    // digest too.
    const std::string key = server_test::test_keys().rank_signing_key;
    // Covers an empty query, one with padding and one with '+' and '/', which must be signed as
    // they stand.
    for (const std::string q : {"", "Z2lkPWx0X2Rhc2hvcmJpdA==", "a+b/c="})
        EXPECT_EQ(Base64::hkey(q, key), server_test::game_hkey(q, key)) << q;
    // Worked out apart from both (Python's hashlib).
    EXPECT_EQ(Base64::hkey("Z2lkPWx0X2Rhc2hvcmJpdA==", key), "a2298791d05cee8ca6df38b8aa9f230f");
    EXPECT_NE(Base64::hkey("Z2lk", key), Base64::hkey("Z2lk", "another key 15c"));
}
