/*
 * Loads the service's keys from a JSON file in the data folder, generating and saving whichever
 * are absent. One table describes each key's member name, field, accepted form and generator, and
 * load_or_create_keys walks it, so a further key needs just a field and a row. The result is
 * either a complete, checked set of keys or a reason why there is none.
 */
#include "server/service_keys.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/record.h"
#include "server/private_file.h"
#include "server/secure_random.h"
#include "server/service_log.h"

namespace server {
namespace {

// Capitals are refused: eleven digits with one 'A' among them fail.
bool is_lower_hex_id(const std::string& text) {
    return text.size() == 11 &&
           std::all_of(text.begin(), text.end(), [](char c) { return kLowerHex.find(c) != std::string_view::npos; });
}

// Accepts codes 33 to 126, so no space. Bytes from 0x80 up fail whether char is signed (negative,
// below ' ') or unsigned (above 0x7F).
bool is_signing_key(const std::string& text) {
    return text.size() == 15 && std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

bool is_game_key(const std::string& text) {
    return !text.empty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// The field is a pointer to member, which lets one loop fill every string of ServiceKeys. The form
// text completes the error message "must be ...", so it has to agree with what valid accepts.
struct KeyMember {
    const char* name;
    std::string ServiceKeys::*field;
    bool (*valid)(const std::string&);
    const char* form;
    std::function<std::string()> generate;
};

const KeyMember kKeyMembers[] = {
    {"game_id", &ServiceKeys::game_id, is_lower_hex_id, "11 lower-case hex digits",
     [] { return random_text(kLowerHex, 11); }},
    {"config_key", &ServiceKeys::config_key, is_lower_hex_id, "11 lower-case hex digits",
     [] { return random_text(kLowerHex, 11); }},
    {"rank_game_key", &ServiceKeys::rank_game_key, is_game_key, "1 to 64 letters, digits, '_' or '-'",
     [] { return std::string("lt_dashorbit"); }},
    {"rank_signing_key", &ServiceKeys::rank_signing_key, is_signing_key, "15 visible ASCII characters",
     [] { return random_text(kLettersAndDigits, 15); }},
    {"cs_game_id", &ServiceKeys::cs_game_id, is_lower_hex_id, "11 lower-case hex digits",
     [] { return random_text(kLowerHex, 11); }},
};

}  // namespace

std::variant<ServiceKeys, std::string> load_or_create_keys(const std::filesystem::path& data_dir) {
    const std::filesystem::path file = data_dir / kServiceKeysFile;
    engine::Json stored = engine::Json::object();
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored)) {
        // Permissions are tightened before the content is read; if that fails, the keys are not
        // used.
        bool was_open = false;
        if (std::string error = make_private(file, was_open); !error.empty())
            return "cannot restrict " + file.string() + ": " + error;
        if (was_open) log::warn("{} was readable by others; it is now private to its owner", file.string());
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Parsing without exceptions yields a discarded value on bad text, which is_object
        // rejects. An empty file is therefore an error, not a first run.
        stored = engine::Json::parse(text.str(), nullptr, false);
        if (!in || !stored.is_object()) return file.string() + " is not a JSON object";
    }

    ServiceKeys keys;
    bool generated = false;
    // A file holding just game_id and config_key keeps both and gains the other three. One invalid
    // member ends the loop before anything is written, so the operator's file keeps its content.
    for (const KeyMember& member : kKeyMembers) {
        auto it = stored.find(member.name);
        if (it == stored.end()) {
            keys.*member.field = member.generate();
            stored[member.name] = keys.*member.field;
            generated = true;
        } else if (!it->is_string() || !member.valid(it->get<std::string>())) {
            return file.string() + ": member '" + member.name + "' must be " + member.form;
        } else {
            keys.*member.field = it->get<std::string>();
        }
    }
    // A complete file is not rewritten. When saving fails the new keys are abandoned, because the
    // next start would generate different ones and the game's copy would no longer match. Members
    // not in the table survive, as the whole object is dumped.
    if (generated) {
        if (std::string error = write_private_file(file, stored.dump(2) + "\n"); !error.empty())
            return "cannot write " + file.string() + ": " + error;
        log::info("new service keys written to {}", file.string());
    }
    return keys;
}

}  // namespace server
