#include "platform/render/gl/GlRenderer.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorCorrectionCurves.h"
#include "platform/render/EffectRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NoiseAndScratches.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlShaderSources.h"
#include "platform/render/gl/GlUniforms.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace engine {
namespace {

// The engine's world is left-handed and GL's eye space right-handed: mirroring z in eye space
// is the whole conversion. Screen positions, and so triangle winding on screen, stay the same.
Matrix4x4 GlViewMatrix(Vector3 position, Quaternion rotation) {
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
           Matrix4x4::TRS(position, rotation, Vector3::one()).inverse();
}

Color Mix(Color a, Color b, float t) {
    return Color::LerpUnclamped(a, b, t);
}

// Metres along the light that the shadow map covers around its focus: tall enough for the
// hills and the highest flyers.
constexpr float kShadowDepthRange = 300.0f;

// The glow is drawn at this fraction of the scene's width and height.
constexpr int kBloomDivisor = 8;

// What each pass draws with.
constexpr GlPassState kClearPass{.depthWrite = true};
constexpr GlPassState kShadowPass{
    .depthTest = true, .depthWrite = true, .cull = GlCull::Front, .offsetFactor = 1.5f, .offsetUnits = 3.0f};
constexpr GlPassState kOpaquePass{.depthTest = true, .depthWrite = true, .cull = GlCull::Back};
// See-through surfaces: inner faces first, then outer ones, over the solid scene.
constexpr GlPassState kTransparentInsidePass{
    .depthTest = true, .blend = GlBlend::Alpha, .cull = GlCull::Front};
constexpr GlPassState kTransparentOutsidePass{
    .depthTest = true, .blend = GlBlend::Alpha, .cull = GlCull::Back};
constexpr GlPassState kEffectPass{.depthTest = true, .blend = GlBlend::Alpha};
constexpr GlPassState kPostPass{};
// The sky after the solid scene: only where the depth buffer is still clear.
constexpr GlPassState kSkyBehindPass{.depthTest = true};

// The cheaper variants of the shaders, for frames that leave a feature out.
// The pass over the finished picture, by [edges smoothed][grain][colour graded]: a phone's
// rasteriser pays for every line of it at every pixel of the frame.
constexpr const char* kCompositeDefines[2][2][2] = {
    {{"#define WITHOUT_AA\n#define WITHOUT_NOISE\n#define WITHOUT_GRADING\n",
      "#define WITHOUT_AA\n#define WITHOUT_NOISE\n"},
     {"#define WITHOUT_AA\n#define WITHOUT_GRADING\n", "#define WITHOUT_AA\n"}},
    {{"#define WITHOUT_NOISE\n#define WITHOUT_GRADING\n", "#define WITHOUT_NOISE\n"},
     {"#define WITHOUT_GRADING\n", ""}},
};
// The solid surfaces' shader, by [soft shadows, hard shadows, none][normals from the triangles'
// own facets]: a software renderer runs both sides of a branch, so each surface gets the variant
// with only the side it takes.
constexpr const char* kLitDefines[3][2] = {
    {"#define SMOOTH_NORMALS\n", "#define FLAT_NORMALS\n"},
    {"#define HARD_SHADOWS\n#define SMOOTH_NORMALS\n", "#define HARD_SHADOWS\n#define FLAT_NORMALS\n"},
    {"#define WITHOUT_SHADOWS\n#define SMOOTH_NORMALS\n", "#define WITHOUT_SHADOWS\n#define FLAT_NORMALS\n"},
};
constexpr const char* kUnlit = "#define UNLIT\n#define WITHOUT_SHADOWS\n";

float MaxScale(const Matrix4x4& m) {
    float s = 0.0f;
    for (int c = 0; c < 3; ++c) {
        const Vector4 col = m.GetColumn(c);
        s = std::max(s, Vector3(col.x, col.y, col.z).magnitude());
    }
    return s;
}

}  // namespace

