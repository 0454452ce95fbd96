/*
 * Turns the process arguments into a filled command struct, or into a one-line reason at the first
 * argument that does not fit. parse_command_line looks only at the first argument to choose
 * between the "book" parser and the serving parser. Both walk the rest through one Arguments
 * cursor, check each value as it is read, and fill in the default data folder last. Nothing is
 * opened, created or contacted while the options are read, so paths and addresses are checked for
 * form alone.
 */
#include "server/command_line.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "engine/data_folder.h"
#include "server/redis_rank_store.h"
#include "server/service_desk.h"
#include "server/text_checks.h"

namespace server {
namespace {

constexpr int kMaxPort = 65535;

// Walks the arguments from argv[first]; value() takes the one after the current option.
class Arguments {
public:
    // Starts one place before the first argument, so next() has to be called, and return true,
    // before current() is read. With first = 1 the cursor begins at 0 and the first next() lands
    // on argv[1].
    Arguments(int argc, const char* const* argv, int first) : argc_(argc), argv_(argv), i_(first - 1) {}
    bool next() { return ++i_ < argc_; }
    std::string_view current() const { return argv_[i_]; }
    // Moves the cursor onto the value, so the loop's next next() goes on to the following option.
    // When the option is the last argument, nothing is returned and the cursor stays where it is.
    // A value that looks like an option is still taken as the value.
    std::optional<std::string> value() {
        if (i_ + 1 >= argc_) return std::nullopt;
        return std::string(argv_[++i_]);
    }
    std::string needs(std::string_view what) const { return std::string(current()) + " needs " + std::string(what); }

private:
    int argc_;
    const char* const* argv_;
    int i_;
};

// The whole text has to be one decimal number that fits an int: "80x", " 80", "+80" and the empty
// text give nothing, and so does an overflow. A minus sign is accepted, so callers check the range
// themselves.
std::optional<int> parse_int(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Options may come in any order, so the rules that tie them together are checked only after the
// loop. A repeated option replaces the earlier value.
std::variant<Command, std::string> parse_book(Arguments& args) {
    BookOptions options;
    bool jewel_given = false;
    while (args.next()) {
        std::string_view arg = args.current();
        if (arg == "--data-dir") {
            auto v = args.value();
            if (!v || v->empty()) return args.needs("a folder");
            options.data_dir = *v;
        } else if (arg == "--id") {
            auto v = args.value();
            if (!v || !is_service_id(*v)) return args.needs("a service id such as ABCD-EFGH-JKLM");
            options.csid = *v;
        } else if (arg == "--jewel") {
            auto v = args.value();
            // A missing value and an unreadable one both end as an empty n, so one test refuses
            // them together with zero.
            auto n = v ? parse_count(*v) : std::nullopt;
            if (!n || *n == 0) return args.needs("a positive number of jewels");
            options.jewel = *n;
            jewel_given = true;
        } else if (arg == "--noad") {
            options.noad = true;
        } else if (arg == "--note") {
            auto v = args.value();
            if (!v || !is_plain_text(*v)) return args.needs("a line of text");
            options.note = *v;
        } else {
            return "unknown option '" + std::string(arg) + "' for book (see --help)";
        }
    }
    if (options.csid.empty()) return std::string("book needs --id SERVICE_ID");
    // Equal flags mean that both or neither were given. "--jewel 5 --noad" compares true with true
    // and is refused, no reward at all compares false with false, and exactly one of them passes.
    if (jewel_given == options.noad)
        return std::string("book needs either --jewel N or --noad (the game pays only the jewels of one holding both)");
    // An empty path can only mean that --data-dir was not given, because the option itself refuses
    // an empty value.
    if (options.data_dir.empty()) options.data_dir = default_data_dir();
    return options;
}

std::variant<Command, std::string> parse_serve(Arguments& args) {
    ServeOptions options;
    while (args.next()) {
        std::string_view arg = args.current();
        // Help ends the parsing at once, so whatever follows it is not looked at. A wrong option
        // before it is still reported instead.
        if (arg == "--help" || arg == "-h") return HelpRequest{};
        if (arg == "--port") {
            auto v = args.value();
            auto port = v ? parse_int(*v) : std::nullopt;
            // Zero is let through because it asks for a free port. The lower bound is needed since
            // parse_int reads "-1" as a valid number.
            if (!port || *port < 0 || *port > kMaxPort) return args.needs("a port number from 0 to 65535");
            options.port = *port;
        } else if (arg == "--bind") {
            auto v = args.value();
            if (!v || v->empty()) return args.needs("an address");
            options.bind_address = *v;
        } else if (arg == "--public-url") {
            auto v = args.value();
            if (!v || !(v->starts_with("http://") || v->starts_with("https://")))
                return args.needs("an http:// or https:// address");
            while (v->ends_with('/')) v->pop_back();
            options.public_url = *v;
        } else if (arg == "--data-dir" || arg == "--config-answer" || arg == "--banner-dir") {
            // The three path options share one check and one assignment. The conditional below
            // yields the chosen field itself, not a copy, so the value lands in data_dir,
            // banner_dir or config_answer. A new path option needs a branch there as well as in
            // the condition above.
            auto v = args.value();
            if (!v || v->empty()) return args.needs(arg == "--config-answer" ? "a file" : "a folder");
            (arg == "--data-dir"     ? options.data_dir
             : arg == "--banner-dir" ? options.banner_dir
                                     : options.config_answer) = *v;
        } else if (arg == "--store") {
            auto v = args.value();
            if (!v || (*v != "sqlite" && !parse_redis_url(*v))) return args.needs("sqlite or redis://HOST:PORT");
            // SQLite is stored as the empty string, which is what the code opening the store tests
            // for. Any other text kept here has been accepted by parse_redis_url, and
            // open_daily_service relies on that when it parses the address again without checking
            // the result.
            options.store_url = *v == "sqlite" ? "" : *v;
        } else if (arg == "--no-client-limits") {
            options.client_limits = false;
        } else if (arg == "--access-log") {
            options.access_log = true;
        } else if (arg == "--consent-region") {
            auto v = args.value();
            // Only the exact lower-case words count, so "Yes" or "true" is refused rather than
            // read as no.
            if (!v || (*v != "yes" && *v != "no")) return args.needs("yes or no");
            options.consent_region = *v == "yes";
        } else if (arg == "--consent-region-client") {
            auto v = args.value();
            if (!v || v->empty()) return args.needs("a client address");
            // Each use adds to the list, unlike the other options, where the last one wins.
            options.consent_region_clients.push_back(*v);
        } else {
            return "unknown option '" + std::string(arg) + "' (see --help)";
        }
    }
    if (options.data_dir.empty()) options.data_dir = default_data_dir();
    return options;
}

}  // namespace

// The defaults named in this text are written by hand, not taken from ServeOptions, so a changed
// default or a new option has to be entered here too. The pointer is to a string literal and must
// not be freed.
const char* usage() {
    return "usage: dashorbit-services [options]\n"
           "       dashorbit-services book --id SERVICE_ID (--jewel N | --noad) [--note TEXT] [--data-dir DIR]\n"
           "Stands in for the game's online services: configuration, ranking, customer service,\n"
           "consent status, privacy page and banner pictures.\n"
           "  --port N                port to listen on; 0 (default) picks a free one and prints it\n"
           "  --bind ADDR             address to listen on (default 127.0.0.1)\n"
           "  --public-url URL        address the game reaches the service at (default http://ADDR:PORT)\n"
           "  --data-dir DIR          databases, generated keys and game-settings.json\n"
           "                          (default: $XDG_DATA_HOME/dashorbit-services or "
           "~/.local/share/dashorbit-services)\n"
           "  --config-answer FILE    the configuration answer (JSON) to hand out\n"
           "  --consent-region yes|no whether devices are reported inside the consent region (default yes)\n"
           "  --consent-region-client ADDR  a client address reported inside the region anyway (repeatable)\n"
           "  --banner-dir DIR        folder of the banner pictures the configuration names\n"
           "  --store sqlite|redis://HOST:PORT\n"
           "                          where the ranking is kept: the SQLite file in the data folder (default)\n"
           "                          or a Redis server shared by several service processes\n"
           "  --no-client-limits      no limits per client address on connections, requests and new\n"
           "                          service ids (for load tests; keep them on when serving players)\n"
           "  --access-log            one log line per request (method, path, status, address); off by\n"
           "                          default, when refusals are logged as one summary per address\n"
           "  --help                  this text\n"
           "book: pays the player with that service id, once, at the next customer-service request.\n";
}

// Both parsers call this only when no --data-dir was given.
std::filesystem::path default_data_dir() {
    // Beside the game's own data folder.
    return engine::DataFolder::default_root().parent_path() / "dashorbit-services";
}

std::variant<Command, std::string> parse_command_line(int argc, const char* const* argv) {
    // The word counts only as the first argument; anywhere later the serving parser meets it as an
    // unknown option. The argc test comes first because argv[1] may be absent, and with no
    // arguments at all the serving defaults are returned.
    if (argc > 1 && std::string_view(argv[1]) == "book") {
        Arguments args(argc, argv, 2);
        return parse_book(args);
    }
    Arguments args(argc, argv, 1);
    return parse_serve(args);
}

}  // namespace server
