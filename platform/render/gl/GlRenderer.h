#pragma once

#include "platform/render/gl/GlApi.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/EffectRenderer.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlPassState.h"
#include "platform/render/gl/GlRenderTarget.h"
#include "platform/render/gl/GlShader.h"
#include "platform/render/gl/GlUiRenderer.h"

namespace engine {

class Bloom;
class Camera;
class NoiseAndScratches;
class MeshRenderer;
class RenderWorld;

// Draws the engine's scenes with OpenGL 3.3 core (or WebGL 2) in the frame's rendering step:
// each camera's sky, the mesh renderers lit by one directional light with a shadow map and
// fog, trails and particles, the main camera's image effects (bloom, saturation, noise and
// scratches) as post passes, then every UI canvas on top. What it draws comes from the
// engine's RenderWorld, which drawables, cameras and lights join while enabled; each pass sets
// its GL state from a GlPassState.
//
// The caller creates the GL context and makes it current before constructing the renderer
// (engine.System<GlRenderer>() does both the construction and the registration). The frame is
// drawn off-screen, so it can be read back or saved; when the context has a default
// framebuffer (a window), the frame is also copied there, ready for the caller to swap.
class GlRenderer : public EngineSystem {
public:
    struct Settings {
        int msaaSamples = 4;
        // Where the scene is drawn without samples, its edges are smoothed by a pass over the
        // finished picture instead.
        bool postAntialias = true;
        // A software rasteriser (llvmpipe, SwiftShader) pays for every sample as for a pixel,
        // which more than doubles a frame: there the edges are smoothed by the pass over the
        // picture instead of multisampling, unless this is set.
        bool multisampleOnSoftwareGl = false;
        bool shadows = true;
        int shadowMapSize = 1024;
        // Side of the square around the camera's view that receives shadows, in metres.
        float shadowDistance = 60.0f;
        // Fog thickness per metre (squared exponential).
        float fogDensity = 0.0012f;
        // An atlas file made by the font bake tool; empty for the one built into the program.
        std::string fontPath;
        // The 3-D scene is drawn at this share of the frame's width and height and scaled up to
        // it; the UI is drawn at the frame's own size, so its text stays sharp. Slow devices
        // trade scene pixels for frame rate with it (0.25 to 1).
        float sceneScale = 1.0f;
        // A software rasteriser shades every pixel on the processor, so there the scene (after
        // sceneScale) is drawn at no more than this many pixels and scaled up to the frame: a
        // 1280x720 frame's scene at 70 % of its width and height. The UI keeps every pixel.
        // 0 for no cap.
        int softwareScenePixels = 896 * 504;
        // Four lookups into the shadow map per pixel (soft edges) instead of one.
        bool softShadows = true;
        // The glow around bright parts, when the camera has a Bloom effect.
        bool bloom = true;
    };

    explicit GlRenderer(Engine& engine) : GlRenderer(engine, Settings{}) {}
    GlRenderer(Engine& engine, Settings settings);
    // Leaves GL objects alone: by the time an engine goes, its window (and context) may be gone
    // already, and a context takes its objects with it. Call Shutdown first to free them while
    // the context lives on.
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // The size of the frame in pixels; also the UI's screen size. Until it is called, the UI
    // system's screen size is used.
    void SetViewport(int width, int height);
    int width() const { return _width; }
    // The GL rasterises on the processor (Mesa's llvmpipe or softpipe, SwiftShader).
    bool softwareGl() const { return _softwareGl; }
    // The scene is drawn with the samples a quality asks for; where not (a software rasteriser,
    // a GL without multisampling), it smooths edges afterwards instead.
    bool multisamples() const { return _samples > 0 && (!_softwareGl || settings.multisampleOnSoftwareGl); }
    // The GL's own name for what draws, where the context's GL_RENDERER hides it (a browser
    // says "WebKit WebGL" whatever is underneath): decides softwareGl() instead.
    void SetUnderlyingRenderer(const std::string& name);
    static bool IsSoftwareRasteriser(const std::string& rendererName);
    int height() const { return _height; }
    void SetSceneScale(float scale);
    // Multisampling, shadows, glow and scene scale from a rung of the quality ladder.
    void SetQuality(const RenderQuality& quality);

