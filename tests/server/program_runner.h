#pragma once
// The built dashorbit-services program (or another program of the build) run by a test, with
// its standard output on a pipe; killed when the test is done with it.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/record.h"

namespace server_test {

extern const std::string kServiceProgram;

class Program {
public:
    // args[0] is the program's path when program is given; else the service program runs.
    explicit Program(std::vector<std::string> args, std::string program = kServiceProgram);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Standard output until a line matching pattern arrives (its match), or nothing in 20 s.
    std::optional<std::smatch> wait_for_line(const std::regex& pattern);
    int signal_and_wait(int signal);
    // Its exit status (128 + the signal when a signal ended it).
    int wait();

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_, line_;
    std::size_t scanned_ = 0;
};

// Runs the service program with these arguments to its end: its exit status.
int run(std::vector<std::string> args);

engine::Json read_json(const std::filesystem::path& file);

// A started service and the settings it wrote for the game.
struct StartedService {
    std::unique_ptr<Program> program;
    int port = 0;
    engine::Json settings;
};

// Starts the service on a free port with its data in data_dir, and waits until it listens.
StartedService start(const std::filesystem::path& data_dir, std::vector<std::string> more_args = {});

// The path of a settings address, for a client of that port.
std::string path_of(const std::string& address);

}  // namespace server_test
