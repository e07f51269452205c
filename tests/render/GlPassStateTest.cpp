// The pass-state cache against what the GL context really holds afterwards.
#include <gtest/gtest.h>

#if defined(SKYPARCEL_HAVE_GL)

#include <memory>
#include <string>

#include "platform/render/gl/GlPassState.h"
#include "platform/render/gl/HeadlessGlContext.h"

namespace {

using engine::GlBlend;
using engine::GlCull;
using engine::GlPassState;

// Each test gets a context of its own, so GL starts from its default state and nothing carries
// over from another test.
class GlPassStateTest : public ::testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running, so its GL calls are not made without
    // a context.
    void SetUp() override {
        context = std::make_unique<engine::HeadlessGlContext>();
        if (!context->ok()) GTEST_SKIP() << "no headless GL on this machine: " << context->error();
    }

    // The context's state as a pass state, read back from GL.
    static GlPassState Read() {
        // Parts that are switched off keep the defaults of GlPassState, so values GL still
        // remembers for them, such as an old polygon offset, do not count as a difference.
        GlPassState s;
        s.depthTest = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
        GLboolean mask = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        s.depthWrite = mask == GL_TRUE;
        if (glIsEnabled(GL_BLEND) == GL_TRUE) {
            GLint src = 0, dst = 0;
            glGetIntegerv(GL_BLEND_SRC_RGB, &src);
            glGetIntegerv(GL_BLEND_DST_RGB, &dst);
            s.blend = src == GL_SRC_ALPHA && dst == GL_ONE_MINUS_SRC_ALPHA ? GlBlend::Alpha : GlBlend::Off;
            // Blending that is on with another function would otherwise read as Off, so it is
            // recorded as a failure of its own.
            if (s.blend == GlBlend::Off) ADD_FAILURE() << "blending with another function";
        }
        if (glIsEnabled(GL_CULL_FACE) == GL_TRUE) {
            GLint face = 0;
            glGetIntegerv(GL_CULL_FACE_MODE, &face);
            s.cull = face == GL_FRONT ? GlCull::Front : GlCull::Back;
        }
        if (glIsEnabled(GL_POLYGON_OFFSET_FILL) == GL_TRUE) {
            glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &s.offsetFactor);
            glGetFloatv(GL_POLYGON_OFFSET_UNITS, &s.offsetUnits);
        }
        return s;
    }

    // A state as text, so that a failed EXPECT_EQ prints the values; flags and enums appear as
    // numbers.
    static std::string Describe(const GlPassState& s) {
        return "depthTest=" + std::to_string(s.depthTest) + " depthWrite=" + std::to_string(s.depthWrite) +
               " blend=" + std::to_string(static_cast<int>(s.blend)) +
               " cull=" + std::to_string(static_cast<int>(s.cull)) +
               " offset=" + std::to_string(s.offsetFactor) + "/" + std::to_string(s.offsetUnits);
    }

    std::unique_ptr<engine::HeadlessGlContext> context;
};

TEST_F(GlPassStateTest, EveryStepOfAFrameLeavesTheContextAsDescribed) {
    // A frame's passes in order, with the steps where only one thing changes.
    const GlPassState steps[] = {
        {.depthWrite = true},
        {.depthTest = true, .depthWrite = true, .offsetFactor = 1.5f, .offsetUnits = 3.0f},
        {},
        {.depthTest = true, .depthWrite = true, .cull = GlCull::Back},
        {.depthTest = true, .blend = GlBlend::Alpha, .cull = GlCull::Front},
        {.depthTest = true, .blend = GlBlend::Alpha, .cull = GlCull::Back},
        {.depthTest = true, .blend = GlBlend::Alpha, .cull = GlCull::Front},
        {.depthTest = true, .blend = GlBlend::Alpha},
        {.depthTest = true, .depthWrite = true, .offsetFactor = 2.0f, .offsetUnits = 1.0f},
        {.depthTest = true, .depthWrite = true, .offsetFactor = 1.5f, .offsetUnits = 3.0f},
        {.blend = GlBlend::Alpha},
        {},
    };
    engine::GlStateCache cache;
    // The second round starts from what the first left. It adds the step from the last state,
    // where everything is off, back to depthWrite alone, and repeats states the cache has already
    // applied.
    for (int round = 0; round < 2; ++round) {
        for (const GlPassState& step : steps) {
            cache.Apply(step);
            EXPECT_EQ(Describe(Read()), Describe(step)) << "round " << round;
        }
    }
    // Neither setting is a field of GlPassState, and GL starts with GL_LESS and GL_CCW, so these
    // values show that the cache sets them itself.
    GLint func = 0, front = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    glGetIntegerv(GL_FRONT_FACE, &front);
    EXPECT_EQ(func, GL_LEQUAL);
    EXPECT_EQ(front, GL_CW);
}

TEST_F(GlPassStateTest, InvalidatedCacheRestoresStateChangedBehindItsBack) {
    engine::GlStateCache cache;
    const GlPassState opaque{.depthTest = true, .depthWrite = true, .cull = GlCull::Back};
    cache.Apply(opaque);
    // Someone else draws in between frames.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glCullFace(GL_FRONT);
    glDepthFunc(GL_ALWAYS);
    // The state last applied is the very one applied next, so without this call the cache could
    // take it as already set and leave the changes in place.
    cache.Invalidate();
    cache.Apply(opaque);
    EXPECT_EQ(Describe(Read()), Describe(opaque));
    GLint func = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    // Describe does not cover the depth function, so it is checked apart: after Invalidate, Apply
    // must also bring back what the cache sets outside GlPassState.
    EXPECT_EQ(func, GL_LEQUAL);
}

}  // namespace

#else

// Without the GL renderer in the build these pictures cannot be made: said, not passed.
TEST(GlPassStateTest, NeedsTheGlBackend) {
    GTEST_SKIP() << "built without libepoxy: the GL renderer is not part of this build";
}

#endif