    void Render() override;
    // Frees every GL object now (the context must be current); the renderer then draws nothing.
    void Shutdown();
    // After the context lost every object (a browser may drop a page's GPU context at any time
    // and hand back an empty one): forgets the dead objects and builds everything again in the
    // current context. Meshes and the frame's targets come back as they are next drawn. Returns
    // ok().
    bool RecreateGpuResources();

    // The last frame, RGBA, top row first. False before the first frame or after a failed set-up.
    bool ReadPixels(std::vector<uint8_t>& rgba);
    bool SavePng(const std::string& path);

    // False when the shaders or the font could not be set up; error() says why. A renderer that
    // is not ok draws nothing.
    bool ok() const { return _ok; }
    const std::string& error() const { return _error; }

    // What the last frame drew, for tests and benchmarks.
    struct FrameStats {
        int meshesDrawn = 0;
        int meshesCulled = 0;
        // Parts of large meshes left out, in the scene and the shadow pass together.
        int meshPartsCulled = 0;
        int shadowCasters = 0;
        int uiQuads = 0;
        int particles = 0;
        int trailSegments = 0;
        // Every draw call of the frame, post passes and the UI included, and their triangles.
        int drawCalls = 0;
        long long triangles = 0;
        // The size the 3-D scene was drawn at, before it was scaled to the frame.
        int sceneWidth = 0;
        int sceneHeight = 0;
        // Drawn straight into the window's framebuffer, with no pass over the picture.
        bool toScreen = false;
        // The shadow map of the frame before was used again: neither the light's square nor
        // anything casting into it had moved.
        bool shadowMapReused = false;
        // Labels the UI laid out anew, and whether its vertices were sent to the GL: neither
        // when nothing it draws changed.
        int textLayouts = 0;
        bool uiUploaded = false;
    };
    const FrameStats& lastFrame() const { return _stats; }

    // Called as each pass of a frame has been handed to the GL, with the pass's name ("game"
    // first: the time before the frame's drawing began). A profiler finishes the GL there to
    // see what each pass costs; nothing is called when unset.
    using PassObserver = std::function<void(const char* pass)>;
    void ObservePasses(PassObserver observer) { _passObserver = std::move(observer); }

    Settings settings;

private:
    struct View {
        Matrix4x4 viewProj;
        Vector3 position;
        Vector3 right, up, forward;
        float planes[6][4];
    };
    struct Lighting {
        Vector3 direction;
        Color color;
        bool shadows = false;
        Matrix4x4 viewProj;
        Color zenith, horizon, ground;
        Color skyAmbient, groundAmbient;
    };
    // The camera's image effects as this frame applies them.
    struct PostEffects {
        const Bloom* bloom = nullptr;
        const NoiseAndScratches* noise = nullptr;
        bool bloomOn = false;
        float saturation = 1.0f;
        bool graded = false;
        // Edges smoothed over the finished picture.
        bool antialias = false;
        bool any() const { return bloomOn || graded || noise || antialias; }
    };
    // Consecutive effect vertices of one shape, drawn with one call.
    struct EffectRun {
        EffectShape shape;
        size_t first, count;
    };

    bool Init();
    bool EnsureTargets();
    int SceneWidth() const;
    int SceneHeight() const;
    // The share of the frame's width and height the scene is drawn at.
    float SceneScale() const;
    void RenderCamera(Camera& camera, bool first);
    View MakeView(const Camera& camera) const;
    Lighting MakeLighting(const Camera& camera, const View& view) const;
    void RenderShadowMap(const std::vector<MeshRenderer*>& renderers, const Lighting& light,
                         const View& view);
    void DrawMeshes(const std::vector<MeshRenderer*>& renderers, const View& view, const Lighting& light,
                    bool sky);
    // Makes the shader current with the frame's view and light.
    void UseMeshShader(GlShader& shader, const View& view, const Lighting& light);
    void DrawSky(const View& view, const Lighting& light);
    void DrawEffects(const View& view);
    PostEffects FindPostEffects(Camera* camera) const;
    // The scene's target: _scene, or the window's framebuffer when the frame goes there directly.
    void BindSceneTarget();
    // Returns the target that holds the finished picture, the UI still to come; null when the
    // picture went into the window's (the page's) framebuffer.
    GlRenderTarget* ApplyPostEffects(const PostEffects& post);
    // Binds where a pass that makes the finished picture draws: the window's framebuffer when
    // there is one, so the frame is not drawn twice over (a browser copies every pixel of a
    // page's frame once more as it is); else _frame. False when _frame cannot be made.
    bool BindPictureTarget(GlRenderTarget*& out);
    GlRenderTarget* FrameTargetMissing();
    // Copies a picture into another of the same size, resolving its samples.
    void Blit(const GlRenderTarget& from, const GlRenderTarget& to);
    // Draws a picture over the whole bound framebuffer.
    void Copy(const GlRenderTarget& from);
    // The glow of the picture's bright parts, blurred, into _bloomB.
    void DrawBloom(const GlRenderTarget& source, float threshold);
    void DrawFullScreen();
    void CountDraw(long long vertices);
    void PassDone(const char* pass) {
        if (_passObserver) _passObserver(pass);
    }
    bool Visible(const View& view, Vector3 center, float radius) const;
    // Draws those parts of a mesh (its VAO bound) whose bounds reach inside all of the planes
    // (normalised, inside positive), in as few draws as the index buffer allows; a mesh without
    // parts is drawn whole.
    void DrawMeshParts(const GlMeshCache::GpuMesh& gpu, const Matrix4x4& model, const float (*planes)[4],
                       int planeCount);

