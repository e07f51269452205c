/*
 * Moves the context from the last applied pass state to the next with only the GL calls that
 * differ. This holds only if changes made elsewhere are followed by Invalidate.
 */
#include "platform/render/gl/GlPassState.h"

namespace engine {
namespace {

void Toggle(GLenum capability, bool on) {
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

}  // namespace

void GlStateCache::Apply(const GlPassState& next) {
    const bool all = !_known;
    if (all) {
        // No pass varies these two, so they are sent only when the context's state is unknown.
        glDepthFunc(GL_LEQUAL);
        glFrontFace(GL_CW);
    }
    if (all || next.depthTest != _current.depthTest) Toggle(GL_DEPTH_TEST, next.depthTest);
    if (all || next.depthWrite != _current.depthWrite) glDepthMask(next.depthWrite ? GL_TRUE : GL_FALSE);
    if (all || next.blend != _current.blend) {
        Toggle(GL_BLEND, next.blend != GlBlend::Off);
        if (next.blend == GlBlend::Alpha)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // The alpha factors zero and one keep the target's coverage: 0.4 stays 0.4 however much
        // light is added.
        if (next.blend == GlBlend::Add) glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    }
    if (all || next.cull != _current.cull) {
        Toggle(GL_CULL_FACE, next.cull != GlCull::Off);
        if (next.cull != GlCull::Off) glCullFace(next.cull == GlCull::Front ? GL_FRONT : GL_BACK);
    }
    const bool offset = next.offsetFactor != 0.0f || next.offsetUnits != 0.0f;
    const bool wasOffset = _current.offsetFactor != 0.0f || _current.offsetUnits != 0.0f;
    if (all || offset != wasOffset) Toggle(GL_POLYGON_OFFSET_FILL, offset);
    // Going from 1.5 and 3 to zeros only disables the offset; the zeros are remembered, so
    // returning sends both values again.
    if (offset &&
        (all || next.offsetFactor != _current.offsetFactor || next.offsetUnits != _current.offsetUnits))
        glPolygonOffset(next.offsetFactor, next.offsetUnits);
    _current = next;
    _known = true;
}

}  // namespace engine
