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

// What each pass draws with.
constexpr GlPassState kClearPass{.depthWrite = true};
constexpr GlPassState kShadowPass{
    .depthTest = true, .depthWrite = true, .offsetFactor = 1.5f, .offsetUnits = 3.0f};
constexpr GlPassState kSkyPass{};
constexpr GlPassState kOpaquePass{.depthTest = true, .depthWrite = true, .cull = GlCull::Back};
// See-through surfaces: inner faces first, then outer ones, over the solid scene.
constexpr GlPassState kTransparentInsidePass{
    .depthTest = true, .blend = GlBlend::Alpha, .cull = GlCull::Front};
constexpr GlPassState kTransparentOutsidePass{
    .depthTest = true, .blend = GlBlend::Alpha, .cull = GlCull::Back};
constexpr GlPassState kEffectPass{.depthTest = true, .blend = GlBlend::Alpha};
constexpr GlPassState kPostPass{};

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
    for (GlShader* shader : {&_skyShader, &_meshShader, &_shadowShader, &_effectShader, &_brightShader,
                             &_blurShader, &_compositeShader})
        shader->Release();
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
    if (!_skyShader.Build("sky", glsl::kFullScreenVertex, glsl::kSkyFragment, _error)) return false;
    if (!_meshShader.Build("mesh", glsl::kMeshVertex, glsl::kMeshFragment, _error)) return false;
    if (!_shadowShader.Build("shadow", glsl::kShadowVertex, glsl::kShadowFragment, _error)) return false;
    if (!_effectShader.Build("effect", glsl::kEffectVertex, glsl::kEffectFragment, _error)) return false;
    if (!_brightShader.Build("bright pass", glsl::kFullScreenVertex, glsl::kBrightPassFragment, _error))
        return false;
    if (!_blurShader.Build("blur", glsl::kFullScreenVertex, glsl::kBlurFragment, _error)) return false;
    if (!_compositeShader.Build("composite", glsl::kFullScreenVertex, glsl::kCompositeFragment, _error))
        return false;
    if (!_ui.Init(settings.fontPath, _error)) return false;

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
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    _samples = std::min(settings.msaaSamples, static_cast<int>(maxSamples));
    return true;
}

void GlRenderer::SetViewport(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
    UISystem::Current().SetScreenSize(_width, _height);
}

void GlRenderer::SetSceneScale(float scale) {
    settings.sceneScale = scale;
}

int GlRenderer::SceneWidth() const {
    return std::max(1, static_cast<int>(std::lround(_width * std::clamp(settings.sceneScale, 0.25f, 1.0f))));
}

int GlRenderer::SceneHeight() const {
    return std::max(1, static_cast<int>(std::lround(_height * std::clamp(settings.sceneScale, 0.25f, 1.0f))));
}

bool GlRenderer::EnsureTargets() {
    const int samples = std::min(settings.msaaSamples, _samples);
    const int sw = SceneWidth(), sh = SceneHeight();
    if (!_scene.Ensure(sw, sh, samples, true)) {
        // Some drivers refuse multisampling for this size or format: draw without it.
        _samples = 0;
        if (!_scene.Ensure(sw, sh, 0, true)) return false;
    }
    if (!_resolved.Ensure(sw, sh, 0, false)) return false;
    if (!_frame.Ensure(_width, _height, 0, false)) return false;
    const int bw = std::max(1, sw / 4), bh = std::max(1, sh / 4);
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
    }
    return true;
}

void GlRenderer::Render() {
    if (!_ok) return;
    _stats = FrameStats{};
    UISystem* ui = UISystem::Find();
    if (_width == 0 || _height == 0) {
        _width = ui ? ui->screenWidth() : 1280;
        _height = ui ? ui->screenHeight() : 720;
    }
    if (!EnsureTargets()) {
        _ok = false;
        _error = "cannot create the frame buffers";
        Log::Error("renderer: " + _error);
        return;
    }

    _state.Invalidate();
    _scene.Bind();
    _state.Apply(kClearPass);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const std::vector<Camera*> cameras = Camera::allCameras();
    for (size_t i = 0; i < cameras.size(); ++i) RenderCamera(*cameras[i], i == 0);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, _scene.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolved.framebuffer());
    glBlitFramebuffer(0, 0, _resolved.width(), _resolved.height(), 0, 0, _resolved.width(),
                      _resolved.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);

    Camera* effects = Camera::main();
    if (!effects && !cameras.empty()) effects = cameras.back();
    ApplyPostEffects(effects);

    if (ui) {
        // Anything the frame's steps changed in the hierarchy is laid out before it is drawn.
        for (Canvas* canvas : ui->CanvasesInDrawOrder()) canvas->rectTransform().ForceUpdateRectTransforms();
        _frame.Bind();
        _stats.uiQuads = _ui.Draw(*ui, _width, _height, _state);
        if (_stats.uiQuads > 0) CountDraw(6LL * _stats.uiQuads);
    }

    if (_hasDefaultFramebuffer) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _frame.framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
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

