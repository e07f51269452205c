/*
 * Builds small shaders in a headless GL context and checks that a failed build is remembered until
 * Release() or a later successful Build() clears it.
 */
#include "platform/render/gl/GlShader.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/render/gl/HeadlessGlContext.h"

namespace {

constexpr const char* kVertex = "void main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }\n";
constexpr const char* kFragment = "out vec4 fragColor;\nvoid main() { fragColor = vec4(1.0); }\n";
// The name undeclared has no declaration, so this stage fails to compile whatever the driver.
constexpr const char* kBroken = "out vec4 fragColor;\nvoid main() { fragColor = undeclared; }\n";

TEST(GlShaderTest, AFailedBuildSaysSoUntilItIsBuiltAgainOrReleased) {
    engine::HeadlessGlContext context;
    if (!context.ok()) GTEST_SKIP() << "no headless GL on this machine: " << context.error();
    engine::GlShader shader;
    std::string error;
    EXPECT_FALSE(shader.Build("broken", kVertex, kBroken, error));
    EXPECT_NE(error.find("broken"), std::string::npos) << error;
    EXPECT_TRUE(shader.failed());
    EXPECT_FALSE(shader.valid());

    shader.Release();
    EXPECT_FALSE(shader.failed()) << "a rebuilt context may build it";
    // Fails once more on purpose, so the good build below has to clear the failed state itself,
    // with no Release() between.
    EXPECT_FALSE(shader.Build("broken", kVertex, kBroken, error));
    ASSERT_TRUE(shader.Build("plain", kVertex, kFragment, error)) << error;
    EXPECT_FALSE(shader.failed());
    EXPECT_TRUE(shader.valid());
    shader.Release();
}

}  // namespace
