#pragma once
// A real service on a loopback port for one test, with its data in a fresh folder, and the
// game's side of the protocol written out independently of the service's code.
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "server/services_server.h"
#include "server/sqlite_rank_store.h"
#include "server/sqlite_service_desk.h"

namespace server_test {

// A folder of its own (mkdtemp), removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Fixed keys of the form the game expects.
server::ServiceKeys test_keys();

// The service's settings with the limits per client address switched off.
server::ServerSettings without_client_limits();

class RunningServices {
public:
    explicit RunningServices(server::ServiceContent content = {}, server::ServerSettings settings = {});
    ~RunningServices();
    RunningServices(const RunningServices&) = delete;
    RunningServices& operator=(const RunningServices&) = delete;

    // A client that sends paths exactly as given, as the game does (no escaping of '+').
    httplib::Client client() const;
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }
    const server::ServiceKeys& keys() const { return keys_; }
    server::SqliteRankStore& ranks() { return *ranks_; }
    server::SqliteServiceDesk& desk() { return *desk_; }

private:
    TempFolder data_;
    server::ServiceKeys keys_;
    std::unique_ptr<server::SqliteRankStore> ranks_;
    std::unique_ptr<server::SqliteServiceDesk> desk_;
    std::unique_ptr<server::ServicesServer> server_;
    int port_ = 0;
    std::thread thread_;
};

// --- The game's side ---

using QueryMembers = std::vector<std::pair<std::string, std::string>>;

// The members of a ranking upload in the game's order, with typical values.
QueryMembers game_upload(const std::string& uid, int score, const std::string& geo);
// The members with one value replaced, or with one member left out.
QueryMembers with_member(QueryMembers members, const std::string& name, const std::string& value);
QueryMembers without_member(QueryMembers members, const std::string& name);

// name=value joined with '&' in order, unescaped, then Base64.
std::string game_query(const QueryMembers& members);
// MD5 of md5(key)[21..28) + q + md5(key)[3..14).
std::string game_hkey(const std::string& q, const std::string& key);
// The request target the game builds: prefix path + q + "&hkey=" + h, appended as they are.
std::string game_rank_target(const std::string& q, const std::string& hkey);

// What the game reads from a ranking answer body: trimmed, Base64-decoded, JSON.
struct GameRanks {
    int result = 0, wrank = 0, lrank = 0;
};
GameRanks read_rank_answer(const std::string& body);

// The customer-service request target for the body {"gid":"..", "csid":".."}.
std::string game_service_target(const std::string& gid, const std::string& csid);
// The game's number scan of an answer text: digits from the member name to the first ']'.
int game_number_scan(const std::string& text, const std::string& name);

}  // namespace server_test
