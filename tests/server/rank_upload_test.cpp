// Ranking uploads over loopback, built and signed the way the game builds them.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "crypto/base64.h"
#include "services_fixture.h"

namespace server_test {
namespace {

// Sends ranking uploads to a service running on loopback and checks both the HTTP answer and what
// the rank store holds afterwards. An accepted upload runs from a member list through game_query
// and game_hkey to a GET, and ranks_of then decodes the ranks from the body. Tests of refused or
// specially escaped requests build the target themselves, because ranks_of expects status 200.
// GoogleTest constructs the fixture anew for each test, so each one begins with its own service,
// data folder and empty store.
class ServerRankUpload : public ::testing::Test {
protected:
    // Sends the members as the game does; the answer as the game reads it, with the status.
    httplib::Result upload(const QueryMembers& members) {
        // The text is built once, so the signature covers exactly the q that is sent.
        const std::string q = game_query(members);
        return services.client().Get(game_rank_target(q, game_hkey(q, services.keys().rank_signing_key)));
    }
    GameRanks ranks_of(const QueryMembers& members) {
        auto res = upload(members);
        EXPECT_TRUE(res);
        EXPECT_EQ(res->status, 200) << res->body;
        return read_rank_answer(res->body);
    }

    // Some of these tests send far more uploads from one address than a player does.
    RunningServices services{{}, without_client_limits()};
};

TEST_F(ServerRankUpload, SignedUploadIsStoredWithEveryMemberAndAnswersItsRanks) {
    // Only the player id, score and country are chosen here. The other values expected below come
    // from game_upload, so a change to its typical values has to be made here too.
    const QueryMembers members = game_upload("device-1", 4321, "KR");
    GameRanks ranks = ranks_of(members);
    EXPECT_EQ(ranks.result, 200);
    EXPECT_EQ(ranks.wrank, 1);
    EXPECT_EQ(ranks.lrank, 1);

    auto stored = services.ranks().best("device-1");
    // Stops the test when nothing was stored, since the lines below read through the result.
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->game, "lt_dashorbit");
    EXPECT_EQ(stored->score, 4321);
    EXPECT_EQ(stored->play_count, 12);
    EXPECT_EQ(stored->car, "QZ300 / MUSCLE CAR");
    EXPECT_EQ(stored->upgrade_rate, "20.0");
    EXPECT_EQ(stored->log, "0.0");
    EXPECT_EQ(stored->sectors, 3);
    EXPECT_EQ(stored->distance, 2150);
    EXPECT_EQ(stored->os, "A");
    EXPECT_EQ(stored->version, "0.1.0");
    EXPECT_EQ(stored->pickups, "F:2,N:5,T:1");
    EXPECT_EQ(stored->items, "T,F");
    EXPECT_EQ(stored->geo, "KR");
}

TEST_F(ServerRankUpload, PlusAndSlashOfTheBase64QueryArriveAsSentOrEscaped) {
    // "~~~" lands on Base64 digits 62 and 63 ('+' and '/') somewhere in the query text.
    QueryMembers members = game_upload("~~~>>>???", 10, "DE");
    const std::string q = game_query(members);
    ASSERT_NE(q.find('+'), std::string::npos);
    ASSERT_NE(q.find('/'), std::string::npos);
    const std::string hkey = game_hkey(q, services.keys().rank_signing_key);

    auto raw = services.client().Get(game_rank_target(q, hkey));
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->status, 200) << "a '+' sent unescaped is a plus, not a space";

    std::string escaped;
    // Escapes only the three characters of Base64 that can be misread in a query. The last branch
    // builds a std::string so that the whole conditional expression has that type.
    for (char c : q) escaped += c == '+' ? "%2B" : c == '/' ? "%2F" : c == '=' ? "%3D" : std::string(1, c);
    // The hkey is still the one made from the unescaped text, so a 200 here means the signature is
    // checked against q after its escapes are decoded.
    auto again = services.client().Get(game_rank_target(escaped, hkey));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
    // Both requests carry the same player id, so they leave one player and not two.
    EXPECT_EQ(services.ranks().player_count(), 1);
}

TEST_F(ServerRankUpload, WrongSignatureIsRefusedAndChangesNothing) {
    // Stores 500 first. The refused uploads carry 900, which would replace it if one of them got
    // through.
    ranks_of(game_upload("device-1", 500, "KR"));
    const std::string q = game_query(game_upload("device-1", 900, "KR"));
    const std::string right = game_hkey(q, services.keys().rank_signing_key);
    // Each entry differs from the right signature. For the altered digit, a final '0' becomes '1'
    // and anything else becomes '0', so index 31, the last of the 32 hex digits, is sure to
    // change.
    const std::string cases[] = {
        game_hkey(q, "another-key-123"),                       // signed with another key
        right.substr(0, 31) + (right[31] == '0' ? "1" : "0"),  // one digit off
        "",                                                    // empty
        right.substr(0, 16),                                   // cut short
    };
    for (const std::string& hkey : cases) {
        auto res = services.client().Get(game_rank_target(q, hkey));
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 403) << hkey;
        EXPECT_NE(read_rank_answer(res->body).result, 200) << "a client reading only the body changes nothing";
    }
    EXPECT_EQ(services.ranks().best("device-1")->score, 500);
}

