#pragma once
// Resources by path: object templates, and typed assets (text, sprites, materials, clips ...)
// that are either registered in code or loaded from the asset folders by a loader for their
// type. A path that names nothing answers none.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Runtime;
class SceneObject;

// A text resource, e.g. a table.
struct TextAsset {
    std::string text;
};

// A picture used by the canvas; the pixels live in the renderer's atlas.
struct Sprite {
    std::string path;
    std::filesystem::path file;  // the source picture, when it comes from the asset folders
};

// An object-tree factory. Instantiating it builds the tree and names the root "<name>(Clone)".
struct Template {
    std::string path;
    std::function<SceneObject*(Runtime&)> build;
};

class Resources {
public:
    Resources();

    // Asset folders, searched in the order added.
    void add_root(std::filesystem::path root) { roots_.push_back(std::move(root)); }
    const std::vector<std::filesystem::path>& roots() const { return roots_; }
    // The first existing file <root>/<relative> over all roots.
    std::optional<std::filesystem::path> locate(std::string_view relative) const;

    void add_template(std::string path, std::function<SceneObject*(Runtime&)> build);
    const Template* find_template(std::string_view path) const;

    template <class T>
    void add(std::string path, std::shared_ptr<T> asset) {
        cache_[{typeid(T), std::move(path)}] = std::move(asset);
    }
    // Registers how assets of type T are made from a path (nullptr: there is none).
    template <class T>
    void set_loader(std::function<std::shared_ptr<T>(const Resources&, std::string_view path)> loader) {
        loaders_[typeid(T)] = [loader = std::move(loader)](const Resources& r,
                                                           std::string_view path) -> std::shared_ptr<void> {
            return loader(r, path);
        };
    }
    template <class T>
    std::shared_ptr<T> load(std::string_view path) {
        return std::static_pointer_cast<T>(load_untyped(typeid(T), path));
    }

private:
    using Loader = std::function<std::shared_ptr<void>(const Resources&, std::string_view)>;
    std::shared_ptr<void> load_untyped(std::type_index type, std::string_view path);

    std::vector<std::filesystem::path> roots_;
    std::map<std::string, Template, std::less<>> templates_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
    std::map<std::type_index, Loader> loaders_;
};

}  // namespace engine
