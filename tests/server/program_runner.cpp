/*
 * Runs a built program as a child process with its standard output on a pipe, so that a test can
 * wait for a line, send a signal and take the exit status. start() builds on this: it launches the
 * service on port 0, learns the real port from the listening line and only then reads the settings
 * file. Output already searched is not searched again by a later wait. Once the child has been
 * waited for, its pid is forgotten, so the destructor does not signal it.
 */
#include "program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace server_test {

const std::string kServiceProgram = std::string(DASH_TEST_BINARY_DIR) + "/dashorbit-services";

Program::Program(std::vector<std::string> args, std::string program) {
    args.insert(args.begin(), program);
    // argv points into the strings of args, so args must not change from here until the spawn. The
    // list ends with a null pointer, as exec requires.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The actions run in this order in the child: the pipe becomes standard output, errors are
    // discarded, and the read end, which only the test uses, is closed.
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + program);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    out_ = out[0];
}

Program::~Program() {
    // After wait() pid_ is -1, and kill() with -1 would signal every process the user may signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    ::close(out_);
}

std::optional<std::smatch> Program::wait_for_line(const std::regex& pattern) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < give_up) {
        std::size_t newline;
        while ((newline = output_.find('\n', scanned_)) != std::string::npos) {
            // Kept in a member because the returned smatch holds iterators into it. The match is
            // valid only until the next call and while this Program lives.
            line_ = output_.substr(scanned_, newline - scanned_);
            scanned_ = newline + 1;
            std::smatch match;
            if (std::regex_search(line_, match, pattern)) return match;
        }
        pollfd p{out_, POLLIN, 0};
        // Waiting at most 100 ms at a time lets the loop look at the 20 s limit even when the
        // program is silent.
        if (::poll(&p, 1, 100) > 0) {
            char buffer[512];
            ssize_t n = ::read(out_, buffer, sizeof buffer);
            // Zero means the output has ended, so no further line can come; a last piece without a
            // newline is not matched.
            if (n <= 0) return std::nullopt;
            output_.append(buffer, static_cast<std::size_t>(n));
        }
    }
    return std::nullopt;
}

int Program::signal_and_wait(int signal) {
    ::kill(pid_, signal);
    return wait();
}

int Program::wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    // A program ended by SIGKILL (9), for example, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int run(std::vector<std::string> args) { return Program(std::move(args)).wait(); }

engine::Json read_json(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return engine::Json::parse(text.str());
}

StartedService start(const std::filesystem::path& data_dir, std::vector<std::string> more_args) {
    StartedService s;
    std::vector<std::string> args{"--port", "0", "--data-dir", data_dir.string()};
    args.insert(args.end(), more_args.begin(), more_args.end());
    s.program = std::make_unique<Program>(std::move(args));
    auto match = s.program->wait_for_line(std::regex(R"(listening on http://127\.0\.0\.1:(\d+))"));
    if (!match) throw std::runtime_error("the service did not say where it listens");
    s.port = std::stoi((*match)[1]);
    // This relies on the service having written the file before it prints the listening line.
    s.settings = read_json(data_dir / "game-settings.json");
    return s;
}

std::string path_of(const std::string& address) {
    return address.substr(address.find('/', std::string("http://").size()));
}

}  // namespace server_test