TEST_F(ServerRankUpload, EveryBadInputIsRefusedWith400AndStoresNothing) {
    const QueryMembers good = game_upload("device-1", 700, "KR");
    // Signs even a broken q correctly. A wrong signature is answered with 403, so the 400 expected
    // below has to come from the content of the request.
    auto signed_target = [&](const std::string& q) {
        return game_rank_target(q, game_hkey(q, services.keys().rank_signing_key));
    };
    // Encodes raw member text, for shapes a list of name and value pairs cannot express, such as a
    // piece without '='.
    auto joined = [](const std::string& text) { return crypto::base64_encode(text); };
    // Most entries spoil one thing in an otherwise good upload, so the refusal points at that one
    // thing. The score 2147483648 is 2^31, one more than a signed 32-bit integer holds. A missing
    // hkey counts as a malformed request and expects 400, unlike the empty hkey in the signature
    // test, which expects 403.
    const struct {
        const char* what;
        std::string target;
    } cases[] = {
        {"q not Base64", signed_target("not*base64!")},
        {"q Base64 of bytes that are not UTF-8", signed_target(crypto::base64_encode("gid=lt_dashorbit&uid=\xff\xfe"))},
        {"q missing", "/tallyfuse/rank.php?hkey=" + game_hkey("", services.keys().rank_signing_key)},
        {"hkey missing", "/tallyfuse/rank.php?q=" + game_query(good)},
        {"member missing", signed_target(game_query(without_member(good, "geo")))},
        {"score missing", signed_target(game_query(without_member(good, "score")))},
        {"member twice", signed_target(joined("uid=x&" + *crypto::base64_decode(game_query(good))))},
        {"score not a number", signed_target(game_query(with_member(good, "score", "12a")))},
        {"score negative", signed_target(game_query(with_member(good, "score", "-5")))},
        {"score beyond 32 bits", signed_target(game_query(with_member(good, "score", "2147483648")))},
        {"score empty", signed_target(game_query(with_member(good, "score", "")))},
        {"play count with a space", signed_target(game_query(with_member(good, "playCnt", " 3")))},
        {"sector not a number", signed_target(game_query(with_member(good, "i1", "3.5")))},
        {"distance not a number", signed_target(game_query(with_member(good, "i2", "1e3")))},
        {"empty player id", signed_target(game_query(with_member(good, "uid", "")))},
        {"a piece without '='", signed_target(joined(*crypto::base64_decode(game_query(good)) + "&stray"))},
        {"a control character", signed_target(game_query(with_member(good, "player", "QZ\n300")))},
        {"a value too long", signed_target(game_query(with_member(good, "player", std::string(129, 'X'))))},
        {"another game", signed_target(game_query(with_member(good, "gid", "another_game")))},
        {"a bad % escape", "/tallyfuse/rank.php?q=%zz&hkey=00"},
        {"a request too long", signed_target(game_query(with_member(good, "log", std::string(1600, '0'))))},
        {"a request longer than the HTTP library reads", signed_target(std::string(9000, 'A'))},
    };
    for (const auto& c : cases) {
        auto res = services.client().Get(c.target);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, 400) << c.what;
    }
    // Checked once after the loop: a single stored upload from the whole table would make the
    // count 1.
    EXPECT_EQ(services.ranks().player_count(), 0);
}

TEST_F(ServerRankUpload, BestScoreIsKeptAndALowerLaterScoreDoesNotReplaceIt) {
    ranks_of(game_upload("device-1", 800, "KR"));
    // The lower score comes with another car and country, so a store that kept the score but
    // overwrote the other fields would be noticed.
    ranks_of(with_member(game_upload("device-1", 300, "US"), "player", "SP-7 / APEX"));
    auto kept = services.ranks().best("device-1");
    EXPECT_EQ(kept->score, 800);
    EXPECT_EQ(kept->car, "QZ300 / MUSCLE CAR") << "the fields stay those of the best run";
    EXPECT_EQ(kept->geo, "KR");

    // The same change of car and country with a higher score: now the whole record has to move,
    // not just the score.
    ranks_of(with_member(game_upload("device-1", 950, "US"), "player", "SP-7 / APEX"));
    kept = services.ranks().best("device-1");
    EXPECT_EQ(kept->score, 950);
    EXPECT_EQ(kept->car, "SP-7 / APEX");
    EXPECT_EQ(kept->geo, "US");
    EXPECT_EQ(services.ranks().player_count(), 1);
}

