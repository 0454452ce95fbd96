#pragma once
// The advertising privacy policy page the consent screen links to.
#include <string_view>

namespace server {

std::string_view privacy_page_html();

}  // namespace server
