/*
 * Finds files under the asset roots, keeps object templates by path and serves typed assets
 * through a cache. A load looks in the cache first, then asks the loader registered for its type,
 * which uses locate to find a file. The constructor registers the loaders for text and sprites;
 * other types need their own loader or assets added in code.
 */
#include "engine/resources.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

Resources::Resources() {
    set_loader<TextAsset>([](const Resources& r, std::string_view path) -> std::shared_ptr<TextAsset> {
        auto file = r.locate("Text/" + std::string(path) + ".txt");
        if (!file) return nullptr;
        std::ifstream in(*file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return std::make_shared<TextAsset>(TextAsset{text.str()});
    });
    set_loader<Sprite>([](const Resources& r, std::string_view path) -> std::shared_ptr<Sprite> {
        // The order is a preference: within the roots, an .svg wins over a .png of the same name.
        for (const char* extension : {".svg", ".png"})
            if (auto file = r.locate(std::string(path) + extension))
                return std::make_shared<Sprite>(Sprite{std::string(path), *file});
        return nullptr;
    });
}

std::optional<fs::path> Resources::locate(std::string_view relative) const {
    if (relative.find("..") != std::string_view::npos) return std::nullopt;  // stay inside the asset folders
    for (const fs::path& root : roots_) {
        fs::path candidate = root / std::string(relative);
        // With an error code a missing or unreadable folder counts as no match instead of
        // throwing.
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

void Resources::add_template(std::string path, std::function<SceneObject*(Runtime&)> build) {
    // Copies path, because the next line moves it into the key. Adding a path again replaces its
    // template.
    Template t{path, std::move(build)};
    templates_.insert_or_assign(std::move(path), std::move(t));
}

const Template* Resources::find_template(std::string_view path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : &it->second;
}

std::shared_ptr<void> Resources::load_untyped(std::type_index type, std::string_view path) {
    // The type is part of the key, so a text and a sprite may share a path, and load can cast the
    // untyped pointer back to the right type.
    auto key = std::make_pair(type, std::string(path));
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    std::shared_ptr<void> asset;
    if (auto loader = loaders_.find(type); loader != loaders_.end()) asset = loader->second(*this, path);
    // Misses are not cached: an asset that appears later is found, but each failed load runs the
    // loader again.
    if (asset) cache_.emplace(std::move(key), asset);
    return asset;
}

}  // namespace engine
