/*
 * Runs the program's two commands: serve builds the service and blocks until it stops, book
 * records one compensation and returns. serve keeps a fixed order: check the options and folders,
 * load the keys, take over the stop signals, open the stores, build and bind the server, write the
 * settings file, announce the address, then run. In both, an exception from a store becomes a line
 * on stderr and an exit status. The signal callback and serve share a pointer and a flag under one
 * mutex, so a stop counts whether it comes before or after the server exists.
 */
#include "server/service_commands.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <variant>

#include "server/config_answer.h"
#include "server/daily_service.h"
#include "server/game_settings.h"
#include "server/redis_rank_store.h"
#include "server/service_log.h"
#include "server/services_server.h"
#include "server/sqlite_rank_store.h"
#include "server/sqlite_service_desk.h"
#include "server/stop_on_signal.h"

namespace server {
namespace {

void say(const std::string& line) { std::fprintf(stderr, "dashorbit-services: %s\n", line.c_str()); }

// Says why and gives the exit status.
int fail(int status, const std::string& reason) {
    say(reason);
    return status;
}

// The databases hold player ids and the key files keys: everything this program creates is
// private to its owner, the data folder included.
void create_files_private() { ::umask(077); }

// Every open connection takes a descriptor: allow as many as the system lets this process have.
void raise_descriptor_limit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    // Raises only the soft limit, up to the hard one, which needs no privilege: 1024 with a hard
    // limit of 4096 becomes 4096. A failure is only logged, because the service can run with fewer
    // connections.
    limit.rlim_cur = limit.rlim_max;
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
        log::warn("cannot raise the open-file limit: {}", std::strerror(errno));
}

bool prepare_data_dir(const std::filesystem::path& dir) {
    std::error_code error;
    // create_directories returns false for a folder that already exists, so an existing one has to
    // be accepted first.
    if (std::filesystem::is_directory(dir, error) || std::filesystem::create_directories(dir, error)) return true;
    say("cannot create the data folder " + dir.string() + ": " + error.message());
    return false;
}

// An empty store_url picks the SQLite file in the data folder, anything else Redis. The parsed URL
// is dereferenced untested, so options must hold a form that parse_redis_url accepts.
std::unique_ptr<RankStore> open_rank_store(const ServeOptions& options) {
    if (options.store_url.empty()) return std::make_unique<SqliteRankStore>(options.data_dir / kRankingDatabase);
    // The command line has checked the form.
    return std::make_unique<RedisRankStore>(*parse_redis_url(options.store_url));
}

}  // namespace

