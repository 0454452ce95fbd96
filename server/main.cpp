// dashorbit-services: the stand-in for the game's online services on one machine.
#include <cstdio>
#include <variant>

#include "server/command_line.h"
#include "server/service_commands.h"

int main(int argc, char** argv) {
    auto parsed = server::parse_command_line(argc, argv);
    // The error alternative is tested first, since std::get below throws when the variant holds
    // the other one.
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "dashorbit-services: %s\n", error->c_str());
        return server::kExitBadOption;
    }
    const auto& command = std::get<server::Command>(parsed);
    if (std::holds_alternative<server::HelpRequest>(command)) {
        std::fputs(server::usage(), stdout);
        return 0;
    }
    if (const auto* book = std::get_if<server::BookOptions>(&command)) return server::book(*book);
    // Help and book are ruled out by now; a further alternative in Command without its own branch
    // would throw here.
    return server::serve(std::get<server::ServeOptions>(command));
}
