// Clients that try to shut the service out or fool its log: slow headers, floods of
// connections, requests and new ids from one address, pipelined requests, control characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

#include "crypto/base64.h"
#include "engine/log.h"
#include "engine/record.h"
#include "raw_connection.h"
#include "services_fixture.h"

namespace server_test {
namespace {

using namespace std::chrono_literals;

// Runs a service and misuses it, then checks both how the misuse ends and that ordinary use still
// works. Settings are filled in first and handed to RunningServices, which serves until it goes
// out of scope. RawConnection sends exact bytes and leaves the test to decide when to read, while
// httplib::Client plays the well-behaved client. Tests of timeouts measure elapsed time against a
// bound, and two tests of limits also run with limits off, to show that the limit causes the
// refusal.
constexpr const char* kConsentRequest = "GET /getconfig/pubvendors HTTP/1.1\r\nHost: t\r\n\r\n";

TEST(ServerHostileClients, AHeaderTrickledAByteAtATimeIsCutOffAtTheDeadline) {
    server::ServerSettings settings = without_client_limits();
    settings.connections.workers = 4;
    // This must cover the whole request, not one read: a byte every 100 ms would keep renewing a
    // timeout that starts afresh with each read.
    settings.connections.request_deadline = 1000ms;
    RunningServices services({}, settings);

    // Twice as many slow clients as workers, each sending a header line a byte every 100 ms,
    // for longer than any read timeout would allow.
    constexpr int kSlow = 8;
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < kSlow; ++i) {
        slow.push_back(std::make_unique<RawConnection>(services.port()));
        slow.back()->send("GET /getconfig/pubvendors HTTP/1.1\r\nX-Slow: ");
    }
    std::atomic<int> cut_off = 0;
    std::vector<std::thread> tricklers;
    for (auto& connection : slow)
        tricklers.emplace_back([&, c = connection.get()] {
            // 80 bytes up to 100 ms apart last about 8 s, far beyond the 1000 ms deadline; a
            // connection that survives them all leaves cut_off below kSlow.
            for (int i = 0; i < 80; ++i) {
                if (!c->send("a") || c->closed_within(100ms)) {
                    ++cut_off;
                    return;
                }
            }
        });

    // A normal client still gets its answer, once the deadline has freed the workers.
    httplib::Client client = services.client();
    client.set_read_timeout(6, 0);
    const auto asked = std::chrono::steady_clock::now();
    auto answer = client.Get("/getconfig/pubvendors");
    const auto waited = std::chrono::steady_clock::now() - asked;
    // Joined before the first ASSERT, which returns from the test on failure: destroying a
    // joinable std::thread would end the program. The value of cut_off is also final only after
    // this.
    for (auto& t : tricklers) t.join();

    ASSERT_TRUE(answer) << "the slow clients shut the service out";
    EXPECT_EQ(answer->status, 200);
    EXPECT_LT(waited, 5s);
    EXPECT_EQ(cut_off, kSlow) << "every trickling connection is closed by the service";
}

TEST(ServerHostileClients, IdleConnectionsHoldNoWorkerAndStayOpen) {
    server::ServerSettings settings = without_client_limits();
    settings.connections.workers = 2;
    settings.connections.keep_alive_timeout = 10000ms;
    RunningServices services({}, settings);

    // Many more clients than workers get an answer and then sit idle on their connections.
    constexpr int kIdle = 200;
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < kIdle; ++i) {
        idle.push_back(std::make_unique<RawConnection>(services.port()));
        idle.back()->send(kConsentRequest);
    }
    // All 200 answers are read first, so that the newcomer below meets idle connections and not a
    // queue of requests still being served.
    for (auto& connection : idle) ASSERT_EQ(answer_statuses(connection->receive_answers(1, 5s)), std::vector<int>{200});

