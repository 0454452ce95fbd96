// The shader prelude, and every renderer shader checked by the reference GLSL compiler for both
// dialects it must build in: desktop GL 3.3 core and OpenGL ES 3.0 (the Android port).
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "render/canvas_shaders.h"
#include "render/particle_shaders.h"
#include "render/shader_prelude.h"
#include "render/shader_sources.h"

namespace {

using render::GlslTarget;
using render::ShaderStage;

// Runs shader_source for the two dialects and two stages and checks the text alone, without a
// compiler, so this test runs even where glslangValidator is missing.
TEST(render_ShaderPrelude, PutsVersionPrecisionAndDefinesBeforeTheBody) {
    struct Case {
        GlslTarget target;
        ShaderStage stage;
        const char* first_line;
        bool float_precision;
        bool sampler_precision;
    };
    // Only the ES fragment row expects both precision lines. The desktop rows expect neither, and
    // the comparisons below fail on a line that should be absent as well as on one that is
    // missing.
    const Case cases[] = {
        {GlslTarget::Desktop330, ShaderStage::Vertex, "#version 330 core", false, false},
        {GlslTarget::Desktop330, ShaderStage::Fragment, "#version 330 core", false, false},
        {GlslTarget::Es300, ShaderStage::Vertex, "#version 300 es", true, false},
        {GlslTarget::Es300, ShaderStage::Fragment, "#version 300 es", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first_line);
        const std::string source = render::shader_source(c.target, c.stage, "void main() {}\n", {"FOG", "CHEAP"});
        // GLSL allows only comments and white space before #version, so it is compared as the very
        // first line and not searched for.
        EXPECT_EQ(source.substr(0, source.find('\n')), c.first_line);
        EXPECT_EQ(source.find("precision highp float;") != std::string::npos, c.float_precision);
        EXPECT_EQ(source.find("precision mediump sampler2D;") != std::string::npos, c.sampler_precision);
        const auto fog = source.find("#define FOG 1\n");
        const auto cheap = source.find("#define CHEAP 1\n");
        // Searching for the directive and the body as one string proves that they touch. The #line
        // restarts the numbering, so compiler messages count from the body's own first line,
        // whatever stands above it.
        const auto body = source.find("#line 1\nvoid main() {}\n");
        // These must stop the test: npos is the largest value of its type, so a missing CHEAP
        // would otherwise pass the order check after FOG.
        ASSERT_NE(fog, std::string::npos);
        ASSERT_NE(cheap, std::string::npos);
        ASSERT_NE(body, std::string::npos);
        EXPECT_LT(fog, cheap);
        EXPECT_LT(cheap, body);
        // Nothing may follow the body: its start plus 23 characters (8 for the directive, 15 for
        // the body) is the whole length.
        EXPECT_EQ(body + std::string("#line 1\nvoid main() {}\n").size(), source.size());
    }
}

// Compiles and links a vertex and fragment pair with glslangValidator; its output on failure.
class render_ReferenceCompiler : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty path skips the test from here, so its body never calls builds().
        if (std::string(DASH_GLSLANG_VALIDATOR).empty()) GTEST_SKIP() << "glslangValidator is not installed";
        // The process id and test name keep tests that run at the same time out of each other's
        // files.
        dir_ =
            std::filesystem::temp_directory_path() / ("render_glsl_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    // Runs after a skipped SetUp too; dir_ is then still empty and nothing is removed.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // True when the pair builds; `log` has the compiler's words.
    bool builds(GlslTarget target, std::string_view vertex, std::string_view fragment,
                std::initializer_list<std::string_view> defines, std::string& log) {
        const std::filesystem::path vert = dir_ / "shader.vert", frag = dir_ / "shader.frag", out = dir_ / "log";
        // The stream is a temporary, closed and flushed at the end of the statement, so the file
        // is complete before the compiler reads it.
        std::ofstream(vert) << render::shader_source(target, ShaderStage::Vertex, vertex, defines);
        std::ofstream(frag) << render::shader_source(target, ShaderStage::Fragment, fragment, defines);
        // The validator tells the stage from the .vert and .frag endings, and -l links the two,
        // which also catches mismatched interfaces. 2>&1 comes after the file redirection so that
        // both streams land in the log.
        const std::string command = std::string(DASH_GLSLANG_VALIDATOR) + " -l '" + vert.string() + "' '" +
                                    frag.string() + "' > '" + out.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(out);
        log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return status == 0;
    }

    std::filesystem::path dir_;
};

TEST_F(render_ReferenceCompiler, EveryRendererShaderBuildsForDesktopAndEs) {
    struct Program {
        const char* name;
        std::string_view vertex, fragment;
        // Holds only a view of its braced list. The list lives as long as `programs` because
        // Program is an aggregate; a constructor taking the list would leave this dangling.
        std::initializer_list<std::string_view> defines;
    };
    // The mesh pair appears four times, for the 2 × 2 combinations of its two defines.
    const Program programs[] = {
        {"mesh", render::kMeshVertexShader, render::kMeshFragmentShader, {}},
        {"mesh, cheap", render::kMeshVertexShader, render::kMeshFragmentShader, {render::kCheapShadingDefine}},
        {"mesh, textured", render::kMeshVertexShader, render::kMeshFragmentShader, {render::kTexturedDefine}},
        {"mesh, cheap, textured",
         render::kMeshVertexShader,
         render::kMeshFragmentShader,
         {render::kCheapShadingDefine, render::kTexturedDefine}},
        {"blob", render::kBlobVertexShader, render::kBlobFragmentShader, {}},
        {"canvas", render::kCanvasVertexShader, render::kCanvasFragmentShader, {}},
        {"particles", render::kParticleVertexShader, render::kParticleFragmentShader, {}},
    };
    for (const Program& p : programs)
        for (GlslTarget target : {GlslTarget::Desktop330, GlslTarget::Es300}) {
            SCOPED_TRACE(std::string(p.name) + (target == GlslTarget::Es300 ? " as ES 3.00" : " as 3.30 core"));
            std::string log;
            // EXPECT lets the remaining pairs build after a failure, so one run reports all the
            // broken ones.
            EXPECT_TRUE(builds(target, p.vertex, p.fragment, p.defines, log)) << log;
        }
}

TEST_F(render_ReferenceCompiler, TellsTheDialectsApart) {
    // Desktop GLSL turns an int into a float where one is expected; GLSL ES does not, a common
    // fault when shaders are only ever tried on a desktop.
    const std::string_view vertex = "void main() { gl_Position = vec4(0.0); }\n";
    // The integer literal is the only thing ES should reject here, as the prelude supplies the
    // float precision.
    const std::string_view fragment = "out vec4 color;\nvoid main() { float one = 1; color = vec4(one); }\n";
    std::string log;
    EXPECT_TRUE(builds(GlslTarget::Desktop330, vertex, fragment, {}, log)) << log;
    EXPECT_FALSE(builds(GlslTarget::Es300, vertex, fragment, {}, log));
}

}  // namespace