    RenderWorld& _world;
    GlStateCache _state;
    bool _initialised = false;
    bool _ok = false;
    std::string _error;
    bool _hasDefaultFramebuffer = false;
    bool _screenHasDepth = false;
    bool _softwareGl = false;
    std::string _underlyingRenderer;
    // This frame is drawn straight into the default framebuffer.
    bool _toScreen = false;
    bool _rendered = false;
    int _width = 0;
    int _height = 0;
    int _samples = 0;
    int SceneSamples() const;

    // A cheaper variant of a shader (mesh or composite), built the first time it is wanted; the
    // fuller one when it cannot be built.
    GlShader& Variant(GlShader& variant, GlShader& fallback, const char* vertex, const char* fragment,
                      const char* defines, std::span<const char* const> uniforms);

    // The solid surfaces' shader variants, by [soft shadows, hard, none][flat facets]; _meshShader
    // does all of them with branches, and stands in for a variant that does not build.
    GlShader _meshLit[3][2];
    GlShader _skyShader, _meshShader, _meshUnlitShader, _shadowShader, _effectShader;
    // The pass over the finished picture, by what it does: [edges smoothed][grain][graded].
    GlShader _composite[2][2][2];
    GlShader _brightShader, _blurShader, _copyShader;
    GlUiRenderer _ui;
    GlMeshCache _meshes;
    GlRenderTarget _scene, _resolved, _frame, _bloomA, _bloomB;
    // The frame's finished picture: _frame, or the scene itself when nothing was done to it, or
    // null when it was drawn into the default framebuffer (directly, or by the last pass).
    GlRenderTarget* _output = &_frame;
    GLuint _emptyVao = 0;
    GLuint _effectVao = 0, _effectBuffer = 0;
    GLuint _shadowFramebuffer = 0, _shadowTexture = 0;
    int _shadowSize = 0;
    // What the shadow map holds: the light's square and each caster's mesh (its GPU copy and
    // revision) and place. The map is drawn again only when this changes.
    struct ShadowSignature {
        struct Caster {
            GLuint vao;
            uint32_t revision;
            Matrix4x4 model;
            bool operator==(const Caster& o) const {
                return vao == o.vao && revision == o.revision && std::equal(model.m, model.m + 16, o.model.m);
            }
        };
        Matrix4x4 lightViewProj;
        int size = 0;
        std::vector<Caster> casters;
        bool operator==(const ShadowSignature& o) const {
            return size == o.size && std::equal(lightViewProj.m, lightViewProj.m + 16, o.lightViewProj.m) &&
                   casters == o.casters;
        }
    };
    ShadowSignature _shadowSignature;
    bool _shadowMapValid = false;
    struct ShadowCaster {
        const GlMeshCache::GpuMesh* gpu;
        Matrix4x4 model;
    };
    std::vector<ShadowCaster> _shadowCasters;
    std::vector<EffectVertex> _effectVertices;
    std::vector<EffectRun> _effectRuns;
    std::mt19937 _noiseRandom{12345};
    FrameStats _stats;
    PassObserver _passObserver;
};

}  // namespace engine
