#include "render/shader_prelude.h"

namespace render {

GlslTarget native_glsl_target() {
#if defined(__ANDROID__)
    return GlslTarget::Es300;
#else
    return GlslTarget::Desktop330;
#endif
}

std::string shader_source(GlslTarget target, ShaderStage stage, std::string_view body,
                          std::initializer_list<std::string_view> defines) {
    std::string source;
    if (target == GlslTarget::Es300) {
        source = "#version 300 es\n";
        // Fragment shaders have no default float precision in ES; highp is required of every
        // ES 3.0 device, and world positions in the fog distance need it.
        source += "precision highp float;\nprecision highp int;\n";
        if (stage == ShaderStage::Fragment) source += "precision mediump sampler2D;\n";
    } else {
        source = "#version 330 core\n";
    }
    for (std::string_view name : defines) {
        source += "#define ";
        source += name;
        source += " 1\n";
    }
    source += "#line 1\n";
    source += body;
    return source;
}

}  // namespace render
