/*
 * Compiles the two shader stages in turn, links them and hands the program id to an owning object.
 * Each step that fails stores GL's log in the caller's error string, deletes what was made so far
 * and returns null, so an id reaches the constructor only after a successful link. The destructor
 * then deletes it.
 */
#include "render/gl_program.h"

namespace render {

namespace {

std::string info_log(GLuint object, bool is_program) {
    GLint length = 0;
    is_program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
               : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero byte but the written count does not: a 20-character
    // message gives length 21 and written 20, so the resize below drops the extra byte.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    GLsizei written = 0;
    is_program ? glGetProgramInfoLog(object, length, &written, log.data())
               : glGetShaderInfoLog(object, length, &written, log.data());
    log.resize(static_cast<std::size_t>(written));
    return log;
}

// Returns 0 on failure, an id GL never gives to a shader, so callers can test the result directly.
GLuint compile(GLenum kind, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    error = (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + info_log(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::build(GlslTarget target, std::string_view vertex_body,
                                            std::string_view fragment_body,
                                            std::initializer_list<std::string_view> defines, std::string& error) {
    GLuint vertex = compile(GL_VERTEX_SHADER, shader_source(target, ShaderStage::Vertex, vertex_body, defines), error);
    if (!vertex) return nullptr;
    GLuint fragment =
        compile(GL_FRAGMENT_SHADER, shader_source(target, ShaderStage::Fragment, fragment_body, defines), error);
    if (!fragment) {
        glDeleteShader(vertex);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // A shader deleted while attached is only marked; GL frees it when the program goes, so both
    // can be let go here whether or not the link worked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "shader link: " + info_log(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

}  // namespace render
