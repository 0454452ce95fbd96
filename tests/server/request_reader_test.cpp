// The strict request reader: what a lenient reader would guess at is refused with 400, on its
// own and through a running service (which then closes the connection).
#include <gtest/gtest.h>

#include <variant>

#include "raw_connection.h"
#include "server/http_request.h"
#include "services_fixture.h"

namespace server_test {
namespace {

using namespace std::chrono_literals;

// Gives request heads to the strict reader, first by direct call and then over a raw connection to
// a running service. One table drives both: the reader test goes through all of it, and the
// service test sends the heads that are to be refused and are complete. The direct calls check the
// result's kind and fields, while the service test checks which answers come back and whether the
// connection is closed.
struct HeadCase {
    const char* name;
    std::string head;
    // True when the reader should return a Request, false when it should return a RequestRefusal.
    bool taken;
};

// Two equal Content-Lengths are refused just like two different ones, so repetition alone is
// enough. The last entry lacks the empty line that ends a head, which matters to the service test
// below.
const std::vector<HeadCase> kHeads = {
    {"plain GET", "GET /playfuse/?cfg=a_b HTTP/1.1\r\nHost: t\r\n\r\n", true},
    {"one Content-Length", "GET / HTTP/1.1\r\nHost: t\r\nContent-Length: 3\r\n\r\n", true},
    {"HTTP/1.0", "GET / HTTP/1.0\r\n\r\n", true},
    {"two equal Content-Lengths", "GET / HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 3\r\n\r\n", false},
    {"two different Content-Lengths", "GET / HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\n", false},
    {"a Content-Length list", "GET / HTTP/1.1\r\nContent-Length: 3, 3\r\n\r\n", false},
    {"a negative Content-Length", "GET / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", false},
    {"a Content-Length past 2^64", "GET / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", false},
    {"a body too long", "GET / HTTP/1.1\r\nContent-Length: 1025\r\n\r\n", false},
    {"a chunked body", "GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", false},
    {"a folded header line (space)", "GET / HTTP/1.1\r\nX-A: a\r\n b\r\n\r\n", false},
    {"a folded header line (tab)", "GET / HTTP/1.1\r\nX-A: a\r\n\tb\r\n\r\n", false},
    {"LF without CR in the request line", "GET /a\nforged HTTP/1.1\r\n\r\n", false},
    {"LF without CR after a header", "GET / HTTP/1.1\nHost: t\r\n\r\n", false},
    {"CR without LF", "GET / HTTP/1.1\r\nX-A: a\rb\r\n\r\n", false},
    {"a control character in the target", "GET /a\x1b[2J HTTP/1.1\r\n\r\n", false},
    {"no version", "GET /\r\n\r\n", false},
    {"a response, not a request", "HTTP/1.1 200 OK\r\n\r\n", false},
    {"no empty line", "GET / HTTP/1.1\r\nHost: t\r\n", false},
};

TEST(ServerRequestReader, TakesOnlyHeadsWithOneMeaning) {
    for (const HeadCase& c : kHeads) {
        SCOPED_TRACE(c.name);
        auto read = server::read_request_head(c.head);
        EXPECT_EQ(std::holds_alternative<server::Request>(read), c.taken);
        if (auto* refusal = std::get_if<server::RequestRefusal>(&read)) {
            EXPECT_EQ(refusal->status, 400);
            EXPECT_FALSE(refusal->reason.empty());
        }
    }
}

TEST(ServerRequestReader, ReadsTheTargetAsSentAndTheConnectionWish) {
    // The target mixes a bare '+', a '/' and an escaped plus, so decoding at this stage would
    // change it and be noticed.
    auto read =
        server::read_request_head("GET /tallyfuse/rank.php?q=a+b/c%2B&hkey=h HTTP/1.1\r\nConnection: close\r\n\r\n");
    ASSERT_TRUE(std::holds_alternative<server::Request>(read));
    const auto& request = std::get<server::Request>(read);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, "/tallyfuse/rank.php?q=a+b/c%2B&hkey=h");
    EXPECT_EQ(request.path, "/tallyfuse/rank.php");
    EXPECT_FALSE(request.keep_alive);
    // This head ends in a folded line and has no empty line, yet the path is still found, because
    // only the request line counts here.
    EXPECT_EQ(server::path_in_request_line("GET /playfuse/cs.php?q=x HTTP/1.1\r\nX: a\r\n b"), "/playfuse/cs.php");
    EXPECT_EQ(server::path_in_request_line("GARBAGE"), "");
}

TEST(ServerRequestReader, AServiceAnswersAnAmbiguousRequest400AndClosesTheConnection) {
    RunningServices services;
    for (const HeadCase& c : kHeads) {
        // Leaves out the head without its empty line: the request appended below would be read as
        // further header lines of it.
        if (c.taken || !c.head.ends_with("\r\n\r\n")) continue;
        SCOPED_TRACE(c.name);
        RawConnection connection(services.port());
        // A request after it would be read differently by a lenient reader: it is never answered.
        connection.send(c.head + "GET /getconfig/pubvendors HTTP/1.1\r\nHost: t\r\n\r\n");
        // Waits for two answers although one is right. Waiting for one could return before a
        // wrongly sent second answer arrived.
        EXPECT_EQ(answer_statuses(connection.receive_answers(2, 1s)), std::vector<int>{400});
        EXPECT_TRUE(connection.closed_within(2s));
    }
    // A small body is read and left alone; the next request on the connection is answered.
    RawConnection connection(services.port());
    // "hello" is exactly the 5 bytes announced, so the next request starts right behind it. If the
    // body were not skipped, that request line would begin with "helloGET".
    connection.send(
        "GET /getconfig/pubvendors HTTP/1.1\r\nContent-Length: 5\r\n\r\nhelloGET /nowhere HTTP/1.1\r\n\r\n");
    // The 404 belongs to /nowhere and shows that the second request was read on its own. The extra
    // parentheses keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(answer_statuses(connection.receive_answers(2, 5s)), (std::vector<int>{200, 404}));
}

}  // namespace
}  // namespace server_test
