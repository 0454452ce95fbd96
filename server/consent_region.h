#pragma once
// The consent-status answer: whether a client is inside the region where advertising needs
// consent. The service's default (--consent-region) holds for every client, except the client
// addresses listed to be reported inside the region (--consent-region-client), so that one
// service can send some devices down the consent path and others past it.
#include <string>
#include <string_view>
#include <vector>

namespace server {

bool reported_in_consent_region(bool by_default, const std::vector<std::string>& clients_inside,
                                std::string_view client_address);
// The endpoint's body: {"is_request_in_eea_or_unknown":true|false}.
std::string consent_status_body(bool in_region);

}  // namespace server
