// The built program: its exit statuses, first-run files, and the operator's book command
// against a running service.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>

#include "crypto/base64.h"
#include "engine/record.h"
#include "services_fixture.h"

extern char** environ;

namespace server_test {
namespace {

const std::string kProgram = std::string(DASH_TEST_BINARY_DIR) + "/dashorbit-services";

// One run of the program with its standard output on a pipe.
class Program {
public:
    explicit Program(std::vector<std::string> args) {
        args.insert(args.begin(), kProgram);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (posix_spawn(&pid_, kProgram.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("cannot start " + kProgram);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        out_ = out[0];
    }
    ~Program() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Standard output until a line matching pattern arrives (its match), or nothing in 20 s.
    std::optional<std::smatch> wait_for_line(const std::regex& pattern) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < give_up) {
            std::size_t newline;
            while ((newline = output_.find('\n', scanned_)) != std::string::npos) {
                line_ = output_.substr(scanned_, newline - scanned_);
                scanned_ = newline + 1;
                std::smatch match;
                if (std::regex_search(line_, match, pattern)) return match;
            }
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 100) > 0) {
                char buffer[512];
                ssize_t n = ::read(out_, buffer, sizeof buffer);
                if (n <= 0) return std::nullopt;
                output_.append(buffer, static_cast<std::size_t>(n));
            }
        }
        return std::nullopt;
    }
    int signal_and_wait(int signal) {
        ::kill(pid_, signal);
        return wait();
    }
    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_, line_;
    std::size_t scanned_ = 0;
};

int run(std::vector<std::string> args) { return Program(std::move(args)).wait(); }

engine::Json read_json(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return engine::Json::parse(text.str());
}

// A started service and the settings it wrote for the game.
struct StartedService {
    std::unique_ptr<Program> program;
    int port = 0;
    engine::Json settings;
};

StartedService start(const std::filesystem::path& data_dir) {
    StartedService s;
    s.program = std::make_unique<Program>(std::vector<std::string>{"--port", "0", "--data-dir", data_dir.string()});
    auto match = s.program->wait_for_line(std::regex(R"(listening on http://127\.0\.0\.1:(\d+))"));
    if (!match) throw std::runtime_error("the service did not say where it listens");
    s.port = std::stoi((*match)[1]);
    s.settings = read_json(data_dir / "game-settings.json");
    return s;
}

// The path of a settings address, for a client of that port.
std::string path_of(const std::string& address) {
    return address.substr(address.find('/', std::string("http://").size()));
}

TEST(ServerProgram, BadOptionsAndUnusableFilesExitWithStatus2) {
    TempFolder folder;
    EXPECT_EQ(run({"--port", "99999"}), 2);
    EXPECT_EQ(run({"--what"}), 2);
    EXPECT_EQ(run({"--data-dir", folder.path().string(), "--config-answer", (folder.path() / "none.json").string()}),
              2);
    EXPECT_EQ(run({"--data-dir", folder.path().string(), "--banner-dir", (folder.path() / "none").string()}), 2);
    EXPECT_EQ(run({"book", "--id", "ABCD-EFGH-JKLM"}), 2);
    EXPECT_EQ(run({"--help"}), 0);
}

TEST(ServerProgram, ServesWhatItsSettingsFileTellsTheGameAndStopsCleanly) {
    TempFolder folder;
    StartedService service = start(folder.path());
    const engine::Json& settings = service.settings;
    EXPECT_EQ(settings["rank_request_prefix"],
              "http://127.0.0.1:" + std::to_string(service.port) + "/tallyfuse/rank.php?q=");

    httplib::Client client("127.0.0.1", service.port);
    client.set_url_encode(false);
    const std::string cfg = settings["game_id"].get<std::string>() + "_" + settings["config_key"].get<std::string>();
    auto config = client.Get(path_of(settings["config_request_prefix"].get<std::string>() + cfg));
    ASSERT_TRUE(config);
    ASSERT_EQ(config->status, 200);
    EXPECT_EQ(engine::Json::parse(config->body)["rankServerUrl"], settings["rank_request_prefix"]);

    const std::string q = game_query(game_upload("device-9", 777, "FR"));
    const std::string hkey = game_hkey(q, settings["rank_signing_key"].get<std::string>());
    auto rank = client.Get(path_of(settings["rank_request_prefix"].get<std::string>() + q + "&hkey=" + hkey));
    ASSERT_TRUE(rank);
    EXPECT_EQ(rank->status, 200);
    EXPECT_EQ(read_rank_answer(rank->body).wrank, 1);

    EXPECT_EQ(service.program->signal_and_wait(SIGTERM), 0);

    // A second start keeps the keys and the players, and tells the game its new address.
    StartedService again = start(folder.path());
    EXPECT_EQ(again.settings["rank_signing_key"], settings["rank_signing_key"]);
    EXPECT_EQ(again.settings["rank_request_prefix"],
              "http://127.0.0.1:" + std::to_string(again.port) + "/tallyfuse/rank.php?q=");
    httplib::Client second("127.0.0.1", again.port);
    second.set_url_encode(false);
    const std::string q0 = game_query(game_upload("device-0", 5, "FR"));
    auto after = second.Get(game_rank_target(q0, game_hkey(q0, settings["rank_signing_key"].get<std::string>())));
    ASSERT_TRUE(after);
    EXPECT_EQ(read_rank_answer(after->body).wrank, 2) << "device-9's 777 is still ahead";
    EXPECT_EQ(again.program->signal_and_wait(SIGINT), 0);
}

TEST(ServerProgram, TheBookCommandPaysAPlayerOnceWhileTheServiceRuns) {
    TempFolder folder;
    StartedService service = start(folder.path());
    httplib::Client client("127.0.0.1", service.port);
    auto ask = [&](const std::string& csid) {
        auto res = client.Get(game_service_target(service.settings["cs_game_id"].get<std::string>(), csid));
        EXPECT_TRUE(res);
        return engine::Json::parse(*crypto::base64_decode(res->body));
    };
    const std::string id = ask("")["csid"].get<std::string>();
    const std::string dir = folder.path().string();

    EXPECT_EQ(run({"book", "--data-dir", dir, "--id", "ZZZZ-ZZZZ-ZZZZ", "--jewel", "5"}), 1) << "never issued";
    Program booking({"book", "--data-dir", dir, "--id", id, "--jewel", "75", "--note", "lost race reward"});
    EXPECT_EQ(booking.wait(), 0);

    engine::Json paid = ask(id);
    EXPECT_EQ(paid["result"], 200);
    EXPECT_EQ(paid["jewel"], 75);
    EXPECT_NE(ask(id)["result"], 200);
    EXPECT_EQ(service.program->signal_and_wait(SIGTERM), 0);
}

}  // namespace
}  // namespace server_test