GlRenderer::GlRenderer(Engine& engine, Settings chosen)
    : settings(std::move(chosen)), _world(engine.System<RenderWorld>()) {
    _ok = Init();
    if (!_ok) Log::Error("renderer: " + _error);
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::Shutdown() {
    if (!_initialised) return;
    _initialised = false;
    _ok = false;
    _rendered = false;
    for (GlShader* shader : {&_skyShader, &_meshShader, &_meshUnlitShader, &_shadowShader, &_effectShader,
                             &_brightShader, &_blurShader, &_copyShader})
        shader->Release();
    for (auto& byNormals : _meshLit)
        for (GlShader& shader : byNormals) shader.Release();
    for (auto& byNoise : _composite)
        for (auto& byGrading : byNoise)
            for (GlShader& shader : byGrading) shader.Release();
    _ui.Release();
    _meshes.Release();
    for (GlRenderTarget* target : {&_scene, &_resolved, &_frame, &_bloomA, &_bloomB}) target->Release();
    if (_emptyVao) glDeleteVertexArrays(1, &_emptyVao);
    if (_effectVao) glDeleteVertexArrays(1, &_effectVao);
    if (_effectBuffer) glDeleteBuffers(1, &_effectBuffer);
    if (_shadowFramebuffer) glDeleteFramebuffers(1, &_shadowFramebuffer);
    if (_shadowTexture) glDeleteTextures(1, &_shadowTexture);
    _emptyVao = _effectVao = _effectBuffer = _shadowFramebuffer = _shadowTexture = 0;
    _shadowSize = 0;
    _shadowMapValid = false;
}

bool GlRenderer::RecreateGpuResources() {
    // Deleting a lost context's objects does nothing; it clears the names so each is made anew.
    Shutdown();
    // Deleting names the context no longer knows may have left errors behind; they are not this
    // new start's.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    _state.Invalidate();
    _error.clear();
    _ok = Init();
    if (!_ok) Log::Error("renderer: " + _error);
    return _ok;
}

bool GlRenderer::Init() {
    _initialised = true;
    // Every program is handed to the driver first and waited for last: they compile together,
    // and the font is baked meanwhile.
    struct Program {
        GlShader& shader;
        const char* name;
        const char* vertex;
        const char* fragment;
        const char* defines;
        std::span<const char* const> uniforms;
    };
    const Program programs[] = {
        {_skyShader, "sky", glsl::kSkyVertex, glsl::kSkyFragment, "", uniforms::sky::kNames},
        {_meshShader, "mesh", glsl::kMeshVertex, glsl::kMeshFragment, "", uniforms::mesh::kNames},
        {_shadowShader, "shadow", glsl::kShadowVertex, glsl::kShadowFragment, "", uniforms::shadow::kNames},
        {_effectShader, "effect", glsl::kEffectVertex, glsl::kEffectFragment, "", uniforms::effect::kNames},
        {_brightShader, "bright pass", glsl::kFullScreenVertex, glsl::kBrightPassFragment, "",
         uniforms::bright::kNames},
        {_blurShader, "blur", glsl::kFullScreenVertex, glsl::kBlurFragment, "", uniforms::blur::kNames},
        {_composite[0][0][0], "composite", glsl::kFullScreenVertex, glsl::kCompositeFragment,
         kCompositeDefines[0][0][0], uniforms::composite::kNames},
        {_copyShader, "copy", glsl::kFullScreenVertex, glsl::kCopyFragment, "", uniforms::copy::kNames},
    };
    for (const Program& p : programs) p.shader.Start(p.name, p.vertex, p.fragment, p.defines, p.uniforms);
    _ui.StartShaders();
    if (!_ui.LoadFont(settings.fontPath, _error)) return false;
    for (const Program& p : programs)
        if (!p.shader.Finish(_error)) return false;
    if (!_ui.Init(_error)) return false;

    glGenVertexArrays(1, &_emptyVao);
    glGenVertexArrays(1, &_effectVao);
    glGenBuffers(1, &_effectBuffer);
    glBindVertexArray(_effectVao);
    glBindBuffer(GL_ARRAY_BUFFER, _effectBuffer);
    const GLsizei stride = sizeof(EffectVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, r)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, u)));
    glBindVertexArray(0);

    // A surfaceless or off-screen context has no default framebuffer to present to.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _hasDefaultFramebuffer = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    GLint depthBits = 0;
    if (_hasDefaultFramebuffer)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                              &depthBits);
    _screenHasDepth = depthBits > 0;
    const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    _softwareGl = IsSoftwareRasteriser(!_underlyingRenderer.empty() ? _underlyingRenderer
                                       : rendererName               ? rendererName
                                                                    : "");
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    _samples = std::min(settings.msaaSamples, static_cast<int>(maxSamples));
    return true;
}

bool GlRenderer::IsSoftwareRasteriser(const std::string& rendererName) {
    for (const char* rasteriser : {"llvmpipe", "softpipe", "SwiftShader"})
        if (rendererName.find(rasteriser) != std::string::npos) return true;
    return false;
}

void GlRenderer::SetUnderlyingRenderer(const std::string& name) {
    if (name.empty()) return;
    // Kept for a context that comes back after a loss, whose GL_RENDERER hides it again.
    _underlyingRenderer = name;
    _softwareGl = IsSoftwareRasteriser(name);
}

void GlRenderer::SetViewport(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
    UISystem::Current().SetScreenSize(_width, _height);
}

void GlRenderer::SetSceneScale(float scale) {
    settings.sceneScale = scale;
}

void GlRenderer::SetQuality(const RenderQuality& quality) {
    settings.msaaSamples = quality.msaaSamples;
    settings.postAntialias = quality.postAntialias;
    settings.shadows = quality.shadows;
    settings.softShadows = quality.softShadows;
    settings.bloom = quality.bloom;
    settings.sceneScale = quality.sceneScale;
    settings.shadowMapSize = quality.shadowMapSize;
}

