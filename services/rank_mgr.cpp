/*
 * Sends scores to the ranking server and takes the ranks it answers into the game manager. Both
 * ways to start an upload check their own switch and the score limit, then run the same routine,
 * which builds the query text, encodes and signs it, waits for the reply and hands the body on to
 * be decoded. A failed request, an unreadable body or a result other than 200 is logged and leaves
 * the ranks untouched. The player's id is read or made at creation, so that has to come before the
 * first upload.
 */
#include "services/rank_mgr.h"

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "core/game_mgr.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "services/base64.h"
#include "services/online_settings.h"
#include "web/web_service.h"

namespace {

constexpr double REQUEST_TIMEOUT_SECONDS = 10.0;

std::string Trim(const std::string& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    std::size_t first = 0, last = text.size();
    while (first < last && blank(text[first])) ++first;
    while (last > first && blank(text[last - 1])) --last;
    // For blank text both ends meet at text.size(), and substr(size, 0) gives an empty string.
    return text.substr(first, last - first);
}

}  // namespace

void Rank_MGR::on_created() {
    if (Instance) return;
    Instance = this;
    runtime().keep_across_scenes(object());
    Read_UUID();
    engine::log::info("===>> [RANK] : COUNTRY {}", Game_MGR::COUNTRY);
}

void Rank_MGR::on_destroyed() {
    // A later, inert client must not clear the pointer to the registered one when it goes.
    if (Instance == this) Instance = nullptr;
}

void Rank_MGR::Read_UUID() {
    engine::StoredSettings& settings = runtime().settings();
    // UUID_NONE doubles as the mark for "nothing stored", so it must not be used as a real id.
    m_UUID = settings.get_string(UUID_SETTING, UUID_NONE);
    if (m_UUID != UUID_NONE) {
        engine::log::info("===>> [RANK] : m_UUID 읽음 {}", m_UUID);
        return;
    }
    m_UUID = runtime().application().device_unique_id;
    // A device without an id stores nothing, so that a later start can still take one.
    if (!m_UUID.empty()) settings.set_string(UUID_SETTING, m_UUID);
    engine::log::info("===>> [RANK] : m_UUID 생성 {}", m_UUID);
}

void Rank_MGR::Rank_Init() {
    const Game_MGR& game = *Game_MGR::Instance;
    if (game.Get_Rank_Init() == 1 && game.Score_Total() >= game.Get_Rank_Limit()) {
        engine::log::info("===>> [RANK] : 처음 랭크 정보 전송 함 ");
        start_routine("RankUpdate", RankUpdate(m_UUID, 0, game.Play_Count()));
        return;
    }
    engine::log::info("===>> [RANK] : 처음 랭크 정보 전송 안함 ");
}

bool Rank_MGR::Rank_Update(int Score, int Play_Count) {
    const Game_MGR& game = *Game_MGR::Instance;
    if (game.Get_Rank_Result() != 1 || Score < game.Get_Rank_Limit()) {
        engine::log::info("===>> [RANK] : 랭크 전송 안함 : {}", Score);
        return false;
    }
    // Read before the routine is started, because its answer replaces the game's ranks.
    m_Old_Rank_Country = game.Rank_Country();
    m_Old_Rank_World = game.Rank_World();
    start_routine("RankUpdate", RankUpdate(m_UUID, Score, Play_Count));
    engine::log::info("===>> [RANK] : 랭크 전송 함 : {}", Score);
    return true;
}

