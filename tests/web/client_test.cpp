/*
 * Tests web::Client against a real HTTP server on the loopback interface. A test starts a request
 * with get_text, pumps the client until the request is done, then reads the response, where
 * transport_error tells a failed exchange from an answer with a bad status. The fixture owns the
 * server, its routes and two gates that hold handlers back, so slow and simultaneous requests
 * don't depend on lucky timing. Those gates must outlive the server, since its handlers refer to
 * them.
 */
#include "web/client.h"

#include "gate.h"
#include "loopback_server.h"
#include "pump.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Sets both the size of the gate and the number of requests sent to it; if fewer were sent, the
// gate would not fill and the route would answer 503.
constexpr int kTogether = 4;

// A loopback port that is bound but not listening: connecting to it is refused, and holding
// it keeps anyone else from taking it during the test.
class RefusingPort {
public:
    RefusingPort() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        // The zeroed address leaves the port at 0, which asks the system to pick a free one.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // After bind, getsockname overwrites the same address with the port actually chosen.
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            throw std::runtime_error("could not reserve a loopback port");
        }
        port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() { ::close(fd_); }
    int port() const { return port_; }

private:
    int fd_;
    int port_ = 0;
};

class WebClientTest : public ::testing::Test {
protected:
    // This body runs before any member is destroyed, so a handler still held in /slow is let go
    // before the server shuts down.
    ~WebClientTest() override { slow_gate.open(); }

    // Handlers keep references to the gates, not copies, and run on the server's side while the
    // test pumps the client.
    static void add_routes(httplib::Server& s, Gate& slow_gate, Gate& together) {
        s.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello, road", "text/plain; charset=utf-8");
        });
        s.Get("/error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server broke", "text/plain");
        });
        s.Get("/slow", [&slow_gate](const httplib::Request&, httplib::Response& res) {
            slow_gate.arrive_and_wait();
            res.set_content("late", "text/plain");
        });
        // Answers only once kTogether requests are being served at the same time.
        s.Get(R"(/together/(\d+))", [&together](const httplib::Request& req, httplib::Response& res) {
            const bool all_arrived = together.arrive_and_wait();
            res.status = all_arrived ? 200 : 503;
            res.set_content(req.matches[1].str(), "text/plain");
        });
        s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
        s.Get("/redirect-loop",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/redirect-loop"); });
        s.Get("/redirect-to-file",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
        // curl follows ftp:// by default, so this one shows that our own restriction is in force.
        s.Get("/redirect-to-ftp", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1:1/banner.png");
        });
        s.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1].str()), 'x'), "application/octet-stream");
        });
        // Same body with no announced length, so only counting what arrives can stop it.
        s.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t total = std::stoul(req.matches[1].str());
            res.set_chunked_content_provider(
                "application/octet-stream", [total](std::size_t offset, httplib::DataSink& sink) {
                    // Called repeatedly with the count of bytes sent so far. For 5000 it sends
                    // 4096, then 904, and then ends the body.
                    if (offset >= total) {
                        sink.done();
                        return true;
                    }
                    const std::string piece(std::min<std::size_t>(4096, total - offset), 'x');
                    // A failed write returns false, which ends the transfer when the client has
                    // hung up early.
                    return sink.write(piece.data(), piece.size());
                });
        });
    }

    // Returns a copy, as the request goes away with this function. The check is an EXPECT because
    // gtest's fatal ASSERT can't be used in a function that returns a value.
    web::Response fetch(const std::string& path, double timeout_seconds = 10) {
        auto request = client.get_text(server.url(path), timeout_seconds);
        EXPECT_TRUE(pump_until_done(client, request)) << path;
        return request->response();
    }

    // Declared before the server: handlers may still wait on them while it shuts down.
    Gate slow_gate;
    Gate together{kTogether};
    // Uses both gates, so they have to be declared above it.
    LoopbackServer server{[this](httplib::Server& s) { add_routes(s, slow_gate, together); }};
    web::Client client;
};

TEST_F(WebClientTest, FetchesTextWithStatusAndContentType) {
    const web::Response r = fetch("/text");
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.transport_error, "");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello, road");
    EXPECT_EQ(r.content_type, "text/plain; charset=utf-8");
    EXPECT_FALSE(r.image.has_value());
    EXPECT_EQ(client.in_flight(), 0u);
}