TEST_F(ServerRankUpload, WorldAndCountryRanksWithSeveralPlayers) {
    struct Player {
        const char* uid;
        int score;
        const char* geo;
    };
    const Player players[] = {
        {"kr-a", 9000, "KR"}, {"us-a", 8000, "US"}, {"kr-b", 7000, "KR"}, {"kr-c", 7000, "KR"},
        {"us-b", 6500, "US"}, {"none", 6000, ""},   {"kr-d", 100, "KR"},
    };
    for (const Player& p : players) ranks_of(game_upload(p.uid, p.score, p.geo));

    // A rank is one more than the number of higher scores. For us-b with 6500, four players are
    // ahead in the world, which gives 5, and one in the US, which gives 2. In KR three are ahead
    // of kr-d, so the tie at 7000 makes its rank 4.
    const struct {
        const char* uid;
        int wrank, lrank;
    } expected[] = {
        {"kr-a", 1, 1}, {"us-a", 2, 1}, {"kr-b", 3, 2}, {"kr-c", 3, 2},  // equal scores share a rank
        {"us-b", 5, 2}, {"none", 6, 0},                                  // no country: no country rank
        {"kr-d", 7, 4},
    };
    for (const auto& e : expected) {
        // The game's start-up upload sends score 0: it asks for the ranks of the stored best.
        const Player& p = *std::find_if(std::begin(players), std::end(players),
                                        [&](const Player& q) { return std::string(q.uid) == e.uid; });
        // A score of 0 is below each stored best, so asking leaves the scores untouched and the
        // order of the questions does not matter.
        GameRanks ranks = ranks_of(game_upload(e.uid, 0, p.geo));
        EXPECT_EQ(ranks.wrank, e.wrank) << e.uid;
        EXPECT_EQ(ranks.lrank, e.lrank) << e.uid;
    }

    // Moving up passes the others in the world and in the country, and leaves them a place down.
    GameRanks moved = ranks_of(game_upload("kr-d", 8500, "KR"));
    // 8500 is beaten only by kr-a with 9000, so the player is second in both lists.
    EXPECT_EQ(moved.wrank, 2);
    EXPECT_EQ(moved.lrank, 2);
    // us-a with 8000 now has 9000 and 8500 ahead of it.
    EXPECT_EQ(ranks_of(game_upload("us-a", 0, "US")).wrank, 3);
    EXPECT_EQ(ranks_of(game_upload("kr-b", 0, "KR")).lrank, 3);
    EXPECT_EQ(ranks_of(game_upload("us-b", 0, "US")).lrank, 2) << "another country's move changes no US rank";
}

TEST_F(ServerRankUpload, UploadsFromManyClientsAtOnceAreAllKept) {
    // Thread c sends the scores c * 25 + 1 to c * 25 + 25, so no two uploads share a score or a
    // player id. The last one, c7-24, has 7 * 25 + 24 + 1 = 200.
    constexpr int kClients = 8, kEach = 25;
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            // The answers are not looked at here; an upload that was lost or refused shows in the
            // player count below. Each call makes its own HTTP client, so the threads share none.
            for (int i = 0; i < kEach; ++i)
                upload(game_upload("c" + std::to_string(c) + "-" + std::to_string(i), c * kEach + i + 1, "KR"));
        });
    // The count is only final once the threads have ended, and destroying a thread that was not
    // joined would terminate the program.
    for (auto& c : clients) c.join();
    EXPECT_EQ(services.ranks().player_count(), kClients * kEach);
    // Scores 1 .. 200, one each: the score s ranks 201 - s.
    GameRanks lowest = ranks_of(game_upload("c0-0", 0, "KR"));
    EXPECT_EQ(lowest.wrank, kClients * kEach);
    EXPECT_EQ(lowest.lrank, kClients * kEach);
    EXPECT_EQ(ranks_of(game_upload("c7-24", 0, "KR")).wrank, 1);
}

TEST_F(ServerRankUpload, SqlLookingTextIsStoredAsPlainText) {
    const std::string uid = "x'); DROP TABLE players; --";
    const std::string car = "\" OR 1=1; DELETE FROM rank_tally; --";
    // An ordinary player stored first, whose rank at the end shows that the table and its rows are
    // still there.
    ranks_of(game_upload("bystander", 5000, "KR"));
    GameRanks ranks = ranks_of(with_member(game_upload(uid, 100, "KR' OR '1'='1"), "player", car));
    EXPECT_EQ(ranks.wrank, 2);
    EXPECT_EQ(ranks.lrank, 1) << "the odd country is a country of its own";

    // Looks the player up by the same odd id, so the text has to survive in the search as well as
    // in the insert.
    auto stored = services.ranks().best(uid);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->car, car);
    EXPECT_EQ(stored->geo, "KR' OR '1'='1");
    EXPECT_EQ(services.ranks().player_count(), 2);
    EXPECT_EQ(ranks_of(game_upload("bystander", 0, "KR")).wrank, 1);
}

}  // namespace
}  // namespace server_test