bool GlRenderer::Visible(const View& view, Vector3 c, float radius) const {
    for (const auto& p : view.planes) {
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
    }
    return true;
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
    if (light.shadows) RenderShadowMap(renderers, light, view);

    _scene.Bind();
    if (!first) {
        _state.Apply(kClearPass);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            _state.Apply(kSkyPass);
            _skyShader.Use();
            _skyShader.Set("uInvViewProj", view.viewProj.inverse());
            _skyShader.Set("uCameraPos", view.position);
            _skyShader.SetRgb("uZenith", light.zenith);
            _skyShader.SetRgb("uHorizon", light.horizon);
            _skyShader.SetRgb("uGround", light.ground);
            _skyShader.Set("uSunDir", light.direction);
            _skyShader.SetRgb("uSunColor", light.color);
            DrawFullScreen();
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
        case CameraClearFlags::Nothing:
            break;
    }
    DrawMeshes(renderers, view, light);
    DrawEffects(view);
}

void GlRenderer::RenderShadowMap(const std::vector<MeshRenderer*>& renderers, const Lighting& light,
                                 const View& view) {
    (void)view;
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glViewport(0, 0, _shadowSize, _shadowSize);
    _state.Apply(kShadowPass);
    glClear(GL_DEPTH_BUFFER_BIT);
    _shadowShader.Use();
    _shadowShader.Set("uLightViewProj", light.viewProj);
    View lightView;
    lightView.viewProj = light.viewProj;
    const Vector4 r0 = light.viewProj.GetRow(0), r1 = light.viewProj.GetRow(1), r3 = light.viewProj.GetRow(3);
    const Vector4 planes[4] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1};
    for (const MeshRenderer* renderer : renderers) {
        if (!renderer->castShadows || renderer->material.isTransparent() || renderer->material.unlit)
            continue;
        const GlMeshCache::GpuMesh* gpu = _meshes.Get(renderer->meshHandle());
        if (!gpu) continue;
        const Matrix4x4 model = renderer->transform().localToWorldMatrix();
        const Vector3 c = model.MultiplyPoint3x4(gpu->center);
        const float radius = gpu->radius * MaxScale(model);
        bool outside = false;
        for (const Vector4& p : planes) {
            const float length = p.xyz().magnitude();
            if ((p.x * c.x + p.y * c.y + p.z * c.z + p.w) / length < -radius) outside = true;
        }
        if (outside) continue;
        _shadowShader.Set("uModel", model);
        glBindVertexArray(gpu->vao);
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        CountDraw(gpu->indexCount);
        ++_stats.shadowCasters;
    }
    glBindVertexArray(0);
}

