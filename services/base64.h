#pragma once
// The ranking request's helpers: Base64 of UTF-8 text, MD5 as lower-case hex, and the keyed
// signature the ranking server checks.
#include <stdexcept>
#include <string>
#include <string_view>

// Thrown by Base64::decode for text that is not Base64.
class Base64_Format_Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Base64 {
public:
    static std::string encode(std::string_view str);
    // The bytes the Base64 text stands for (the game's texts are UTF-8).
    static std::string decode(std::string_view str);
    // The MD5 digest as 32 lower-case hexadecimal digits.
    static std::string md5(std::string_view str);
    // md5(md5(pKey)[21, 28) + str + md5(pKey)[3, 14)): the signature of str under the key pKey.
    static std::string hkey(std::string_view str, std::string_view pKey);
};