int serve(const ServeOptions& options) {
    create_files_private();
    auto loaded = load_config_answer(options.config_answer);
    if (auto* problem = std::get_if<std::string>(&loaded)) return fail(kExitBadOption, *problem);
    std::error_code ignored;
    if (!options.banner_dir.empty() && !std::filesystem::is_directory(options.banner_dir, ignored))
        return fail(kExitBadOption, "--banner-dir " + options.banner_dir.string() + " is not a folder");
    if (!prepare_data_dir(options.data_dir)) return kExitBadOption;
    // The log file lies in the data folder, so this has to follow prepare_data_dir; it comes
    // before raise_descriptor_limit, which may log a warning.
    engine::log::set_file(options.data_dir / kLogFile);
    raise_descriptor_limit();

    auto keys = load_or_create_keys(options.data_dir);
    if (auto* problem = std::get_if<std::string>(&keys)) return fail(kExitFailure, *problem);

    // Signals are blocked from here on in every thread the stores and the server start; the
    // stop reaches the server once it exists (and makes its run return at once if it comes
    // before).
    std::mutex stop_mutex;
    // Null until the server is built and again before it is destroyed; read and written only under
    // stop_mutex. The mutex, this pointer and the flag are declared before stop_on_signal because
    // its callback refers to them and they must outlive it.
    ServicesServer* serving = nullptr;
    bool stop_requested = false;
    StopOnSignal stop_on_signal([&] {
        std::lock_guard lock(stop_mutex);
        stop_requested = true;
        if (serving) serving->stop();
    });
    try {
        std::unique_ptr<RankStore> ranks = open_rank_store(options);
        SqliteServiceDesk desk(options.data_dir / kServiceDeskDatabase);
        // loaded surely holds the JSON here, since a problem returned earlier. It is moved out, so
        // it must not be read after this.
        ServiceContent content{std::get<engine::Json>(std::move(loaded)), options.consent_region, options.banner_dir,
                               options.consent_region_clients};
        ServerSettings settings;
        settings.client_limits.enabled = options.client_limits;
        settings.connections.access_log = options.access_log;
        std::unique_ptr<DailyService> daily =
            open_daily_service(options.data_dir, options.store_url, std::get<ServiceKeys>(keys));
        // Declared after ranks, desk and daily, which it uses without owning: locals are destroyed
        // in reverse order, so the server goes first.
        ServicesServer http(std::get<ServiceKeys>(keys), std::move(content), *ranks, desk, settings, daily.get());
        // Declared after http, so its destructor runs before the server's on every way out of the
        // block, early returns and exceptions included. It waits for a callback that is inside
        // stop, then clears the pointer so that a later signal cannot reach a destroyed server.
        struct Reachable {
            std::mutex& mutex;
            ServicesServer*& serving;
            ~Reachable() {
                std::lock_guard lock(mutex);
                serving = nullptr;
            }
        } reachable{stop_mutex, serving};
        {
            // A signal that came earlier found a null pointer and only set the flag, so its stop
            // is passed on here. Holding the lock for both steps leaves no gap in which a signal
            // could be lost.
            std::lock_guard lock(stop_mutex);
            serving = &http;
            if (stop_requested) http.stop();
        }

        const int port = http.bind(options.bind_address, options.port);
        if (port <= 0)
            return fail(kExitFailure,
                        "cannot listen on " + options.bind_address + " port " + std::to_string(options.port));
        const std::string public_url = options.public_url.empty()
                                           ? "http://" + options.bind_address + ":" + std::to_string(port)
                                           : options.public_url;
        // Has to come before run, because requests read the published text without a lock.
        http.publish_at(public_url);
        if (std::string error = write_game_settings(options.data_dir, public_url, std::get<ServiceKeys>(keys));
            !error.empty())
            return fail(kExitFailure, "cannot write " + (options.data_dir / kGameSettingsFile).string() + ": " + error);
        // Scripts wait for this line: once it is out, the settings file is written and
        // requests are accepted (they queue until the accept loop runs).
        std::printf("dashorbit-services: listening on %s (port %d)\n", public_url.c_str(), port);
        // stdout is fully buffered when it goes to a pipe or a file; without the flush a waiting
        // script would not see the line while the service runs.
        std::fflush(stdout);
        log::info("serving at {}, data in {}, ranking in {}{}", public_url, options.data_dir.string(),
                  options.store_url.empty() ? kRankingDatabase : options.store_url,
                  options.client_limits ? "" : ", no limits per client address");
        if (!http.run()) return fail(kExitFailure, "the service stopped unexpectedly");
        log::info("stopped");
        return 0;
    } catch (const std::exception& e) {
        return fail(kExitFailure, e.what());
    }
}

int book(const BookOptions& options) {
    create_files_private();
    std::error_code ignored;
    // The folder is not created here: a compensation needs an id that was already issued, and a
    // new folder would hold none.
    if (!std::filesystem::is_directory(options.data_dir, ignored))
        return fail(kExitBadOption, "no data folder " + options.data_dir.string() + " (start the service once first)");
    try {
        SqliteServiceDesk desk(options.data_dir / kServiceDeskDatabase);
        // number is 0 because the desk assigns it; the one printed below is what book returns.
        Compensation compensation{0, options.csid, options.jewel, options.noad, options.note};
        std::optional<std::int64_t> number = desk.book(compensation);
        if (!number) return fail(kExitFailure, "no service id " + options.csid + " has been issued");
        std::printf("booked compensation %lld for %s: %s\n", static_cast<long long>(*number), options.csid.c_str(),
                    options.noad ? "ads removed" : (std::to_string(options.jewel) + " jewels").c_str());
        return 0;
    } catch (const std::exception& e) {
        return fail(kExitFailure, e.what());
    }
}

}  // namespace server