GlShader& GlRenderer::Variant(GlShader& variant, GlShader& fallback, const char* vertex, const char* fragment,
                              const char* defines, std::span<const char* const> uniforms) {
    if (variant.valid()) return variant;
    // Drawn with the fuller shader instead: slower, never wrong. A variant this driver cannot
    // build is not tried again every frame.
    if (variant.failed()) return fallback;
    std::string error;
    if (variant.Build("variant", vertex, fragment, error, defines, uniforms)) return variant;
    Log::Error("renderer: " + error);
    return fallback;
}

float GlRenderer::SceneScale() const {
    float scale = std::clamp(settings.sceneScale, 0.25f, 1.0f);
    if (_softwareGl && settings.softwareScenePixels > 0) {
        const double pixels = static_cast<double>(_width) * _height * scale * scale;
        if (pixels > settings.softwareScenePixels)
            scale *= static_cast<float>(std::sqrt(settings.softwareScenePixels / pixels));
    }
    return std::max(scale, 0.25f);
}

int GlRenderer::SceneWidth() const {
    return std::max(1, static_cast<int>(std::lround(_width * SceneScale())));
}

int GlRenderer::SceneHeight() const {
    return std::max(1, static_cast<int>(std::lround(_height * SceneScale())));
}

int GlRenderer::SceneSamples() const {
    return multisamples() ? std::max(0, std::min(settings.msaaSamples, _samples)) : 0;
}

bool GlRenderer::EnsureTargets() {
    const int samples = SceneSamples();
    const int sw = SceneWidth(), sh = SceneHeight();
    if (!_scene.Ensure(sw, sh, samples, true)) {
        // Some drivers refuse multisampling for this size or format: draw without it.
        _samples = 0;
        if (!_scene.Ensure(sw, sh, 0, true)) return false;
    }
    // A multisampled scene is resolved into a texture before anything reads it.
    if (_scene.texture() == 0) {
        if (!_resolved.Ensure(sw, sh, 0, false)) return false;
    } else {
        _resolved.Release();
    }
    // The glow is wide and soft: an eighth of the scene's width and height holds it, at a
    // sixty-fourth of the lookups.
    const int bw = std::max(1, sw / kBloomDivisor), bh = std::max(1, sh / kBloomDivisor);
    if (!_bloomA.Ensure(bw, bh, 0, false) || !_bloomB.Ensure(bw, bh, 0, false)) return false;

    const int shadowSize = settings.shadows ? std::max(16, settings.shadowMapSize) : 1;
    if (shadowSize != _shadowSize) {
        if (!_shadowTexture) glGenTextures(1, &_shadowTexture);
        if (!_shadowFramebuffer) glGenFramebuffers(1, &_shadowFramebuffer);
        glBindTexture(GL_TEXTURE_2D, _shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        _shadowSize = shadowSize;
        _shadowMapValid = false;
    }
    return true;
}

void GlRenderer::Render() {
    if (!_ok) return;
    PassDone("game");
    _stats = FrameStats{};
    UISystem* ui = UISystem::Find();
    if (_width == 0 || _height == 0) {
        _width = ui ? ui->screenWidth() : 1280;
        _height = ui ? ui->screenHeight() : 720;
    }
    const std::vector<Camera*> cameras = Camera::allCameras();
    Camera* effects = Camera::main();
    if (!effects && !cameras.empty()) effects = cameras.back();
    const PostEffects post = FindPostEffects(effects);
    // The game's first frame, when it shows nothing but the sky under the UI (the splash), goes
    // straight to the screen: the player waits for no target, glow or smoothing that such a
    // picture would barely show. The frames after it make them, while the splash still has
    // time to spare, so the first scene with land in it does not stall for them.
    const bool skyFirst = !_rendered && _world.meshRenderers().empty() && _world.effects().empty() &&
                          _hasDefaultFramebuffer && _screenHasDepth && !post.graded && !post.noise;
    if (!skyFirst && !EnsureTargets()) {
        _ok = false;
        _error = "cannot create the frame buffers";
        Log::Error("renderer: " + _error);
        return;
    }
    _stats.sceneWidth = skyFirst ? _width : _scene.width();
    _stats.sceneHeight = skyFirst ? _height : _scene.height();
    // A frame that no pass changes afterwards is drawn straight into the window's (the page's)
    // own framebuffer: no picture of the frame's size is written twice.
    _toScreen = skyFirst || (_hasDefaultFramebuffer && _screenHasDepth && _scene.texture() != 0 &&
                             !post.any() && SceneWidth() == _width && SceneHeight() == _height);
    _stats.toScreen = _toScreen;

    _state.Invalidate();
    BindSceneTarget();
    _state.Apply(kClearPass);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (size_t i = 0; i < cameras.size(); ++i) RenderCamera(*cameras[i], i == 0);

    _output = _toScreen ? nullptr : ApplyPostEffects(post);

    if (ui) {
        // Anything the frame's steps changed in the hierarchy is laid out before it is drawn.
        for (Canvas* canvas : ui->CanvasesInDrawOrder()) canvas->rectTransform().ForceUpdateRectTransforms();
        if (_output) {
            _output->Bind();
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, _width, _height);
        }
        const int layouts = _ui.layoutsMade(), uploads = _ui.uploads();
        _stats.uiQuads = _ui.Draw(*ui, _width, _height, _state);
        _stats.textLayouts = _ui.layoutsMade() - layouts;
        _stats.uiUploaded = _ui.uploads() != uploads;
        _stats.drawCalls += _ui.drawCalls();
        _stats.triangles += 2LL * _stats.uiQuads;
        PassDone("ui");
    }

    if (_hasDefaultFramebuffer && _output) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, _width, _height);
        Copy(*_output);
        PassDone("present");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _meshes.CollectGarbage();
    _rendered = true;
}

