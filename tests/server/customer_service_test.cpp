// The customer-service exchange over loopback, read the way the game reads it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "crypto/base64.h"
#include "engine/record.h"
#include "server/service_desk.h"
#include "server/sqlite_db.h"
#include "server/sqlite_service_desk.h"
#include "services_fixture.h"

namespace server_test {
namespace {

// The answer as the game reads it: the decoded text (which the game scans for numbers) and
// the JSON members.
struct GameServiceAnswer {
    int status = 0;
    std::string text;
    // 100 comes with a newly issued id and 200 with a paid compensation; a refused request repeats
    // its HTTP status here. Other values mean there is nothing to receive.
    int result = 0;
    std::string csid;
};

// Questions go over HTTP as a game would send them, while bookings go straight to the desk behind
// the same services. A test thus books on one side and sees the payment on the other.
class ServerCustomerService : public ::testing::Test {
protected:
    GameServiceAnswer ask(const std::string& csid) { return ask_with(services.keys().cs_game_id, csid); }
    GameServiceAnswer ask_with(const std::string& gid, const std::string& csid) {
        return read(services.client().Get(game_service_target(gid, csid)));
    }
    // Checks the form of each answer it reads, refusals included: Base64 around a JSON object with
    // all four members.
    static GameServiceAnswer read(const httplib::Result& res) {
        EXPECT_TRUE(res);
        GameServiceAnswer answer;
        answer.status = res->status;
        auto text = crypto::base64_decode(res->body);
        EXPECT_TRUE(text) << res->body;
        // If decoding fails, the failure is already recorded and an empty object takes the text's
        // place, so the lookup of "result" is what ends the test.
        answer.text = text.value_or("{}");
        auto json = engine::Json::parse(answer.text);
        answer.result = json.at("result").get<int>();
        answer.csid = json.at("csid").get<std::string>();
        // "noad" must be a number and not true or false, because the game finds its values by
        // scanning the text for numbers.
        EXPECT_TRUE(json.at("noad").is_number_integer());
        EXPECT_TRUE(json.at("jewel").is_number_integer());
        return answer;
    }
    // Most tests need an id from here first, since the desk refuses to book for an id it has not
    // issued.
    std::string issued_id() {
        GameServiceAnswer first = ask("");
        EXPECT_EQ(first.result, 100);
        return first.csid;
    }
    void book(const std::string& csid, int jewel, bool noad) {
        ASSERT_TRUE(services.desk().book({0, csid, jewel, noad, "test"}));
    }

