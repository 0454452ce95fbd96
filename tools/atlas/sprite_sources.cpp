/*
 * Collects the SVG files below the Sprite folder, subfolders included, and derives each sprite's
 * name from its path.
 */
#include "tools/atlas/sprite_sources.h"

#include <algorithm>
#include <stdexcept>

namespace atlas {

std::vector<SpriteSource> find_sprite_sources(const std::filesystem::path& assets_root) {
    const std::filesystem::path sprite_root = assets_root / "Sprite";
    if (!std::filesystem::is_directory(sprite_root))
        throw std::runtime_error(sprite_root.string() + " is not a folder");
    std::vector<SpriteSource> sources;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sprite_root)) {
        // The comparison is exact, so a file ending in ".SVG" is skipped.
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        // Taken relative to the assets folder, so the name keeps its leading "Sprite/".
        std::filesystem::path relative = entry.path().lexically_relative(assets_root);
        relative.replace_extension();
        sources.push_back({relative.generic_string(), entry.path()});
    }
    // Directory iteration has no specified order; sorting keeps the result the same between runs.
    std::sort(sources.begin(), sources.end(),
              [](const SpriteSource& a, const SpriteSource& b) { return a.resource_path < b.resource_path; });
    return sources;
}

}  // namespace atlas