GlRenderer::View GlRenderer::MakeView(const Camera& camera) const {
    View view;
    const Transform& t = camera.transform();
    view.position = t.position();
    const Quaternion rotation = t.rotation();
    view.right = rotation * Vector3::right();
    view.up = rotation * Vector3::up();
    view.forward = rotation * Vector3::forward();
    const float aspect = static_cast<float>(_width) / static_cast<float>(_height);
    const Matrix4x4 projection =
        Matrix4x4::Perspective(camera.fieldOfView, aspect, camera.nearClipPlane,
                               std::max(camera.farClipPlane, camera.nearClipPlane + 0.01f));
    view.viewProj = projection * GlViewMatrix(view.position, rotation);
    // The clip-space planes, pulled out of the rows of the matrix.
    const Vector4 r0 = view.viewProj.GetRow(0), r1 = view.viewProj.GetRow(1), r2 = view.viewProj.GetRow(2),
                  r3 = view.viewProj.GetRow(3);
    const Vector4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const float length = planes[i].xyz().magnitude();
        const Vector4 p = length > 0.0f ? planes[i] / length : planes[i];
        view.planes[i][0] = p.x;
        view.planes[i][1] = p.y;
        view.planes[i][2] = p.z;
        view.planes[i][3] = p.w;
    }
    return view;
}

namespace {

bool Inside(const float (*planes)[4], int count, Vector3 c, float radius) {
    for (int i = 0; i < count; ++i) {
        const float* p = planes[i];
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
    }
    return true;
}

}  // namespace

bool GlRenderer::Visible(const View& view, Vector3 c, float radius) const {
    return Inside(view.planes, 6, c, radius);
}

void GlRenderer::DrawMeshParts(const GlMeshCache::GpuMesh& gpu, const Matrix4x4& model,
                               const float (*planes)[4], int planeCount) {
    if (gpu.parts.empty()) {
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        CountDraw(gpu.indexCount);
        return;
    }
    const float scale = MaxScale(model);
    GLsizei first = 0, count = 0;
    const auto flush = [&] {
        if (count == 0) return;
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(first) * sizeof(uint32_t)));
        CountDraw(count);
        count = 0;
    };
    for (const GlMeshCache::GpuMesh::Part& part : gpu.parts) {
        if (!Inside(planes, planeCount, model.MultiplyPoint3x4(part.center), part.radius * scale)) {
            ++_stats.meshPartsCulled;
            continue;
        }
        // Neighbouring parts in the buffer go in one draw.
        if (count > 0 && first + count == part.firstIndex) {
            count += part.indexCount;
        } else {
            flush();
            first = part.firstIndex;
            count = part.indexCount;
        }
    }
    flush();
}

GlRenderer::Lighting GlRenderer::MakeLighting(const Camera& camera, const View& view) const {
    Lighting light;
    const Light* sun = Light::main();
    if (sun) {
        light.direction = sun->direction().normalized();
        light.color = sun->color * sun->intensity;
        light.shadows = sun->shadows;
    } else {
        // Without a light of its own a scene gets a warm afternoon sun from behind the left shoulder.
        light.direction = (Quaternion::Euler(50.0f, 30.0f, 0.0f) * Vector3::forward()).normalized();
        light.color = Color(1.0f, 0.96f, 0.88f) * 1.05f;
        light.shadows = true;
    }
    light.shadows = light.shadows && settings.shadows;

    const Color bg = camera.backgroundColor;
    light.horizon = Mix(bg, Color::white(), 0.5f);
    light.zenith = Color(bg.r * 0.5f, bg.g * 0.72f, std::min(1.0f, bg.b * 0.98f));
    light.ground = Mix(light.horizon, Color(0.45f, 0.55f, 0.4f), 0.4f);
    light.skyAmbient = Mix(light.horizon, light.zenith, 0.5f) * 0.7f;
    light.groundAmbient = Color(0.42f, 0.4f, 0.33f) * 0.45f;

    if (light.shadows) {
        // A square of shadow around what the camera looks at, snapped to whole texels so the
        // edges do not crawl as the camera moves.
        const float half = settings.shadowDistance * 0.5f;
        const Vector3 focus = view.position + view.forward * (half * 0.8f);
        const Quaternion rotation = Quaternion::LookRotation(
            light.direction, std::fabs(light.direction.y) > 0.99f ? Vector3::forward() : Vector3::up());
        const Matrix4x4 lightView = GlViewMatrix(Vector3::zero(), rotation);
        Vector3 center = lightView.MultiplyPoint3x4(focus);
        const float texel = 2.0f * half / static_cast<float>(_shadowSize);
        center.x = std::floor(center.x / texel) * texel;
        center.y = std::floor(center.y / texel) * texel;
        const float depth = -center.z;
        const Matrix4x4 projection =
            Matrix4x4::Ortho(center.x - half, center.x + half, center.y - half, center.y + half,
                             depth - kShadowDepthRange * 0.5f, depth + kShadowDepthRange * 0.5f);
        light.viewProj = projection * lightView;
    } else {
        light.viewProj = Matrix4x4::identity();
    }
    return light;
}

