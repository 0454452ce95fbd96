/*
 * Converts the atlas index to and from its JSON file, using the struct members as keys.
 */
#include "tools/atlas/atlas_index.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace atlas {

// The member names become the JSON keys, so renaming a member changes the file format. Reading
// throws when a listed key is missing.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(AtlasPage, file, width, height)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(AtlasEntry, page, x, y, w, h, source_w, source_h)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(AtlasIndex, padding, scale, pages, sprites)

void write_atlas_index(const AtlasIndex& index, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    out << nlohmann::json(index).dump(1) << '\n';
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

AtlasIndex read_atlas_index(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    // Syntax errors and missing or wrongly typed keys share this exception base, so all come out
    // as a runtime_error naming the file.
    try {
        return nlohmann::json::parse(in).get<AtlasIndex>();
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

}  // namespace atlas
