// dashorbit-replay FILE: replays a run file headless; the last line is its end (hash and score).
#include <cstdio>

#include "replay/replay_command.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dashorbit-replay RUN_FILE\n");
        return 2;
    }
    return Replay_Command(argv[1]);
}
