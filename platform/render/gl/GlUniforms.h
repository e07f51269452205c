#pragma once

#include <iterator>
#include <span>

// Every program's uniforms by slot: the renderer sets them by these numbers, never by name, and
// each program is made with its list of names, which GlShader checks against the program's
// sources when it is made. A misspelt or forgotten name is an error at start-up, not a uniform
// that silently keeps its zero.
namespace engine::uniforms {

// The solid and see-through surfaces (Mesh.vert.glsl, Mesh.frag.glsl), every variant.
namespace mesh {
enum Slot : int {
    kViewProj,
    kLightViewProj,
    kLightDir,
    kLightColor,
    kSkyAmbient,
    kGroundAmbient,
    kCameraPos,
    kFogColor,
    kFogDensity,
    kShadows,
    kShadowTexel,
    kShadowDepthScale,
    kShadowMap,
    kModel,
    kNormalMatrix,
    kColor,
    kEmission,
    kFlat,
    kUnlit,
    kReceiveShadows,
};
inline constexpr const char* kNames[] = {
    "uViewProj",      "uLightViewProj",    "uLightDir",  "uLightColor", "uSkyAmbient",
    "uGroundAmbient", "uCameraPos",        "uFogColor",  "uFogDensity", "uShadows",
    "uShadowTexel",   "uShadowDepthScale", "uShadowMap", "uModel",      "uNormalMatrix",
    "uColor",         "uEmission",         "uFlat",      "uUnlit",      "uReceiveShadows"};
static_assert(std::size(kNames) == kReceiveShadows + 1);
}  // namespace mesh

namespace sky {
enum Slot : int { kInvViewProj, kCameraPos, kZenith, kHorizon, kGround, kSunDir, kSunColor };
inline constexpr const char* kNames[] = {"uInvViewProj", "uCameraPos", "uZenith",  "uHorizon",
                                         "uGround",      "uSunDir",    "uSunColor"};
static_assert(std::size(kNames) == kSunColor + 1);
}  // namespace sky

namespace shadow {
enum Slot : int { kModel, kLightViewProj };
inline constexpr const char* kNames[] = {"uModel", "uLightViewProj"};
static_assert(std::size(kNames) == kLightViewProj + 1);
}  // namespace shadow

namespace effect {
enum Slot : int { kViewProj, kDisc };
inline constexpr const char* kNames[] = {"uViewProj", "uDisc"};
static_assert(std::size(kNames) == kDisc + 1);
}  // namespace effect

namespace bright {
enum Slot : int { kSource, kTexel, kThreshold };
inline constexpr const char* kNames[] = {"uSource", "uTexel", "uThreshold"};
static_assert(std::size(kNames) == kThreshold + 1);
}  // namespace bright

namespace blur {
enum Slot : int { kSource, kStep };
inline constexpr const char* kNames[] = {"uSource", "uStep"};
static_assert(std::size(kNames) == kStep + 1);
}  // namespace blur

namespace copy {
enum Slot : int { kSource };
inline constexpr const char* kNames[] = {"uSource"};
static_assert(std::size(kNames) == kSource + 1);
}  // namespace copy

// The pass over the finished picture (Composite.frag.glsl), every variant.
namespace composite {
enum Slot : int {
    kScene,
    kBloom,
    kSceneTexel,
    kBloomIntensity,
    kSaturation,
    kNoise,
    kMonochrome,
    kGrain,
    kScratch,
    kTime,
    kResolution,
};
inline constexpr const char* kNames[] = {"uScene",      "uBloom", "uSceneTexel", "uBloomIntensity",
                                         "uSaturation", "uNoise", "uMonochrome", "uGrain",
                                         "uScratch",    "uTime",  "uResolution"};
static_assert(std::size(kNames) == kResolution + 1);
}  // namespace composite

namespace ui {
enum Slot : int { kScreen, kAtlas, kAtlasDistanceScale };
inline constexpr const char* kNames[] = {"uScreen", "uAtlas", "uAtlasDistanceScale"};
static_assert(std::size(kNames) == kAtlasDistanceScale + 1);
}  // namespace ui

}  // namespace engine::uniforms