    RawConnection newcomer(services.port());
    const auto asked = std::chrono::steady_clock::now();
    newcomer.send(kConsentRequest);
    EXPECT_EQ(answer_statuses(newcomer.receive_answers(1, 5s)), std::vector<int>{200});
    // If idle connections held the two workers, the newcomer would wait for a keep-alive of 10 s
    // to run out, well past this bound.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 1s) << "the newcomer waited behind idle connections";
    EXPECT_FALSE(idle.front()->closed_within(0ms)) << "an idle connection within its keep-alive was dropped";
    idle.front()->send(kConsentRequest);
    EXPECT_EQ(answer_statuses(idle.front()->receive_answers(1, 5s)), std::vector<int>{200});
}

TEST(ServerHostileClients, AClientThatStopsReadingABannerIsDropped) {
    TempFolder banners;
    // 8 << 20 is 8388608 bytes; the test needs more than the socket buffers take, so that the
    // service has to wait in its write.
    const std::string picture(8 << 20, 'p');
    std::ofstream(banners.path() / "big.png", std::ios::binary) << picture;
    server::ServerSettings settings;
    settings.connections.write_timeout = 500ms;
    RunningServices services({engine::Json::object(), true, banners.path()}, settings);

    RawConnection stalled(services.port());
    stalled.send("GET /banner/big.png HTTP/1.1\r\nHost: t\r\n\r\n");
    std::this_thread::sleep_for(2s);  // reads nothing while the socket buffers fill
    const std::string got = stalled.receive_for(5s);
    EXPECT_EQ(answer_statuses(got), std::vector<int>{200});
    // The text received holds the header as well as the body, so a complete answer would be longer
    // than the picture.
    EXPECT_LT(got.size(), picture.size()) << "the service kept sending to a client that stopped reading";

    // A client that reads gets the whole picture meanwhile.
    auto whole = services.client().Get("/banner/big.png");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->body.size(), picture.size());
}

TEST(ServerHostileClients, AnEndlessHeaderIsRefusedLongBeforeItEnds) {
    RunningServices services;
    RawConnection connection(services.port());
    connection.send("GET /getconfig/pubvendors HTTP/1.1\r\nHost: t\r\n");
    // Each line is 74 to 76 bytes, so one block is 75890 bytes and 30 of them come to 2276700.
    const std::string lines = [] {
        std::string text;
        for (int i = 0; i < 1000; ++i) text += "X-Filler-" + std::to_string(i) + ": " + std::string(60, 'a') + "\r\n";
        return text;
    }();
    bool refused = false;
    for (int i = 0; i < 30 && !refused; ++i) refused = !connection.send(lines) || connection.closed_within(0ms);
    if (!refused) connection.send("\r\n");  // ends the header after 2 MB
    const std::vector<int> statuses = answer_statuses(connection.receive_for(2s));
    // An error status and no answer at all both pass: when a service closes while the client is
    // still sending, a reset can discard the answer before it is read.
    EXPECT_NE(statuses, std::vector<int>{200}) << "a 2 MB header was read to its end";
    EXPECT_TRUE(connection.closed_within(2s));
}

TEST(ServerHostileClients, PipelinedRequestsAreAnsweredInOrder) {
    RunningServices services;
    RawConnection connection(services.port());
    // Sent in one piece, so the later requests can be waiting before the first is answered. The
    // leading std::string makes + join text, as two char pointers cannot be added.
    connection.send(std::string(kConsentRequest) + "GET /playfuse/ HTTP/1.1\r\nHost: t\r\n\r\n" +
                    "GET /nowhere HTTP/1.1\r\nHost: t\r\n\r\n" + kConsentRequest);
    const std::string answers = connection.receive_answers(4, 5s);
    // The differing statuses give the order away: exchanging the second and third answers, for
    // example, would give 200, 404, 400, 200.
    EXPECT_EQ(answer_statuses(answers), (std::vector<int>{200, 400, 404, 200})) << answers;

    // A request after one that asks to close is not answered; the connection ends cleanly.
    RawConnection closing(services.port());
    closing.send("GET /getconfig/pubvendors HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n" +
                 std::string(kConsentRequest));
    EXPECT_TRUE(closing.closed_within(5s));
    EXPECT_EQ(answer_statuses(closing.receive_for(0ms)).size(), 0u);
}

