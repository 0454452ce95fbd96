#pragma once
// The ids and keys the service shares with the game. None is built into the program: on first
// run they are generated into "service-keys.json" in the data folder (mode 0600) and read
// from there afterwards; an operator may put other values there (for example those of an
// existing game), which are checked for the form the game expects.
#include <filesystem>
#include <string>
#include <variant>

namespace server {

struct ServiceKeys {
    std::string game_id;           // 11 lower-case hex digits: the game at the configuration server
    std::string config_key;        // 11 lower-case hex digits: sent with the game id ("cfg")
    std::string rank_game_key;     // "gid" of ranking uploads; default "lt_dashorbit"
    std::string rank_signing_key;  // 15 characters: signs ranking queries
    std::string cs_game_id;        // 11 lower-case hex digits: the game at the customer service ("gid")
};

constexpr const char* kServiceKeysFile = "service-keys.json";

// The keys of the data folder, generating the members its file lacks (all of them on first
// run) and saving them; or a one-line reason why the file cannot be used. Never names a key.
std::variant<ServiceKeys, std::string> load_or_create_keys(const std::filesystem::path& data_dir);

}  // namespace server