void GlRenderer::RenderCamera(Camera& camera, bool first) {
    const View view = MakeView(camera);
    const Lighting light = MakeLighting(camera, view);

    const std::vector<MeshRenderer*>& renderers = _world.meshRenderers();
    // Nothing to cast a shadow, and a frame of only sky may have made no shadow map.
    if (light.shadows && !renderers.empty()) {
        RenderShadowMap(renderers, light, view);
        PassDone("shadow map");
    }

    BindSceneTarget();
    if (!first) {
        _state.Apply(kClearPass);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The sky goes in between the solid and the see-through parts of the scene.
    DrawMeshes(renderers, view, light, camera.clearFlags == CameraClearFlags::Skybox);
    DrawEffects(view);
    PassDone("effects");
}

void GlRenderer::DrawSky(const View& view, const Lighting& light) {
    _state.Apply(kSkyBehindPass);
    _skyShader.Use();
    _skyShader.Set(uniforms::sky::kInvViewProj, view.viewProj.inverse());
    _skyShader.Set(uniforms::sky::kCameraPos, view.position);
    _skyShader.SetRgb(uniforms::sky::kZenith, light.zenith);
    _skyShader.SetRgb(uniforms::sky::kHorizon, light.horizon);
    _skyShader.SetRgb(uniforms::sky::kGround, light.ground);
    _skyShader.Set(uniforms::sky::kSunDir, light.direction);
    _skyShader.SetRgb(uniforms::sky::kSunColor, light.color);
    DrawFullScreen();
}

void GlRenderer::RenderShadowMap(const std::vector<MeshRenderer*>& renderers, const Lighting& light,
                                 const View& view) {
    (void)view;
    const Vector4 r0 = light.viewProj.GetRow(0), r1 = light.viewProj.GetRow(1), r3 = light.viewProj.GetRow(3);
    const Vector4 sides[4] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1};
    float planes[4][4];
    for (int i = 0; i < 4; ++i) {
        const float length = sides[i].xyz().magnitude();
        const Vector4 p = length > 0.0f ? sides[i] / length : sides[i];
        planes[i][0] = p.x;
        planes[i][1] = p.y;
        planes[i][2] = p.z;
        planes[i][3] = p.w;
    }
    using Caster = ShadowCaster;
    std::vector<Caster>& casters = _shadowCasters;
    casters.clear();
    for (const MeshRenderer* renderer : renderers) {
        if (!renderer->castShadows || renderer->material.isTransparent() || renderer->material.unlit)
            continue;
        const GlMeshCache::GpuMesh* gpu = _meshes.Get(renderer->meshHandle());
        if (!gpu) continue;
        const Matrix4x4 model = renderer->transform().localToWorldMatrix();
        const Vector3 c = model.MultiplyPoint3x4(gpu->center);
        const float radius = gpu->radius * MaxScale(model);
        if (Inside(planes, 4, c, radius)) casters.push_back({gpu, model});
    }
    // The map holds depths that only the light's square and what stands in it change: where
    // neither moved since the last map (a still camera over still scenery, as in the menus), it
    // is used again rather than drawn anew.
    ShadowSignature signature;
    signature.lightViewProj = light.viewProj;
    signature.size = _shadowSize;
    for (const Caster& caster : casters)
        signature.casters.push_back({caster.gpu->vao, caster.gpu->revision, caster.model});
    _stats.shadowCasters = static_cast<int>(casters.size());
    if (_shadowMapValid && signature == _shadowSignature) {
        _stats.shadowMapReused = true;
        return;
    }
    _shadowSignature = std::move(signature);
    _shadowMapValid = true;

    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glViewport(0, 0, _shadowSize, _shadowSize);
    _state.Apply(kShadowPass);
    glClear(GL_DEPTH_BUFFER_BIT);
    _shadowShader.Use();
    _shadowShader.Set(uniforms::shadow::kLightViewProj, light.viewProj);
    for (const Caster& caster : casters) {
        _shadowShader.Set(uniforms::shadow::kModel, caster.model);
        glBindVertexArray(caster.gpu->vao);
        DrawMeshParts(*caster.gpu, caster.model, planes, 4);
    }
    glBindVertexArray(0);
}