    // GoogleTest builds a new fixture object for each test, so each one starts services of its
    // own.
    RunningServices services;
};

TEST_F(ServerCustomerService, AnEmptyIdGetsANewIdEachTime) {
    GameServiceAnswer first = ask("");
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.result, 100);
    EXPECT_TRUE(server::is_service_id(first.csid)) << first.csid;
    // The id must be stored and not just made up for the answer, or later bookings for it would
    // fail.
    EXPECT_TRUE(services.desk().knows(first.csid));
    EXPECT_NE(ask("").csid, first.csid);
}

TEST_F(ServerCustomerService, AnIssuedIdWithNothingBookedHasNothingToReceive) {
    const std::string id = issued_id();
    GameServiceAnswer answer = ask(id);
    EXPECT_EQ(answer.status, 200);
    // Only the two values with a meaning for the game are ruled out; which other number is sent is
    // left open.
    EXPECT_NE(answer.result, 100);
    EXPECT_NE(answer.result, 200);
}

TEST_F(ServerCustomerService, BookedJewelsArePaidExactlyOnce) {
    const std::string id = issued_id();
    book(id, 50, false);
    GameServiceAnswer paid = ask(id);
    EXPECT_EQ(paid.result, 200);
    EXPECT_EQ(game_number_scan(paid.text, "jewel"), 50);

    GameServiceAnswer again = ask(id);
    EXPECT_NE(again.result, 200) << "a paid compensation is not paid again";
    EXPECT_EQ(game_number_scan(again.text, "jewel"), 0);
}

TEST_F(ServerCustomerService, ManyRequestsAtOnceStillPayOnce) {
    const std::string id = issued_id();
    book(id, 40, false);
    std::atomic<int> paid{0};
    std::vector<std::thread> players;
    // Sixteen threads ask for one booking. Finding it unpaid and marking it paid must act as one
    // step; if two requests could both find it unpaid, the count would exceed 1.
    for (int i = 0; i < 16; ++i)
        players.emplace_back([&] {
            if (ask(id).result == 200) ++paid;
        });
    // All threads must be joined before the count is read, and before the locals they refer to go
    // away.
    for (auto& p : players) p.join();
    EXPECT_EQ(paid, 1);
}

TEST_F(ServerCustomerService, TheGamesNumberScanReadsWhatWasBooked) {
    const std::string id = issued_id();
    // Two bookings for one id: each question pays one of them, the oldest first, so the no-ads
    // booking comes before the 1234 jewels.
    book(id, 0, true);
    book(id, 1234, false);

    GameServiceAnswer no_ads = ask(id);
    EXPECT_EQ(no_ads.result, 200);
    EXPECT_EQ(game_number_scan(no_ads.text, "jewel"), 0) << no_ads.text;
    EXPECT_GT(game_number_scan(no_ads.text, "noad"), 0) << no_ads.text;

    GameServiceAnswer jewels = ask(id);
    EXPECT_EQ(jewels.result, 200);
    EXPECT_EQ(game_number_scan(jewels.text, "jewel"), 1234) << jewels.text;

    EXPECT_NE(ask(id).result, 200) << "both paid, in the order they were booked";
}

TEST_F(ServerCustomerService, CompensationsOfOneIdAreNotPaidToAnother) {
    const std::string mine = issued_id(), other = issued_id();
    book(mine, 30, false);
    // The other id asks first, while the booking is still open; the owner's question then shows
    // that it was left untouched.
    EXPECT_NE(ask(other).result, 200);
    EXPECT_EQ(ask(mine).result, 200);
}

TEST_F(ServerCustomerService, OnlyIssuedIdsCanBeBookedOrAsked) {
    // This id has the right form but was never issued, so form alone is not enough to book.
    EXPECT_FALSE(services.desk().book({0, "ABCD-EFGH-JKLM", 10, false, ""}));
    GameServiceAnswer unknown = ask("ABCD-EFGH-JKLM");
    // An unknown id is no HTTP error: the game gets a normal answer with nothing to receive.
    EXPECT_EQ(unknown.status, 200);
    EXPECT_NE(unknown.result, 100);
    EXPECT_NE(unknown.result, 200);
    // A text with a quote and SQL in it must be answered as one more id with nothing to pay.
    EXPECT_NE(ask("'; UPDATE compensations SET paid_at = NULL; --").result, 200);
}

TEST_F(ServerCustomerService, BadRequestsAreRefusedInTheAnswersForm) {
    const std::string gid = services.keys().cs_game_id;
    // A missing csid is refused with 400, unlike an empty one, which asks for a new id. Another
    // game's id gives 403 even though the rest of the request is well formed.
    const struct {
        const char* what;
        std::string target;
        int status;
    } cases[] = {
        {"another game", game_service_target("00000000000", ""), 403},
        {"q missing", "/playfuse/cs.php", 400},
        {"q not Base64", "/playfuse/cs.php?q=***", 400},
        {"q not JSON", "/playfuse/cs.php?q=" + crypto::base64_encode("gid=" + gid), 400},
        {"csid missing", "/playfuse/cs.php?q=" + crypto::base64_encode(R"({"gid":")" + gid + R"("})"), 400},
        {"csid not a text", "/playfuse/cs.php?q=" + crypto::base64_encode(R"({"gid":")" + gid + R"(", "csid":5})"),
         400},
    };
    for (const auto& c : cases) {
        GameServiceAnswer answer = read(services.client().Get(c.target));
        EXPECT_EQ(answer.status, c.status) << c.what;
        EXPECT_EQ(answer.result, c.status) << c.what;
    }
}

TEST(ServerServiceIds, IdsThatNeverAskAgainAndHoldNoCompensationExpire) {
    TempFolder folder;
    const auto file = folder.path() / "service-desk.sqlite3";
    std::string silent, booked, asking;
    {
        // The inner scope closes this desk before the next block changes the same file directly.
        server::SqliteServiceDesk desk(file);
        silent = *desk.issue_id();
        booked = *desk.issue_id();
        asking = *desk.issue_id();
        ASSERT_TRUE(desk.book({0, booked, 5, false, "lost reward"}));
    }
    {
        // All three were issued three years ago; one of them asked just now.
        server::sqlite::Database db(file);
        // Moves the issue dates back by 3 * 365 * 86400 = 94,608,000 seconds instead of waiting
        // for ids to age.
        db.run("UPDATE service_ids SET issued_at = issued_at - 3 * 365 * 86400");
        // strftime gives a text, so the cast is needed to store the seconds as an integer.
        db.run("UPDATE service_ids SET asked_at = CAST(strftime('%s', 'now') AS INTEGER) WHERE csid = '" + asking +
               "'");
    }
    // Opened only after the dates were changed, so the desk meets the aged rows as it would after
    // a restart.
    server::SqliteServiceDesk desk(file);
    EXPECT_FALSE(desk.knows(silent)) << "silent for longer than the expiry";
    EXPECT_TRUE(desk.knows(booked)) << "a booked compensation keeps its id";
    EXPECT_TRUE(desk.knows(asking));
    // The compensation itself must have survived along with its id and still be payable.
    EXPECT_TRUE(desk.pay_next(booked));
}

}  // namespace
}  // namespace server_test
