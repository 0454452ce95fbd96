#pragma once
// Runs a program with an argument vector (never through a shell, so no text in it is ever
// read as shell syntax) and waits for it. An interface, so that tests see the commands a
// backend would run without starting anything.
#include <string>
#include <vector>

namespace notify {

class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    // The program's exit status; -1 when it could not be started or did not exit normally.
    virtual int run(const std::vector<std::string>& argv) = 0;
};

// Starts the program found on PATH with posix_spawnp, its output to /dev/null.
class ProcessRunner final : public CommandRunner {
public:
    int run(const std::vector<std::string>& argv) override;
};

// Whether an executable of this name is on PATH.
bool on_path(const std::string& program);

}  // namespace notify