void GlRenderer::DrawMeshes(const std::vector<MeshRenderer*>& renderers, const View& view,
                            const Lighting& light, bool sky) {
    struct Item {
        const MeshRenderer* renderer;
        const GlMeshCache::GpuMesh* gpu;
        Matrix4x4 model;
        float distance;
    };
    std::vector<Item> opaque, transparent;
    for (const MeshRenderer* renderer : renderers) {
        const GlMeshCache::GpuMesh* gpu = _meshes.Get(renderer->meshHandle());
        if (!gpu) continue;
        const Matrix4x4 model = renderer->transform().localToWorldMatrix();
        const Vector3 c = model.MultiplyPoint3x4(gpu->center);
        if (!Visible(view, c, gpu->radius * MaxScale(model))) {
            ++_stats.meshesCulled;
            continue;
        }
        Item item{renderer, gpu, model, (c - view.position).sqrMagnitude()};
        (renderer->material.isTransparent() ? transparent : opaque).push_back(item);
    }
    std::sort(transparent.begin(), transparent.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
    // Solid surfaces near to far, so the depth test spares the shading of what they hide; those
    // that take no shadow (the far hills, the plain, the clouds) with the shader that looks up
    // none, which a software renderer would otherwise run for them all the same.
    const auto receives = [&light](const Item& item) {
        return light.shadows && item.renderer->receiveShadows && !item.renderer->material.unlit;
    };
    const auto unlit = [](const Item& item) { return item.renderer->material.unlit; };
    const auto flat = [](const Item& item) { return item.renderer->material.flatShading; };
    // Grouped by the shader they take, so it changes a few times a frame.
    std::sort(opaque.begin(), opaque.end(), [&](const Item& a, const Item& b) {
        if (receives(a) != receives(b)) return receives(a);
        if (unlit(a) != unlit(b)) return unlit(b);
        if (flat(a) != flat(b)) return flat(a);
        return a.distance < b.distance;
    });

    _state.Apply(kOpaquePass);
    // Each variant is built the first time a surface takes it; surfaces that ignore the light
    // (the clouds, the glowing zones and beacons) skip the lighting altogether.
    const int shadowKind = !light.shadows ? 2 : settings.softShadows ? 0 : 1;
    const auto shaderFor = [&](const Item& item) -> GlShader& {
        if (unlit(item))
            return Variant(_meshUnlitShader, _meshShader, glsl::kMeshVertex, glsl::kMeshFragment, kUnlit,
                           uniforms::mesh::kNames);
        const int kind = receives(item) ? shadowKind : 2;
        const int facets = flat(item) ? 1 : 0;
        return Variant(_meshLit[kind][facets], _meshShader, glsl::kMeshVertex, glsl::kMeshFragment,
                       kLitDefines[kind][facets], uniforms::mesh::kNames);
    };
    GlShader* current = nullptr;
    const auto use = [&](GlShader& shader) {
        if (current == &shader) return;
        current = &shader;
        UseMeshShader(shader, view, light);
    };
    const auto draw = [&](const Item& item) {
        const Material& m = item.renderer->material;
        GlShader& s = *current;
        s.Set(uniforms::mesh::kModel, item.model);
        s.SetMatrix3(uniforms::mesh::kNormalMatrix, item.model.inverse().transpose());
        s.SetRgba(uniforms::mesh::kColor, m.color);
        s.SetRgb(uniforms::mesh::kEmission, m.emission);
        s.Set(uniforms::mesh::kFlat, m.flatShading ? 1 : 0);
        s.Set(uniforms::mesh::kUnlit, m.unlit ? 1 : 0);
        s.Set(uniforms::mesh::kReceiveShadows, item.renderer->receiveShadows ? 1 : 0);
        glBindVertexArray(item.gpu->vao);
        DrawMeshParts(*item.gpu, item.model, view.planes, 6);
        ++_stats.meshesDrawn;
    };
    for (const Item& item : opaque) {
        use(shaderFor(item));
        draw(item);
    }
    PassDone("opaque");
    if (sky) {
        DrawSky(view, light);
        current = nullptr;
        PassDone("sky");
    }

    // See-through surfaces: far to near, each one's inner faces before its outer ones; they
    // take shadows too.
    for (const Item& item : transparent) {
        use(shaderFor(item));
        _state.Apply(kTransparentInsidePass);
        draw(item);
        _state.Apply(kTransparentOutsidePass);
        draw(item);
    }
    glBindVertexArray(0);
    PassDone("transparent");
}

void GlRenderer::UseMeshShader(GlShader& s, const View& view, const Lighting& light) {
    s.Use();
    s.Set(uniforms::mesh::kViewProj, view.viewProj);
    s.Set(uniforms::mesh::kLightViewProj, light.viewProj);
    s.Set(uniforms::mesh::kLightDir, light.direction);
    s.SetRgb(uniforms::mesh::kLightColor, light.color);
    s.SetRgb(uniforms::mesh::kSkyAmbient, light.skyAmbient);
    s.SetRgb(uniforms::mesh::kGroundAmbient, light.groundAmbient);
    s.Set(uniforms::mesh::kCameraPos, view.position);
    s.SetRgb(uniforms::mesh::kFogColor, light.horizon);
    s.Set(uniforms::mesh::kFogDensity, settings.fogDensity);
    s.Set(uniforms::mesh::kShadows, light.shadows ? 1 : 0);
    s.Set(uniforms::mesh::kShadowTexel, 1.0f / static_cast<float>(std::max(1, _shadowSize)));
    // Depth in the map runs 0..1 over the light's range; a metre of bias is this much depth.
    s.Set(uniforms::mesh::kShadowDepthScale, 1.0f / kShadowDepthRange);
    s.Set(uniforms::mesh::kShadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::DrawEffects(const View& view) {
    _effectVertices.clear();
    _effectRuns.clear();
    const EffectView seen{view.position, view.right, view.up};
    for (const EffectRenderer* effect : _world.effects()) {
        const size_t first = _effectVertices.size();
        const int pieces = effect->AppendGeometry(seen, _effectVertices);
        (effect->shape() == EffectShape::Ribbon ? _stats.trailSegments : _stats.particles) += pieces;
        if (_effectVertices.size() == first) continue;
        // The effects come grouped by shape, so each shape is one draw.
        if (_effectRuns.empty() || _effectRuns.back().shape != effect->shape())
            _effectRuns.push_back({effect->shape(), first, 0});
        _effectRuns.back().count = _effectVertices.size() - _effectRuns.back().first;
    }
    if (_effectVertices.empty()) return;

    _state.Apply(kEffectPass);
    _effectShader.Use();
    _effectShader.Set(uniforms::effect::kViewProj, view.viewProj);
    glBindVertexArray(_effectVao);
    glBindBuffer(GL_ARRAY_BUFFER, _effectBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_effectVertices.size() * sizeof(EffectVertex)),
                 _effectVertices.data(), GL_STREAM_DRAW);
    for (const EffectRun& run : _effectRuns) {
        _effectShader.Set(uniforms::effect::kDisc, run.shape == EffectShape::Disc ? 1 : 0);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        CountDraw(static_cast<long long>(run.count));
    }
    glBindVertexArray(0);
}

void GlRenderer::CountDraw(long long vertices) {
    ++_stats.drawCalls;
    _stats.triangles += vertices / 3;
}

void GlRenderer::DrawFullScreen() {
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDraw(3);
    glBindVertexArray(0);
}

void GlRenderer::Blit(const GlRenderTarget& from, const GlRenderTarget& to) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.framebuffer());
    glBlitFramebuffer(0, 0, from.width(), from.height(), 0, 0, to.width(), to.height(), GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

void GlRenderer::Copy(const GlRenderTarget& from) {
    _state.Apply(kPostPass);
    _copyShader.Use();
    _copyShader.Set(uniforms::copy::kSource, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, from.texture());
    DrawFullScreen();
}

void GlRenderer::DrawBloom(const GlRenderTarget& source, float threshold) {
    _state.Apply(kPostPass);
    glActiveTexture(GL_TEXTURE0);
    _bloomA.Bind();
    _brightShader.Use();
    _brightShader.Set(uniforms::bright::kSource, 0);
    // Four filtered lookups spread over the source pixels under each glow pixel.
    const float spread = static_cast<float>(kBloomDivisor) * 0.25f;
    _brightShader.Set(uniforms::bright::kTexel, Vector2(spread / static_cast<float>(source.width()),
                                                        spread / static_cast<float>(source.height())));
    _brightShader.Set(uniforms::bright::kThreshold, threshold);
    glBindTexture(GL_TEXTURE_2D, source.texture());
    DrawFullScreen();
    _blurShader.Use();
    _blurShader.Set(uniforms::blur::kSource, 0);
    // As wide as the glow was at a quarter of the size with two rounds.
    constexpr float kSpread = 1.5f;
    _blurShader.Set(uniforms::blur::kStep, Vector2(kSpread / static_cast<float>(_bloomA.width()),
                                                   kSpread / static_cast<float>(_bloomA.height())));
    _bloomB.Bind();
    glBindTexture(GL_TEXTURE_2D, _bloomA.texture());
    DrawFullScreen();
}

GlRenderer::PostEffects GlRenderer::FindPostEffects(Camera* camera) const {
    PostEffects post;
    const ColorCorrectionCurves* grading = nullptr;
    if (camera) {
        for (ImageEffect* effect : camera->ImageEffects()) {
            if (auto* b = dynamic_cast<Bloom*>(effect)) post.bloom = b;
            if (auto* g = dynamic_cast<ColorCorrectionCurves*>(effect)) grading = g;
            if (auto* n = dynamic_cast<NoiseAndScratches*>(effect)) post.noise = n;
        }
    }
    post.bloomOn = settings.bloom && post.bloom && post.bloom->intensity > 0.0f;
    post.saturation = grading ? grading->saturation : 1.0f;
    post.graded = std::fabs(post.saturation - 1.0f) > 0.001f;
    // Samples asked for and not had (a software rasteriser) are smoothed after all the same.
    post.antialias = SceneSamples() == 0 && (settings.postAntialias || settings.msaaSamples > 0);
    return post;
}

void GlRenderer::BindSceneTarget() {
    if (_toScreen) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, _width, _height);
    } else {
        _scene.Bind();
    }
}

