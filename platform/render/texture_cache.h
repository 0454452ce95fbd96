#pragma once
// Material textures by name, loaded once from the asset folders as PNG pictures ("Road/Asphalt"
// reads <root>/Road/Asphalt.png, a name with an extension is taken as it is). A material
// without a texture, or with one that does not load, samples plain white, so that one shader
// serves both. Needs a current GL context.
#include <map>
#include <string>
#include <string_view>

#include <epoxy/gl.h>

namespace engine {
class Resources;
}

namespace render {

class TextureCache {
public:
    TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    GLuint get(const engine::Resources& resources, std::string_view name);

private:
    GLuint load(const engine::Resources& resources, std::string_view name);

    GLuint white_ = 0;
    std::map<std::string, GLuint, std::less<>> textures_;
};

}  // namespace render