// A status of 500 makes ok() false but leaves transport_error empty, and the body is kept so that
// a caller can show or log it.
TEST_F(WebClientTest, ServerErrorKeepsStatusAndBodyWithoutTransportError) {
    const web::Response r = fetch("/error");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.transport_error, "");
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.body, "server broke");
}

TEST_F(WebClientTest, MissingPageIsAnAnswerNotATransportError) {
    const web::Response r = fetch("/no-such-page");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.transport_error, "");
    EXPECT_EQ(r.status, 404);
}

// No HTTP answer exists here, so the status stays 0 and the error text carries the reason.
TEST_F(WebClientTest, RefusedConnectionIsATransportError) {
    const RefusingPort refusing;
    const auto request = client.get_text("http://127.0.0.1:" + std::to_string(refusing.port()) + "/text");
    ASSERT_TRUE(pump_until_done(client, request));
    const web::Response& r = request->response();
    EXPECT_FALSE(r.ok());
    // rfind with position 0 tests for a prefix; whatever follows it is left open.
    EXPECT_EQ(r.transport_error.rfind("connection refused", 0), 0u) << r.transport_error;
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.body, "");
}

// The server accepts the request but its handler waits at the gate, so the limit has to cover
// waiting for an answer and not just connecting.
TEST_F(WebClientTest, SlowServerTimesOut) {
    const web::Response r = fetch("/slow", 0.2);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.transport_error, "timed out after 0.2 s");
    EXPECT_EQ(r.status, 0);
}

TEST_F(WebClientTest, RejectsNonWebAddressesAtOnce) {
    const std::string rejected[] = {
        "ftp://127.0.0.1/text", "file:///etc/passwd", "gopher://127.0.0.1/", "", "127.0.0.1/text", "httpx://127.0.0.1/",
    };
    for (const auto& url : rejected) {
        const auto request = client.get_text(url);
        ASSERT_TRUE(request->done()) << url;
        EXPECT_NE(request->response().transport_error.find("only http:// and https://"), std::string::npos) << url;
        EXPECT_EQ(request->response().status, 0) << url;
    }
    EXPECT_EQ(client.in_flight(), 0u);
}

TEST_F(WebClientTest, SchemeIsCaseInsensitive) {
    const auto request = client.get_text("HTTP://127.0.0.1:" + std::to_string(server.port()) + "/text");
    ASSERT_TRUE(pump_until_done(client, request));
    EXPECT_TRUE(request->response().ok()) << request->response().transport_error;
}

TEST_F(WebClientTest, RejectsTimeOutsOutsideTheAcceptedRange) {
    // NaN needs its own case: every ordering comparison with it is false, so a check that looks
    // only for values too small or too large would let it through.
    for (const double timeout : {0.0, -1.0, std::nan(""), 2.0 * web::Client::kMaxTimeoutSeconds}) {
        const auto request = client.get_text(server.url("/text"), timeout);
        ASSERT_TRUE(request->done()) << timeout;
        EXPECT_NE(request->response().transport_error, "") << timeout;
    }
}

TEST_F(WebClientTest, FollowsRedirectsWithinLimits) {
    const web::Response followed = fetch("/redirect");
    EXPECT_TRUE(followed.ok());
    EXPECT_EQ(followed.body, "hello, road");

    // The redirect answers received on the way are not reported: giving up is a transport error
    // with status 0.
    const web::Response loop = fetch("/redirect-loop");
    EXPECT_EQ(loop.transport_error, "too many redirects (more than 5)");
    EXPECT_EQ(loop.status, 0);

    // A server must not be able to send the game to its own files or to other protocols.
    for (const char* path : {"/redirect-to-file", "/redirect-to-ftp"}) {
        const web::Response elsewhere = fetch(path);
        // Checks the wording and not just that it failed, since following the ftp address would
        // also fail, but with a connection error.
        EXPECT_NE(elsewhere.transport_error.find("only http:// and https://"), std::string::npos)
            << path << ": " << elsewhere.transport_error;
        EXPECT_EQ(elsewhere.body, "") << path;
    }
}