GlRenderTarget* GlRenderer::ApplyPostEffects(const PostEffects& post) {
    const bool fullSize = _scene.width() == _width && _scene.height() == _height;
    const bool multisampled = _scene.texture() == 0;
    if (!post.any()) {
        // Nothing changes the picture's own pixels: the scene is the frame, or is resolved (at
        // its own size) or scaled up into it.
        if (!multisampled && fullSize) return &_scene;
        if (multisampled && fullSize) {
            if (!_frame.Ensure(_width, _height, 0, false)) return FrameTargetMissing();
            Blit(_scene, _frame);
            PassDone("resolve");
            return &_frame;
        }
        if (multisampled) Blit(_scene, _resolved);
        GlRenderTarget* out = nullptr;
        if (!BindPictureTarget(out)) return FrameTargetMissing();
        Copy(multisampled ? _resolved : _scene);
        PassDone("resolve");
        return out;
    }

    if (multisampled) {
        Blit(_scene, _resolved);
        PassDone("resolve");
    }
    const GlRenderTarget& scene = multisampled ? _resolved : _scene;
    if (post.bloomOn) {
        DrawBloom(scene, post.bloom->threshold);
        PassDone("bloom");
    }
    GlRenderTarget* out = nullptr;
    if (!BindPictureTarget(out)) return FrameTargetMissing();
    _state.Apply(kPostPass);
    // One pass does all that is asked of the picture, scaling it up on the way. The grain shows
    // only for a moment after a crash, the smoothing only where the scene has no samples.
    const int aa = post.antialias ? 1 : 0, grain = post.noise ? 1 : 0, graded = post.graded ? 1 : 0;
    GlShader& s =
        Variant(_composite[aa][grain][graded], _composite[0][0][0], glsl::kFullScreenVertex,
                glsl::kCompositeFragment, kCompositeDefines[aa][grain][graded], uniforms::composite::kNames);
    s.Use();
    s.Set(uniforms::composite::kScene, 0);
    s.Set(uniforms::composite::kBloom, 1);
    s.Set(uniforms::composite::kSceneTexel,
          Vector2(1.0f / static_cast<float>(scene.width()), 1.0f / static_cast<float>(scene.height())));
    s.Set(uniforms::composite::kBloomIntensity, post.bloomOn ? post.bloom->intensity : 0.0f);
    s.Set(uniforms::composite::kSaturation, post.saturation);
    s.Set(uniforms::composite::kNoise, grain);
    if (const NoiseAndScratches* noise = post.noise) {
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        s.Set(uniforms::composite::kMonochrome, noise->monochrome ? 1 : 0);
        s.Set(uniforms::composite::kGrain,
              Mathf::Lerp(noise->grainIntensityMin, noise->grainIntensityMax, unit(_noiseRandom)));
        s.Set(uniforms::composite::kScratch,
              Mathf::Lerp(noise->scratchIntensityMin, noise->scratchIntensityMax, unit(_noiseRandom)));
        s.Set(uniforms::composite::kTime, Time::realtimeSinceStartup());
        s.Set(uniforms::composite::kResolution,
              Vector2(static_cast<float>(_width), static_cast<float>(_height)));
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _bloomB.texture());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.texture());
    DrawFullScreen();
    PassDone("composite");
    return out;
}