TEST(ServerHostileClients, OneAddressGetsOnlySoManyConnections) {
    for (bool limited : {true, false}) {
        SCOPED_TRACE(limited ? "limits on" : "limits off");
        server::ServerSettings settings;
        settings.client_limits.enabled = limited;
        settings.client_limits.connections_per_address = 3;
        RunningServices services({}, settings);

        std::vector<std::unique_ptr<RawConnection>> open;
        for (int i = 0; i < 3; ++i) {
            open.push_back(std::make_unique<RawConnection>(services.port()));
            open.back()->send(kConsentRequest);
            // Waiting for the answer makes sure that the service has taken this connection before
            // the next one opens.
            ASSERT_EQ(answer_statuses(open.back()->receive_answers(1, 5s)), std::vector<int>{200});
        }
        RawConnection one_more(services.port());
        one_more.send(kConsentRequest);
        EXPECT_EQ(answer_statuses(one_more.receive_answers(1, 5s)), std::vector<int>{limited ? 503 : 200});
        if (!limited) continue;
        EXPECT_TRUE(one_more.closed_within(2s));

        open.pop_back();  // one closes: the address may open another
        bool served = false;
        // The service may notice the close a little later, so up to 50 tries are made with 20 ms
        // between them. The connection of a refused try goes out of scope with its round, so
        // refused tries do not pile up.
        for (int attempt = 0; attempt < 50 && !served; ++attempt) {
            RawConnection again(services.port());
            again.send(kConsentRequest);
            served = answer_statuses(again.receive_answers(1, 5s)) == std::vector<int>{200};
            if (!served) std::this_thread::sleep_for(20ms);
        }
        EXPECT_TRUE(served);
    }
}

