// The built dashorbit-rooms program: its command line, and a real client against it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <regex>
#include <thread>

#include <gtest/gtest.h>

#include "net/room_client.h"

// Runs the built server as a child process and judges it from outside: by its exit code, by the
// text it prints and by a real client that plays over UDP. Rooms owns the child and the read end
// of a pipe shared by both of its output streams; whatever the waiting methods read collects in
// `output`, which the tests search. The serving test must match the listening line first, because
// that line carries the port the client needs. The client moves only when the test thread polls
// it, so each wait that depends on it has to call poll().
extern char** environ;

namespace {

const std::string kProgram = std::string(DASH_TEST_BINARY_DIR) + "/dashorbit-rooms";

// The program running with its standard output and error on one pipe.
class Rooms {
public:
    explicit Rooms(std::vector<std::string> args) {
        args.insert(args.begin(), kProgram);
        // These pointers lead into the strings of `args`, so the program name is inserted before
        // they are taken and `args` stays untouched until the spawn.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        EXPECT_EQ(posix_spawn(&pid_, kProgram.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // With the parent's write end closed, only the child holds the pipe open for writing, so
        // read() returns 0 once it has exited and its output is drained. The last loop of
        // wait_exit() ends on that.
        out_ = out[0];
    }
    ~Rooms() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
    }
    // Reads output until `pattern` matches it (true) or 10 s pass; `poll_also` runs meanwhile.
    bool wait_for(const std::regex& pattern, std::smatch& match, const std::function<void()>& poll_also = {}) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < give_up) {
            // The search covers all output so far, so a line read by an earlier call matches too.
            // `match` points into `output`: use it before anything more is appended.
            if (std::regex_search(output, match, pattern)) return true;
            if (poll_also) poll_also();
            pollfd p{out_, POLLIN, 0};
            // Waiting at most 5 ms for output keeps `poll_also` running while the program prints
            // nothing.
            if (::poll(&p, 1, 5) > 0) {
                char buffer[512];
                const ssize_t n = ::read(out_, buffer, sizeof buffer);
                if (n > 0) output.append(buffer, std::size_t(n));
            }
        }
        return false;
    }
    // Sends `signal` unless it is 0, waits for the child to end, then collects the rest of its
    // output.
    int wait_exit(int signal = 0) {
        if (signal) ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // The process id is reaped and may be given to another process, so the destructor must not
        // kill it.
        pid_ = -1;
        char buffer[512];
        for (ssize_t n; (n = ::read(out_, buffer, sizeof buffer)) > 0;) output.append(buffer, std::size_t(n));
        // A child killed by a signal yields -1, so expecting 0 after SIGTERM shows that the
        // program caught it and exited by itself.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void signal(int number) { ::kill(pid_, number); }
    std::string output;

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

TEST(RoomsProgram, CommandLineMistakesExitWithAReason) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--port", "70000"}, "--port does not take '70000'"},
        {{"--game-version", "a b"}, "--game-version does not take 'a b'"},
        {{"--timeout-ms"}, "--timeout-ms needs a value"},
        {{"--colour", "red"}, "unknown option --colour"},
    };
    for (const auto& c : cases) {
        Rooms program(c.args);
        EXPECT_EQ(program.wait_exit(), 2) << c.says;
        EXPECT_NE(program.output.find(c.says), std::string::npos) << program.output;
    }
    Rooms help({"--help"});
    EXPECT_EQ(help.wait_exit(), 0);
    EXPECT_NE(help.output.find("usage: dashorbit-rooms"), std::string::npos);
}

TEST(RoomsProgram, ServesAGameUntilStopped) {
    // Port 0 lets the system pick a free port. The status interval of an hour keeps periodic lines
    // out of the test, so the one awaited below comes from the signal.
    Rooms program({"--port", "0", "--game-version", "7", "--status-interval-s", "3600"});
    std::smatch match;
    ASSERT_TRUE(program.wait_for(std::regex(R"(listening on udp 127\.0\.0\.1:(\d+) for game version 7)"), match))
        << program.output;
    const auto port = static_cast<std::uint16_t>(std::stoi(match[1]));

    net::RoomClient client;
    net::ClientOptions options;
    options.port = port;
    options.nickname = "Ann";
    options.game_version = "7";
    std::string error;
    ASSERT_TRUE(client.connect(options, error)) << error;
    bool joined = false;
    auto sub = client.events.joined_room.subscribe([&] { joined = true; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!joined && std::chrono::steady_clock::now() < deadline) {
        client.poll();
        // Runs on every turn until the client is in a room, so the request can be made again
        // before the answer arrives.
        if (client.connected() && !client.in_room()) client.create_room(2);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(joined);
    // While it runs, a status request (SIGUSR1) brings a line of every counter at once.
    program.signal(SIGUSR1);
    std::smatch status;
    EXPECT_TRUE(program.wait_for(std::regex(R"(status: 1 clients, 1 rooms; \d+ packets received)"), status, [&] {
        client.poll();
    })) << program.output;

    std::optional<net::DisconnectCause> cause;
    auto gone = client.events.disconnected.subscribe([&](net::DisconnectCause c, const std::string&) { cause = c; });
    // The client is not polled while this blocks, so it learns of the shutdown only in the loop
    // below.
    EXPECT_EQ(program.wait_exit(SIGTERM), 0);
    EXPECT_NE(program.output.find(" stopped: 1 clients, 1 rooms;"), std::string::npos) << program.output;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!cause && std::chrono::steady_clock::now() < until) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // An empty optional equals no cause, so this also fails if the loop ran out of time.
    EXPECT_EQ(cause, net::DisconnectCause::ServerClosed) << "told at once, not left to time out";
}

}  // namespace
