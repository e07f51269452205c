#pragma once

namespace engine::glsl {

// Shader bodies written once in the common subset of GLSL 3.30 and GLSL ES 3.00, one file each
// in shaders/ (Name.vert.glsl is kNameVertex, Name.frag.glsl kNameFragment), embedded when
// building and checked there in both dialects. GlShader puts a prelude (the version line and
// precisions) in front. World positions are the engine's (left-handed); only the
// view-projection matrices know about GL's handedness.

// "#version 330 core" for desktop GL.
extern const char* const kDesktopPrelude;
// "#version 300 es" and precisions for WebGL 2.
extern const char* const kWebGl2Prelude;

// A triangle covering the screen, from gl_VertexID alone; passes vUv in 0..1.
extern const char* const kFullScreenVertex;

// The sky on the far plane, with the sun.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;

extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

// Trails and particles: coloured, unlit, soft-edged.
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;

extern const char* const kBrightPassFragment;
extern const char* const kBlurFragment;
extern const char* const kCompositeFragment;
extern const char* const kCopyFragment;

extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::glsl