TEST(ServerHostileClients, AFloodOfRequestsFromOneAddressIsRefusedInTheEndpointsForm) {
    server::ServerSettings settings;
    settings.client_limits.requests_per_second = 5;
    settings.client_limits.request_burst = 10;
    RunningServices services({}, settings);
    httplib::Client client = services.client();

    int granted = 0, refused = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 40; ++i) {
        // The signature y is wrong, yet the request still spends from the allowance. Granted here
        // means let past the limit, so any status other than 429 counts.
        auto answer = client.Get("/tallyfuse/rank.php?q=x&hkey=y");
        ASSERT_TRUE(answer);
        if (answer->status == 429) {
            ++refused;
            EXPECT_EQ(read_rank_answer(answer->body).result, 429) << "the game reads the body";
        } else {
            ++granted;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(granted, 10) << "the burst is allowed";
    // Requests are earned back while the loop runs: after 0.5 s at 5 per second the bound is 10 +
    // 2 + 1 = 13, the last one covering the fraction that the cast drops.
    EXPECT_LE(granted, 10 + static_cast<int>(5 * seconds) + 1);
    EXPECT_GT(refused, 0);

    std::this_thread::sleep_for(1s);
    auto later = client.Get("/getconfig/pubvendors");
    ASSERT_TRUE(later);
    EXPECT_EQ(later->status, 200) << "the address may ask again after a pause";
}

TEST(ServerHostileClients, NewServiceIdsPerAddressAreLimited) {
    for (bool limited : {true, false}) {
        SCOPED_TRACE(limited ? "limits on" : "limits off");
        server::ServerSettings settings;
        settings.client_limits.enabled = limited;
        settings.client_limits.new_id_burst = 5;
        // At one a minute, no further id is earned during the quick loop below, so the number
        // issued is exactly the burst.
        settings.client_limits.new_ids_per_minute = 1;
        RunningServices services({}, settings);
        httplib::Client client = services.client();
        auto ask = [&](const std::string& csid) {
            auto answer = client.Get(game_service_target(services.keys().cs_game_id, csid));
            // EXPECT and not ASSERT, since ASSERT returns without a value and this lambda has to
            // return one.
            EXPECT_TRUE(answer);
            return engine::Json::parse(*crypto::base64_decode(answer->body));
        };

        std::vector<std::string> issued;
        int refused = 0;
        for (int i = 0; i < 20; ++i) {
            engine::Json answer = ask("");
            // An answer of another kind is counted nowhere, so the totals below, 5 + 15 or 20 + 0,
            // also prove that all 20 answers were one of these two.
            if (answer["result"] == 100)
                issued.push_back(answer["csid"]);
            else if (answer["result"] == 429 && answer["csid"] == "")
                ++refused;
        }
        EXPECT_EQ(issued.size(), limited ? 5u : 20u);
        EXPECT_EQ(refused, limited ? 15 : 0);
        EXPECT_EQ(ask(issued.front())["result"], 300) << "an issued id may still ask for its compensation";
    }
}

TEST(ServerHostileClients, TheLogNeverHoldsRawControlCharactersFromARequest) {
    std::vector<std::string> lines;
    {
        server::ServerSettings settings;
        settings.connections.access_log = true;
        RunningServices services({}, settings);
        engine::log::set_capture(&lines);
        httplib::Client client = services.client();
        // The encoded bytes are a line feed, a carriage return and an escape; decoded into the
        // log, they would start a forged line or drive a terminal.
        auto answer = client.Get("/nothing%0a2026-01-01%20forged%20line%0d%1b[2J");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 404);
        // Raw control characters inside the request line never reach an endpoint.
        RawConnection raw(services.port());
        raw.send("GET /nothing\n2026-01-01 forged\x1b[2J HTTP/1.1\r\nHost: t\r\n\r\n");
        EXPECT_EQ(answer_statuses(raw.receive_answers(1, 5s)), std::vector<int>{400});
    }  // stopped: its refusal summary is in
    // Ended while lines still exists, as the log was given a pointer to it.
    engine::log::set_capture(nullptr);

    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be
        // negative and wrongly count as below 0x20.
        for (char c : line) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f) << line;
    }
    const bool access_line = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("GET /nothing%0a2026-01-01%20forged%20line%0d%1b[2J 404 from 127.0.0.1") != std::string::npos;
    });
    EXPECT_TRUE(access_line) << "the access log shows the path as sent";
}

TEST(ServerHostileClients, RefusalsAreLoggedAsOneSummaryPerAddressNotPerRequest) {
    std::vector<std::string> lines;
    {
        server::ServerSettings settings;
        settings.client_limits.requests_per_second = 1;
        // The first two requests pass the limit and fail on their signature with 403; the other
        // 198 of the 200 are refused with 429, and one line sums up both.
        settings.client_limits.request_burst = 2;
        RunningServices services({}, settings);
        engine::log::set_capture(&lines);
        httplib::Client client = services.client();
        for (int i = 0; i < 200; ++i) ASSERT_TRUE(client.Get("/tallyfuse/rank.php?q=x&hkey=y"));
    }
    engine::log::set_capture(nullptr);

    std::vector<std::string> refusal_lines;
    for (const std::string& line : lines)
        if (line.find("refused") != std::string::npos) refusal_lines.push_back(line);
    ASSERT_EQ(refusal_lines.size(), 1u) << "one summary for the interval";
    EXPECT_NE(refusal_lines[0].find("refused 200 requests from 127.0.0.1"), std::string::npos) << refusal_lines[0];
    EXPECT_NE(refusal_lines[0].find("429 too many requests from one address ×198"), std::string::npos)
        << refusal_lines[0];
    EXPECT_NE(refusal_lines[0].find("403 wrong signature ×2"), std::string::npos) << refusal_lines[0];
}

}  // namespace
}  // namespace server_test
