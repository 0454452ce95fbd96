// The program's command line.
#include <gtest/gtest.h>

#include <vector>

#include "server/command_line.h"

namespace server_test {
namespace {

// Turns argument lists into commands and checks what is accepted, what the defaults are and what
// is refused. The parser answers with a variant: either a Command, which is itself a variant of
// serve and book options, or a text with the reason for refusal. Without a leading "book" the
// arguments are read as serve options. The helper takes its list by value because it puts a
// program name in front, as a real argv has.
std::variant<server::Command, std::string> parse(std::vector<const char*> args) {
    args.insert(args.begin(), "dashorbit-services");
    // The list has no null pointer after its last entry, as main's argv would, so the parser has
    // to go by the count.
    return server::parse_command_line(static_cast<int>(args.size()), args.data());
}

TEST(ServerCommandLine, ServeOptionsAreRead) {
    auto parsed = parse({"--port", "8080", "--data-dir", "/srv/d", "--config-answer", "a.json", "--consent-region",
                         "no", "--banner-dir", "/srv/b", "--public-url", "https://rank.example/", "--store",
                         "redis://10.0.0.5:6380", "--no-client-limits", "--access-log"});
    // The message is evaluated only when the assertion fails, so taking the text out cannot throw
    // on a good parse.
    ASSERT_TRUE(std::holds_alternative<server::Command>(parsed)) << std::get<std::string>(parsed);
    // The outer get picks the command, the inner one its kind. The result refers into `parsed`,
    // which must stay alive.
    const auto& serve = std::get<server::ServeOptions>(std::get<server::Command>(parsed));
    EXPECT_EQ(serve.port, 8080);
    EXPECT_EQ(serve.data_dir, "/srv/d");
    EXPECT_EQ(serve.config_answer, "a.json");
    EXPECT_FALSE(serve.consent_region);
    EXPECT_EQ(serve.banner_dir, "/srv/b");
    // The slash at the end of the given address is dropped.
    EXPECT_EQ(serve.public_url, "https://rank.example");
    // Not among the arguments above: the default listens on the loopback address.
    EXPECT_EQ(serve.bind_address, "127.0.0.1");
    EXPECT_EQ(serve.store_url, "redis://10.0.0.5:6380");
    EXPECT_FALSE(serve.client_limits);
    EXPECT_TRUE(serve.access_log);

    const auto parsed_defaults = parse({});
    const auto& defaults = std::get<server::ServeOptions>(std::get<server::Command>(parsed_defaults));
    EXPECT_EQ(defaults.port, 0);
    EXPECT_TRUE(defaults.consent_region);
    EXPECT_FALSE(defaults.data_dir.empty());
    EXPECT_EQ(defaults.store_url, "") << "the SQLite file by default";
    EXPECT_TRUE(defaults.client_limits);
    EXPECT_FALSE(defaults.access_log);
}

TEST(ServerCommandLine, BookOptionsAreRead) {
    auto parsed = parse({"book", "--data-dir", "/srv/d", "--id", "ABCD-EFGH-JKLM", "--jewel", "50", "--note", "sorry"});
    ASSERT_TRUE(std::holds_alternative<server::Command>(parsed)) << std::get<std::string>(parsed);
    const auto& book = std::get<server::BookOptions>(std::get<server::Command>(parsed));
    EXPECT_EQ(book.csid, "ABCD-EFGH-JKLM");
    EXPECT_EQ(book.jewel, 50);
    EXPECT_FALSE(book.noad);
    EXPECT_EQ(book.note, "sorry");
}

TEST(ServerCommandLine, BadOptionsGiveAOneLineReason) {
    // Many cases lie just past a limit: 65536 is one above the highest port, and "80x" starts as a
    // valid number. A booking needs exactly one of jewels and no-ads, a jewel count above zero,
    // and none of the serve options.
    const std::vector<std::vector<const char*>> cases = {
        {"--port"},
        {"--port", "65536"},
        {"--port", "-1"},
        {"--port", "80x"},
        {"--consent-region", "maybe"},
        {"--data-dir", ""},
        {"--public-url", "ftp://x"},
        {"--unknown"},
        {"--store"},
        {"--store", "postgres://db:5432"},
        {"--store", "redis://"},
        {"--store", "redis://host:0"},
        {"--store", "redis://host:70000"},
        {"--store", "redis://user@host:6379"},
        {"book"},
        {"book", "--id", "ABCD-EFGH-JKLM"},
        {"book", "--id", "ABCD-EFGH-JKLM", "--jewel", "5", "--noad"},
        {"book", "--id", "ABCD-EFGH-JKLM", "--jewel", "0"},
        {"book", "--id", "ABCD-EFGH-JKLM", "--jewel", "-5"},
        {"book", "--id", "not-an-id", "--noad"},
        {"book", "--id", "ABCD-EFGH-JKLM", "--noad", "--port", "1"},
    };
    for (const auto& args : cases) {
        auto parsed = parse(args);
        // Stops at the first list that is wrongly accepted and names only its first argument;
        // several lists share one, so look through them in order.
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << args.front();
        const std::string& reason = std::get<std::string>(parsed);
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
    }
}

}  // namespace
}  // namespace server_test
