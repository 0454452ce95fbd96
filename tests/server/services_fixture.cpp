/*
 * Runs the services inside the test process and builds requests in the game's form.
 * RunningServices opens its stores in a temporary folder, binds a port, publishes its address and
 * then serves on a thread until destroyed. A ranking request passes from a member list through
 * game_query, which gives the Base64 text, and game_hkey, which signs it, to game_rank_target;
 * read_rank_answer decodes what comes back.
 */
#include "services_fixture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "crypto/base64.h"
#include "crypto/md5.h"
#include "engine/log.h"
#include "engine/record.h"

namespace server_test {
namespace {

// The constructor of this static object quiets the log at program start, before the tests run.
struct QuietLog {
    QuietLog() { engine::log::set_quiet(true); }
} quiet_log;

}  // namespace

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dash-server-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The overload with an error code does not throw on a failed removal, which would end the
    // program from a destructor.
    std::filesystem::remove_all(path_, ignored);
}

server::ServiceKeys test_keys() {
    return {"0123456789a", "bcdef012345", "lt_dashorbit", "Qz7#Kp2!mW9$rT4", "fedcba98765"};
}

server::ServerSettings without_client_limits() {
    server::ServerSettings settings;
    settings.client_limits.enabled = false;
    return settings;
}

RunningServices::RunningServices(server::ServiceContent content, server::ServerSettings settings)
    : keys_(test_keys()),
      ranks_(std::make_unique<server::SqliteRankStore>(data_.path() / "ranking.sqlite3")),
      desk_(std::make_unique<server::SqliteServiceDesk>(data_.path() / "service-desk.sqlite3")) {
    if (content.config_answer.is_null()) content.config_answer = engine::Json::object();
    server_ = std::make_unique<server::ServicesServer>(keys_, std::move(content), *ranks_, *desk_, settings);
    // Port 0 lets the system pick one, so url() is right only after this, and publish_at has to
    // follow.
    port_ = server_->bind("127.0.0.1", 0);
    if (port_ <= 0) throw std::runtime_error("could not bind a loopback port");
    server_->publish_at(url());
    // Requests sent before the accept loop runs wait in the socket's queue.
    thread_ = std::thread([this] { server_->run(); });
}

RunningServices::~RunningServices() {
    // stop() comes first because join() waits for run() to return.
    server_->stop();
    thread_.join();
}

httplib::Client RunningServices::client() const {
    httplib::Client client("127.0.0.1", port_);
    // Targets go out exactly as the tests wrote them; with encoding on, a test could not choose
    // between '+' and "%2B".
    client.set_url_encode(false);
    client.set_read_timeout(10, 0);
    return client;
}

QueryMembers game_upload(const std::string& uid, int score, const std::string& geo) {
    return {{"gid", "lt_dashorbit"},
            {"uid", uid},
            {"score", std::to_string(score)},
            {"playCnt", "12"},
            {"player", "QZ300 / MUSCLE CAR"},
            {"s1", "20.0"},
            {"log", "0.0"},
            {"i1", "3"},
            {"i2", "2150"},
            {"os", "A"},
            {"ver", "0.1.0"},
            {"s2", "F:2,N:5,T:1"},
            {"playerItems", "T,F"},
            {"geo", geo}};
}

QueryMembers with_member(QueryMembers members, const std::string& name, const std::string& value) {
    // Changes existing members only: a name that is not in the list leaves the upload as it was.
    for (auto& [key, v] : members)
        if (key == name) v = value;
    return members;
}

QueryMembers without_member(QueryMembers members, const std::string& name) {
    std::erase_if(members, [&](const auto& member) { return member.first == name; });
    return members;
}

std::string game_query(const QueryMembers& members) {
    std::string text;
    for (const auto& [key, value] : members) {
        if (!text.empty()) text += '&';
        // Values are not escaped, so an '&' inside one would read as the start of another member.
        text += key + "=" + value;
    }
    return crypto::base64_encode(text);
}

std::string game_hkey(const std::string& q, const std::string& key) {
    const std::string m = crypto::md5_hex(key);
    // m has 32 hex digits; digits 21 to 27 go before q and digits 3 to 13 after it, counted from
    // 0, and the whole is hashed again.
    return crypto::md5_hex(m.substr(21, 7) + q + m.substr(3, 11));
}

std::string game_rank_target(const std::string& q, const std::string& hkey) {
    return "/tallyfuse/rank.php?q=" + q + "&hkey=" + hkey;
}

GameRanks read_rank_answer(const std::string& body) {
    std::string trimmed = body;
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back()))) trimmed.pop_back();
    // Trailing white space, such as a final newline, is gone by now and does not count as bad
    // Base64.
    auto text = crypto::base64_decode(trimmed);
    if (!text) throw std::runtime_error("the answer is not Base64: " + body);
    auto json = engine::Json::parse(*text);
    return {json.at("result").get<int>(), json.at("wrank").get<int>(), json.at("lrank").get<int>()};
}

std::string game_service_target(const std::string& gid, const std::string& csid) {
    // For the ids a and b the encoded text is {"gid":"a", "csid":"b"}. Quotes inside an id are not
    // escaped.
    return "/playfuse/cs.php?q=" + crypto::base64_encode(R"({"gid":")" + gid + R"(", "csid":")" + csid + R"("})");
}

// Joins all digits between the name and the first ']' after the text's first character:
// [{"n":200}] gives 200 for n, but [{"n":1,"k":2}] gives 12, so the wanted number has to be the
// last one before the bracket. A missing name, a bracket missing or ahead of the name, or no
// digits gives 0.
int game_number_scan(const std::string& text, const std::string& name) {
    std::size_t at = text.find(name);
    if (at == std::string::npos) return 0;
    std::size_t bracket = text.find(']', 1);
    if (bracket == std::string::npos || bracket < at) return 0;
    std::string digits;
    for (char c : text.substr(at, bracket - at))
        if (c >= '0' && c <= '9') digits += c;
    return digits.empty() ? 0 : std::stoi(digits);
}

}  // namespace server_test