// The limit is inclusive: 1024 bytes pass and 1025 do not. An oversized answer leaves the body
// empty, not cut off at the limit.
TEST_F(WebClientTest, BodyLimitStopsLargeAnswersAnnouncedOrNot) {
    web::Client small_client(web::Limits{.max_body_bytes = 1024});
    struct Case {
        const char* path;
        bool accepted;
    };
    const Case cases[] = {
        {"/bytes/1024", true},
        {"/bytes/1025", false},
        {"/chunked/1024", true},
        {"/chunked/5000", false},
    };
    for (const auto& c : cases) {
        // Pumped by hand because fetch() uses the fixture's client, which has the default limit.
        const auto request = small_client.get_text(server.url(c.path));
        ASSERT_TRUE(pump_until_done(small_client, request)) << c.path;
        const web::Response& r = request->response();
        if (c.accepted) {
            EXPECT_TRUE(r.ok()) << c.path << ": " << r.transport_error;
            EXPECT_EQ(r.body.size(), 1024u) << c.path;
        } else {
            EXPECT_EQ(r.transport_error, "answer larger than the limit of 1024 bytes") << c.path;
            EXPECT_EQ(r.body, "") << c.path;
        }
    }
}

// Tries the exact boundary, 8 * 1024 * 1024 = 8388608 bytes, and then one byte more without an
// announced length.
TEST_F(WebClientTest, DefaultBodyLimitIsEightMebibytes) {
    EXPECT_TRUE(fetch("/bytes/" + std::to_string(8 * 1024 * 1024)).ok());
    EXPECT_NE(fetch("/chunked/" + std::to_string(8 * 1024 * 1024 + 1)).transport_error, "");
}

// Each handler waits for the others, so a client that sent its requests one after another would
// leave the first one stuck at the gate and get 503.
TEST_F(WebClientTest, SeveralRequestsRunAtOnceAndCompleteThroughPump) {
    std::vector<std::shared_ptr<web::Request>> requests;
    for (int i = 0; i < kTogether; ++i)
        requests.push_back(client.get_text(server.url("/together/" + std::to_string(i))));
    // Requests count as in flight from get_text on, before the first pump.
    EXPECT_EQ(client.in_flight(), static_cast<std::size_t>(kTogether));
    ASSERT_TRUE(pump_until_done(client, requests));
    for (int i = 0; i < kTogether; ++i) {
        const web::Response& r = requests[i]->response();
        EXPECT_EQ(r.status, 200) << "request " << i << " was not served while the others were";
        // Each answer echoes the number in its own path, which shows that responses are not mixed
        // up between requests.
        EXPECT_EQ(r.body, std::to_string(i));
    }
    EXPECT_EQ(client.in_flight(), 0u);
}

TEST_F(WebClientTest, NothingCompletesWithoutPump) {
    const auto request = client.get_text(server.url("/text"));
    // Time in which a background thread would have finished a loopback answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(request->done());
    ASSERT_TRUE(pump_until_done(client, request));
    EXPECT_TRUE(request->response().ok());
}

// Doesn't use the fixture, because the client has to be destroyed in the middle of the test while
// the server lives on. The requests outlive it through their shared pointers and must still end up
// done, with an error, so that nobody holding one waits forever.
TEST(WebClientLifetime, DestroyingTheClientCancelsRequestsInFlight) {
    Gate slow_gate;
    const LoopbackServer server([&](httplib::Server& s) {
        s.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
            slow_gate.arrive_and_wait();
            res.set_content("late", "text/plain");
        });
    });
    auto client = std::make_unique<web::Client>();
    const auto started = client->get_text(server.url("/slow"));
    // At least 50 ms of pumping gives the first request time to get under way; the second is left
    // unpumped, so both stages of cancelling are covered.
    for (int frame = 0; frame < 50; ++frame) {
        client->pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(started->done());
    const auto never_pumped = client->get_text(server.url("/slow"));
    client.reset();
    for (const auto& request : {started, never_pumped}) {
        ASSERT_TRUE(request->done());
        EXPECT_EQ(request->response().transport_error, "cancelled: the web client was shut down");
        EXPECT_FALSE(request->response().ok());
    }
    // Releases the waiting handler before the server is destroyed at the end of the scope.
    slow_gate.open();
}

}  // namespace