void GlRenderer::DrawMeshes(const std::vector<MeshRenderer*>& renderers, const View& view,
                            const Lighting& light) {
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

    _state.Apply(kOpaquePass);
    GlShader& s = _meshShader;
    s.Use();
    s.Set("uViewProj", view.viewProj);
    s.Set("uLightViewProj", light.viewProj);
    s.Set("uLightDir", light.direction);
    s.SetRgb("uLightColor", light.color);
    s.SetRgb("uSkyAmbient", light.skyAmbient);
    s.SetRgb("uGroundAmbient", light.groundAmbient);
    s.Set("uCameraPos", view.position);
    s.SetRgb("uFogColor", light.horizon);
    s.Set("uFogDensity", settings.fogDensity);
    s.Set("uShadows", light.shadows ? 1 : 0);
    s.Set("uShadowTexel", 1.0f / static_cast<float>(std::max(1, _shadowSize)));
    // Depth in the map runs 0..1 over the light's range; a metre of bias is this much depth.
    s.Set("uShadowDepthScale", 1.0f / kShadowDepthRange);
    s.Set("uShadowMap", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glActiveTexture(GL_TEXTURE0);

    auto draw = [&](const Item& item) {
        const Material& m = item.renderer->material;
        s.Set("uModel", item.model);
        s.SetMatrix3("uNormalMatrix", item.model.inverse().transpose());
        s.SetRgba("uColor", m.color);
        s.SetRgb("uEmission", m.emission);
        s.Set("uFlat", m.flatShading ? 1 : 0);
        s.Set("uUnlit", m.unlit ? 1 : 0);
        s.Set("uReceiveShadows", item.renderer->receiveShadows ? 1 : 0);
        glBindVertexArray(item.gpu->vao);
        glDrawElements(GL_TRIANGLES, item.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        CountDraw(item.gpu->indexCount);
        ++_stats.meshesDrawn;
    };
    for (const Item& item : opaque) draw(item);

    // See-through surfaces: far to near, each one's inner faces before its outer ones.
    for (const Item& item : transparent) {
        _state.Apply(kTransparentInsidePass);
        draw(item);
        _state.Apply(kTransparentOutsidePass);
        draw(item);
    }
    glBindVertexArray(0);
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
    _effectShader.Set("uViewProj", view.viewProj);
    glBindVertexArray(_effectVao);
    glBindBuffer(GL_ARRAY_BUFFER, _effectBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_effectVertices.size() * sizeof(EffectVertex)),
                 _effectVertices.data(), GL_STREAM_DRAW);
    for (const EffectRun& run : _effectRuns) {
        _effectShader.Set("uDisc", run.shape == EffectShape::Disc ? 1 : 0);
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

void GlRenderer::ApplyPostEffects(Camera* camera) {
    const Bloom* bloom = nullptr;
    const ColorCorrectionCurves* grading = nullptr;
    const NoiseAndScratches* noise = nullptr;
    if (camera) {
        for (ImageEffect* effect : camera->ImageEffects()) {
            if (auto* b = dynamic_cast<Bloom*>(effect)) bloom = b;
            if (auto* g = dynamic_cast<ColorCorrectionCurves*>(effect)) grading = g;
            if (auto* n = dynamic_cast<NoiseAndScratches*>(effect)) noise = n;
        }
    }
    _state.Apply(kPostPass);
    glActiveTexture(GL_TEXTURE0);

    const bool bloomOn = bloom && bloom->intensity > 0.0f;
    if (bloomOn) {
        _bloomA.Bind();
        _brightShader.Use();
        _brightShader.Set("uSource", 0);
        _brightShader.Set("uTexel", Vector2(1.0f / static_cast<float>(_resolved.width()),
                                            1.0f / static_cast<float>(_resolved.height())));
        _brightShader.Set("uThreshold", bloom->threshold);
        glBindTexture(GL_TEXTURE_2D, _resolved.texture());
        DrawFullScreen();
        _blurShader.Use();
        _blurShader.Set("uSource", 0);
        const Vector2 texel(1.0f / static_cast<float>(_bloomA.width()),
                            1.0f / static_cast<float>(_bloomA.height()));
        for (float spread : {1.0f, 2.0f}) {
            _bloomB.Bind();
            _blurShader.Set("uStep", Vector2(texel.x * spread, 0.0f));
            glBindTexture(GL_TEXTURE_2D, _bloomA.texture());
            DrawFullScreen();
            _bloomA.Bind();
            _blurShader.Set("uStep", Vector2(0.0f, texel.y * spread));
            glBindTexture(GL_TEXTURE_2D, _bloomB.texture());
            DrawFullScreen();
        }
    }

    _frame.Bind();
    GlShader& s = _compositeShader;
    s.Use();
    s.Set("uScene", 0);
    s.Set("uBloom", 1);
    s.Set("uBloomIntensity", bloomOn ? bloom->intensity : 0.0f);
    s.Set("uSaturation", grading ? grading->saturation : 1.0f);
    s.Set("uNoise", noise ? 1 : 0);
    if (noise) {
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        s.Set("uMonochrome", noise->monochrome ? 1 : 0);
        s.Set("uGrain", Mathf::Lerp(noise->grainIntensityMin, noise->grainIntensityMax, unit(_noiseRandom)));
        s.Set("uScratch",
              Mathf::Lerp(noise->scratchIntensityMin, noise->scratchIntensityMax, unit(_noiseRandom)));
        s.Set("uTime", Time::realtimeSinceStartup());
        s.Set("uResolution", Vector2(static_cast<float>(_width), static_cast<float>(_height)));
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _bloomA.texture());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _resolved.texture());
    DrawFullScreen();
}

bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba) {
    if (!_ok || !_rendered) return false;
    const size_t row = static_cast<size_t>(_width) * 4;
    std::vector<uint8_t> raw(row * static_cast<size_t>(_height));
    // Errors left over from earlier calls must not be taken for a failed read.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _frame.framebuffer());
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
