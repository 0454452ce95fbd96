#pragma once
// Real game programs for the battle's program tests: one headless client, played by the
// autoplayer under its own nickname in a data folder of its own, read through its log; and the
// room service as a program of its own, which a test can kill.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace battle_test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline const std::string kGame = std::string(DASH_TEST_BINARY_DIR) + "/dashorbit";
inline const std::string kRooms = std::string(DASH_TEST_BINARY_DIR) + "/dashorbit-rooms";

// A program started with its output in `out`; killed when it goes.
class Process {
public:
    Process(const std::vector<std::string>& args, const fs::path& out) {
        std::vector<std::string> copy = args;
        std::vector<char*> argv;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Process() { kill(); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // The exit status once it ends, or nothing when it runs past `seconds`.
    std::optional<int> wait_exit(double seconds) {
        const auto give_up = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < give_up && pid_ > 0) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return std::nullopt;
    }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // Freezes the program (as a stalled phone would be) and lets it go on.
    void pause() { ::kill(pid_, SIGSTOP); }
    void resume() { ::kill(pid_, SIGCONT); }

private:
    pid_t pid_ = -1;
};

// Waits until `read()` matches `pattern`: the match and its groups, or nothing after `seconds`.
template <class Read>
std::optional<std::vector<std::string>> wait_for_text(Read read, const std::string& pattern, double seconds) {
    const std::regex re(pattern);
    const auto give_up = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < give_up) {
        const std::string text = read();
        std::smatch match;
        if (std::regex_search(text, match, re)) return std::vector<std::string>(match.begin(), match.end());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

inline std::string read_file(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One headless game client in a data folder of its own.
class Game_Client {
public:
    Game_Client(const fs::path& root, const std::string& nickname, std::uint16_t port, int seed)
        : dir_(make_dir(root / nickname)),
          process_({kGame, "--headless", "--autoplay", "--battle", nickname, "--races", "1", "--seed",
                    std::to_string(seed), "--max-seconds", "240", "--data-dir", dir_.string(), "--config",
                    write_config(root, nickname, port).string()},
                   root / (nickname + ".out")) {}

    std::string log() const { return read_file(dir_ / "dashorbit.log"); }
    std::optional<std::vector<std::string>> wait_for_log(const std::string& pattern, double seconds) const {
        return wait_for_text([this] { return log(); }, pattern, seconds);
    }
    std::optional<int> wait_exit(double seconds) { return process_.wait_exit(seconds); }
    void kill() { process_.kill(); }
    void pause() { process_.pause(); }
    void resume() { process_.resume(); }

private:
    static fs::path make_dir(const fs::path& dir) {
        fs::create_directories(dir);
        return dir;
    }
    static fs::path write_config(const fs::path& root, const std::string& nickname, std::uint16_t port) {
        const fs::path config = root / (nickname + ".json");
        std::ofstream(config) << "{ \"room_service_host\": \"127.0.0.1\", \"room_service_port\": " << port << " }\n";
        return config;
    }

    fs::path dir_;
    Process process_;
};

// dashorbit-rooms on a free loopback port, with extra options.
class Rooms_Process {
public:
    Rooms_Process(const fs::path& root, std::vector<std::string> options) : out_(root / "rooms.out") {
        fs::create_directories(root);
        std::vector<std::string> args{kRooms, "--port", "0"};
        args.insert(args.end(), options.begin(), options.end());
        process_.emplace(args, out_);
        auto line = wait_for_text([this] { return read_file(out_); }, R"(listening on udp [\d.]+:(\d+))", 10);
        EXPECT_TRUE(line) << "the room service did not start: " << read_file(out_);
        if (line) port_ = static_cast<std::uint16_t>(std::stoi((*line)[1]));
    }
    std::uint16_t port() const { return port_; }
    void kill() { process_->kill(); }

private:
    fs::path out_;
    std::optional<Process> process_;
    std::uint16_t port_ = 0;
};

}  // namespace battle_test