std::string Rank_MGR::Rank_Query_Text(const std::string& uid, int score, int playCnt) const {
    const Game_MGR& game = *Game_MGR::Instance;
    const int car = game.Select_Car();
    // A vector keeps the members in the order written here; another order would change the encoded
    // text and so the signature.
    const std::vector<std::pair<const char*, std::string>> members{
        {"gid", runtime().service<Online_Settings>().rank_game_key},
        {"uid", uid},
        {"score", std::to_string(score)},
        {"playCnt", std::to_string(playCnt)},
        {"player", game.Get_Name(car)},
        {"s1", game.Car_Upgrade_Rate(car)},
        {"log", "0.0"},
        {"i1", std::to_string(game.LOG_Sector_Count())},
        {"i2", std::to_string(game.LOG_Distance())},
        {"os", game.LOG_OS()},
        {"ver", game.LOG_Ver()},
        {"s2", "F:" + std::to_string(game.LOG_Item_Fuel_Count()) + ",N:" + std::to_string(game.LOG_Item_Nitri_Count()) +
                   ",T:" + std::to_string(game.LOG_Item_Turbo_Count())},
        {"playerItems", game.Get_LOG_Item_Select()},
        {"geo", Game_MGR::COUNTRY},
    };
    std::string text;
    for (const auto& [key, value] : members) {
        if (!text.empty()) text += '&';
        text += key;
        text += '=';
        text += value;
    }
    return text;
}

// The id is taken by value: a coroutine keeps a reference parameter as a reference, which could
// dangle during the wait for the answer.
engine::Routine Rank_MGR::RankUpdate(std::string uid, int score, int playCnt) {
    const std::string q = Base64::encode(Rank_Query_Text(uid, score, playCnt));
    // The signature covers the Base64 text, not the plain query, so encoding comes first.
    const std::string h = Base64::hkey(q, runtime().service<Online_Settings>().rank_signing_key);
    const std::string address = Game_MGR::Instance->Get_Rank_Address();
    engine::log::info("===>> [RANK] : 처음 랭크 정보 : {}", address);
    // The signature goes into the address, the key it was made with never does.
    const std::string url = address + q + "&hkey=" + h;
    engine::log::info("===>> [RANK] : 랭크 주소 :: {}", url);

    const std::shared_ptr<web::Request> request =
        runtime().service<web::WebService>().client().get_text(url, REQUEST_TIMEOUT_SECONDS);
    const web::Response response = co_await web::answer(request);
    if (!response.ok()) {
        // When there is no transport error the status is logged instead, for example "HTTP 404".
        engine::log::info("===>> [RANK] : ERROR : {}", response.transport_error.empty()
                                                           ? "HTTP " + std::to_string(response.status)
                                                           : response.transport_error);
        co_return;
    }
    Apply_Answer(response.body);
}

void Rank_MGR::Apply_Answer(const std::string& body) {
    RankRecv answer;
    try {
        engine::from_json_text(Base64::decode(Trim(body)), answer);
    } catch (const Base64_Format_Error& e) {
        engine::log::info("===>> [RANK] : FormatException: {}", e.what());
        return;
    } catch (const std::exception& e) {
        engine::log::info("===>> [RANK] : ArgumentException: {}", e.what());
        return;
    }
    if (answer.result != RESULT_OK) {
        engine::log::info("===>> [RANK] : result {}: the ranks stay", answer.result);
        return;
    }
    engine::log::info("===>> [RANK] : {}", answer.lrank);
    engine::log::info("===>> [RANK] : {}", answer.wrank);
    Game_MGR& game = *Game_MGR::Instance;
    // A positive delta: the rank number went down, so the player moved up.
    if (answer.lrank > 0) {
        // Delta and old rank need the present rank, so it is replaced last: 120 with an answer of
        // 100 gives delta 20, old 120, rank 100. An answer of 0 leaves the country values alone.
        game.Rank_Country_Delta(game.Rank_Country() - answer.lrank);
        game.Rank_Country_Old(game.Rank_Country());
        game.Rank_Country(answer.lrank);
    }
    if (answer.wrank > 0) {
        // The world rank is judged by itself, so one answer can update either rank without the
        // other.
        game.Rank_World_Delta(game.Rank_World() - answer.wrank);
        game.Rank_World_Old(game.Rank_World());
        game.Rank_World(answer.wrank);
    }
}
