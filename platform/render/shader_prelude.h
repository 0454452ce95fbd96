#pragma once
// One shader source serves desktop GL 3.3 core and OpenGL ES 3.0: the body is written in the
// common subset (in/out, layout locations, texture()), and a prelude with the version line,
// the precision statements and the variant's defines goes in front of it.
#include <initializer_list>
#include <string>
#include <string_view>

namespace render {

enum class GlslTarget { Desktop330, Es300 };
enum class ShaderStage { Vertex, Fragment };

// The dialect of the platform this is built for (ES on Android, desktop GL elsewhere).
GlslTarget native_glsl_target();

// The full source: version line, precision (ES), "#define NAME 1" per define, then the body.
std::string shader_source(GlslTarget target, ShaderStage stage, std::string_view body,
                          std::initializer_list<std::string_view> defines = {});

}  // namespace render