bool GlRenderer::BindPictureTarget(GlRenderTarget*& out) {
    if (_hasDefaultFramebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, _width, _height);
        out = nullptr;
        return true;
    }
    out = &_frame;
    if (!_frame.Ensure(_width, _height, 0, false)) return false;
    _frame.Bind();
    return true;
}

GlRenderTarget* GlRenderer::FrameTargetMissing() {
    _ok = false;
    _error = "cannot create the frame buffer";
    Log::Error("renderer: " + _error);
    return &_scene;
}

bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba) {
    if (!_ok || !_rendered) return false;
    const size_t row = static_cast<size_t>(_width) * 4;
    std::vector<uint8_t> raw(row * static_cast<size_t>(_height));
    // Errors left over from earlier calls must not be taken for a failed read.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _output ? _output->framebuffer() : 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's first row is the bottom one; pictures start at the top.
    rgba.resize(raw.size());
    for (int y = 0; y < _height; ++y) {
        std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(row) * (_height - 1 - y), row,
                    rgba.begin() + static_cast<std::ptrdiff_t>(row) * y);
    }
    return glGetError() == GL_NO_ERROR;
}

bool GlRenderer::SavePng(const std::string& path) {
    std::vector<uint8_t> rgba;
    if (!ReadPixels(rgba)) return false;
    return stbi_write_png(path.c_str(), _width, _height, 4, rgba.data(), _width * 4) != 0;
}

}  // namespace engine
