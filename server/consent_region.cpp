/*
 * Says yes when the default does or when the client's address equals a listed one character for
 * character, so the list can add clients but never exclude one.
 */
#include "server/consent_region.h"

#include <algorithm>

#include "engine/record.h"

namespace server {

bool reported_in_consent_region(bool by_default, const std::vector<std::string>& clients_inside,
                                std::string_view client_address) {
    return by_default ||
           std::find(clients_inside.begin(), clients_inside.end(), client_address) != clients_inside.end();
}

std::string consent_status_body(bool in_region) {
    return engine::Json{{"is_request_in_eea_or_unknown", in_region}}.dump();
}

}  // namespace server
