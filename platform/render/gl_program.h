#pragma once
// A linked GL shader program built from one vertex and one fragment body with the platform's
// prelude. Needs a current GL context to build, use and destroy.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include <epoxy/gl.h>

#include "render/shader_prelude.h"

namespace render {

class GlProgram {
public:
    // None, with the compiler's or linker's message in `error`, when the shaders do not build.
    static std::unique_ptr<GlProgram> build(GlslTarget target, std::string_view vertex_body,
                                            std::string_view fragment_body,
                                            std::initializer_list<std::string_view> defines, std::string& error);
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    void use() const { glUseProgram(id_); }
    // The uniform's location, -1 when the program has none of that name (GL then ignores sets).
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    explicit GlProgram(GLuint id) : id_(id) {}
    GLuint id_;
};

}  // namespace render
