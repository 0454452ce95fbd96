#pragma once
// The command line of dashorbit-services: serving (the default) or the operator's "book".
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace server {

struct ServeOptions {
    int port = 0;  // 0: any free port, printed at start
    std::string bind_address = "127.0.0.1";
    std::string public_url;               // empty: http://BIND:PORT
    std::filesystem::path data_dir;       // empty: the default folder
    std::filesystem::path config_answer;  // empty: the default answer
    bool consent_region = true;
    std::filesystem::path banner_dir;  // empty: no banners
    std::vector<std::string> consent_region_clients;
    std::string store_url;      // empty: the SQLite file in the data folder; else redis://HOST:PORT
    bool client_limits = true;  // limits per client address (off for load tests)
    bool access_log = false;    // one log line per request
};

struct BookOptions {
    std::filesystem::path data_dir;
    std::string csid;
    std::int32_t jewel = 0;
    bool noad = false;
    std::string note;
};

struct HelpRequest {};

using Command = std::variant<ServeOptions, BookOptions, HelpRequest>;

// The command, or a one-line reason why the command line is wrong.
std::variant<Command, std::string> parse_command_line(int argc, const char* const* argv);

const char* usage();

// $XDG_DATA_HOME/dashorbit-services, else ~/.local/share/dashorbit-services.
std::filesystem::path default_data_dir();

}  // namespace server
