/*
 * Passes Base64 and MD5 work to the crypto functions, turns a failed decode into an exception and
 * builds the keyed signature from them.
 */
#include "services/base64.h"

#include <optional>
#include <string>

#include "crypto/base64.h"
#include "crypto/md5.h"

std::string Base64::encode(std::string_view str) { return crypto::base64_encode(str); }

std::string Base64::decode(std::string_view str) {
    std::optional<std::string> bytes = crypto::base64_decode(str);
    // The message gives only the length, not the text itself.
    if (!bytes) throw Base64_Format_Error("the text is not Base64 (" + std::to_string(str.size()) + " characters)");
    return *bytes;
}

std::string Base64::md5(std::string_view str) { return crypto::md5_hex(str); }

std::string Base64::hkey(std::string_view str, std::string_view pKey) {
    const std::string m = md5(pKey);
    // Digits 21 to 27 go before the text, 3 to 13 after it.
    std::string signed_text = m.substr(21, 7);
    signed_text += str;
    signed_text += m.substr(3, 11);
    return md5(signed_text);
}
