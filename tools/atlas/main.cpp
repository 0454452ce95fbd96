// dash_atlas_builder ASSETS_DIR OUTPUT_DIR [--scale S] [--max-page N]
// Renders every SVG under ASSETS_DIR/Sprite into the texture atlas pages and their index in
// OUTPUT_DIR (see atlas_index.h for the index format).
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/atlas/atlas_builder.h"

namespace {

// The status 2 tells bad arguments from a failed build, which ends with 1.
int usage(const char* program) {
    std::fprintf(stderr, "usage: %s ASSETS_DIR OUTPUT_DIR [--scale S] [--max-page N]\n", program);
    return 2;
}

}  // namespace

// Parses the arguments, then finds, builds and writes in that order. Nothing is written until
// every sprite has been rendered and packed.
int main(int argc, char** argv) {
    std::vector<std::string> folders;
    atlas::AtlasOptions options;
    // std::stod and std::stoi throw on text that is no number or is out of range; that leads to
    // the usage text.
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            // An option in last place has no value, so it falls through to the branch for unknown
            // options.
            if ((arg == "--scale" || arg == "--max-page") && i + 1 < argc) {
                const std::string value = argv[++i];
                if (arg == "--scale")
                    options.scale = std::stod(value);
                else
                    options.max_page_size = std::stoi(value);
            } else if (arg.rfind("--", 0) == 0) {
                return usage(argv[0]);
            } else {
                folders.push_back(arg);
            }
        }
    } catch (const std::exception&) {
        return usage(argv[0]);
    }
    // Counted after the loop, because options may stand before, between or after the folders.
    if (folders.size() != 2) return usage(argv[0]);
    try {
        const auto sources = atlas::find_sprite_sources(folders[0]);
        const atlas::BuiltAtlas built = atlas::build_atlas(sources, options);
        atlas::write_atlas(built, folders[1]);
        std::printf("atlas: %zu sprites on %zu page(s)\n", built.index.sprites.size(), built.pages.size());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "atlas: %s\n", error.what());
        return 1;
    }
    return 0;
}
