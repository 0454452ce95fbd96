/*
 * Hashes the query between two slices of the signing key's own hex digest, so the key itself is
 * not hashed in directly.
 */
#include "server/rank_signature.h"

#include "crypto/md5.h"

namespace server {

std::string rank_signature(std::string_view query, std::string_view signing_key) {
    const std::string key_digest = crypto::md5_hex(signing_key);
    std::string signed_text = key_digest.substr(21, 7);
    signed_text += query;
    signed_text += key_digest.substr(3, 11);
    return crypto::md5_hex(signed_text);
}

}  // namespace server
