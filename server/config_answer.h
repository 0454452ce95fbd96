#pragma once
// The configuration answer the service hands out: the operator's JSON file, or a default that
// switches ranking on with no minimum score and shows no banners.
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "engine/record.h"

namespace server {

// The answer of the file (no path: the default), checked for the member types the game reads
// (whole numbers, banner lists of objects with text members), or a one-line reason.
std::variant<engine::Json, std::string> load_config_answer(const std::filesystem::path& file);

// The answer as served from public_url: "rankServerUrl" is this service's ranking prefix, and
// a banner picture ("adimgurl") given as a plain file name is served by this service.
engine::Json publish_config_answer(engine::Json answer, std::string_view public_url);

}  // namespace server
