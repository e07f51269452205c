/*
 * Checks how a GL shader wrapper reports failed and successful builds, and how its slot-numbered
 * uniforms are matched against the GLSL sources. The builds need a live headless context and skip
 * where there is none, while the name check is a static call on plain strings and runs without
 * one.
 */
#include "platform/render/gl/GlShader.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/render/gl/HeadlessGlContext.h"

namespace {

constexpr const char* kVertex = "void main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }\n";
constexpr const char* kFragment = "out vec4 fragColor;\nvoid main() { fragColor = vec4(1.0); }\n";
// Valid syntax, but the name is declared nowhere, so the fragment stage fails while the vertex
// stage is sound.
constexpr const char* kBroken = "out vec4 fragColor;\nvoid main() { fragColor = undeclared; }\n";

TEST(GlShaderTest, AFailedBuildSaysSoUntilItIsBuiltAgainOrReleased) {
    engine::HeadlessGlContext context;
    if (!context.ok()) GTEST_SKIP() << "no headless GL on this machine: " << context.error();
    // Declared after the context, so it is destroyed first, while the context still exists.
    engine::GlShader shader;
    std::string error;
    EXPECT_FALSE(shader.Build("broken", kVertex, kBroken, error));
    EXPECT_NE(error.find("broken"), std::string::npos) << error;
    EXPECT_TRUE(shader.failed());
    EXPECT_FALSE(shader.valid());

    shader.Release();
    EXPECT_FALSE(shader.failed()) << "a rebuilt context may build it";
    EXPECT_FALSE(shader.Build("broken", kVertex, kBroken, error));
    // Built straight after a failure with no Release between: an earlier failure must not block a
    // later build.
    ASSERT_TRUE(shader.Build("plain", kVertex, kFragment, error)) << error;
    EXPECT_FALSE(shader.failed());
    EXPECT_TRUE(shader.valid());
    shader.Release();
}

// The renderer sets uniforms by slot; the names behind the slots are checked against the
// sources when a program is made, so a misspelt or forgotten one stops the start with its name.
TEST(GlShaderTest, UniformNamesAreCheckedAgainstTheSources) {
    // Covers a plain declaration, one with a precision qualifier and an array, which is listed by
    // its bare name, without the [2].
    constexpr const char* kLit =
        "uniform vec3 uLightDir;\nuniform highp float uFog;\nuniform sampler2D uMaps[2];\n"
        "out vec4 fragColor;\nvoid main() { fragColor = vec4(uLightDir * uFog, 1.0); }\n";
    const char* sources[] = {kVertex, kLit};
    const char* const right[] = {"uLightDir", "uFog", "uMaps"};
    EXPECT_EQ(engine::GlShader::CheckUniforms(right, sources), "");
    // Two things are wrong here, an unknown name and uLightDir left without a slot; the unknown
    // name is the one reported.
    const char* const misspelt[] = {"uLightDirection", "uFog", "uMaps"};
    EXPECT_EQ(engine::GlShader::CheckUniforms(misspelt, sources),
              "no uniform named \"uLightDirection\" in its sources");
    const char* const forgotten[] = {"uLightDir", "uMaps"};
    EXPECT_EQ(engine::GlShader::CheckUniforms(forgotten, sources),
              "the uniform \"uFog\" has no slot, so it is never set");

    engine::HeadlessGlContext context;
    if (!context.ok()) GTEST_SKIP() << "no headless GL on this machine: " << context.error();
    engine::GlShader shader;
    std::string error;
    EXPECT_FALSE(shader.Build("lit", kVertex, kLit, error, "", misspelt));
    EXPECT_EQ(error, "lit: no uniform named \"uLightDirection\" in its sources");
    EXPECT_TRUE(shader.failed());
    ASSERT_TRUE(shader.Build("lit", kVertex, kLit, error, "", right)) << error;
    // A slot is the name's index in the list: 0 is uLightDir, 1 is uFog. GL gives -1 for a uniform
    // that is not active.
    EXPECT_GE(shader.Location(0), 0);
    EXPECT_GE(shader.Location(1), 0);
    // Declared and never read: the compiler leaves it out, and setting it does nothing.
    EXPECT_EQ(shader.Location(2), -1);
    EXPECT_EQ(shader.Location(3), -1) << "beyond the list";
    shader.Release();
}

}  // namespace
