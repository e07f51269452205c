#include <gtest/gtest.h>

#if defined(SKYPARCEL_HAVE_GL)

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "content/UiBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorCorrectionCurves.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/HeadlessGlContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

constexpr int kWidth = 160;
constexpr int kHeight = 90;
const Color kSky{0.42f, 0.7f, 0.95f, 1.0f};

struct Rgba {
    int r, g, b, a;
};

// A GL context of its own per test, an engine with a 160x90 renderer, and a camera at the
// origin looking along +z with a plain light-blue sky.
class GlRendererTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        context = std::make_unique<engine::HeadlessGlContext>(surfaceWidth, surfaceHeight);
        if (!context->ok()) GTEST_SKIP() << "no headless GL on this machine: " << context->error();
        renderer = &engine().System<engine::GlRenderer>();
        ASSERT_TRUE(renderer->ok()) << renderer->error();
        renderer->SetViewport(kWidth, kHeight);
        cameraObject = NewObject("Main Camera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->backgroundColor = kSky;
    }
    // The context goes before the engine, so the renderer lets go of its GL objects first.
    void TearDown() override {
        if (renderer) renderer->Shutdown();
    }

    engine::MeshRenderer* AddMesh(engine::PrimitiveType type, Vector3 position, Vector3 scale, Color color) {
        GameObject* object = NewObject("Mesh");
        object->transform().SetPosition(position);
        object->transform().SetLocalScale(scale);
        auto* mesh = object->AddComponent<engine::MeshRenderer>();
        mesh->primitive = type;
        mesh->material.color = color;
        return mesh;
    }

    void RenderFrame() {
        StepFrames(1);
        ASSERT_TRUE(renderer->ReadPixels(pixels));
        ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight * 4));
    }

    // Top-left origin, as in the picture.
    Rgba At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    static bool Reddish(Rgba p) { return p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b; }
    static bool SkyBlue(Rgba p) { return p.b > 150 && p.b > p.r + 30; }
    int CountIn(int x0, int y0, int x1, int y1, bool (*test)(Rgba)) const {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += test(At(x, y)) ? 1 : 0;
        return count;
    }

    // A size gives the context a surface of its own, as a window's: the frame may then go
    // straight to it.
    int surfaceWidth = 0, surfaceHeight = 0;
    std::unique_ptr<engine::HeadlessGlContext> context;
    engine::GlRenderer* renderer = nullptr;
    GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<uint8_t> pixels;
};

TEST_F(GlRendererTest, RedBoxInFrontOfTheCameraOnASkyGradient) {
    AddMesh(engine::PrimitiveType::Box, {0.0f, 0.0f, 5.0f}, {2.0f, 2.0f, 2.0f}, Color::red());
    RenderFrame();

    EXPECT_TRUE(Reddish(At(kWidth / 2, kHeight / 2)));
    for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
        EXPECT_TRUE(SkyBlue(At(x, y))) << x << "," << y;
    // The sky deepens from the pale horizon (the middle row) towards the zenith.
    const Rgba top = At(2, 0), horizon = At(2, kHeight / 2);
    EXPECT_GT(top.b - top.r, horizon.b - horizon.r);
    EXPECT_EQ(At(0, 0).a, 255);
}

// The sun hangs in the sky where its light comes from, a disc in the light's colour with a glow
// around it, and behind anything in front of it; looking away from it, the sky has neither.
TEST_F(GlRendererTest, TheSunIsADiscWithAGlowWhereTheLightComesFrom) {
    GameObject* sunObject = NewObject("Sun");
    sunObject->transform().SetRotation(
        engine::Quaternion::Euler(20.0f, 0.0f, 0.0f));  // shines down and along +z
    auto* sun = sunObject->AddComponent<engine::Light>();
    sun->color = Color(1.0f, 0.55f, 0.2f);  // a sunset's orange
    sun->shadows = false;
    // Looking back along the light, up at the sun.
    cameraObject->transform().SetRotation(engine::Quaternion::Euler(-20.0f, 180.0f, 0.0f));
    RenderFrame();
    const Rgba disc = At(kWidth / 2, kHeight / 2);
    EXPECT_GT(disc.r, 230);
    EXPECT_GT(disc.r, disc.b + 40) << "in the sun's colour";
    // The glow: the sky beside the sun is warmer than the same sky seen away from it.
    const Rgba beside = At(kWidth / 2 + 30, kHeight / 2);
    cameraObject->transform().SetRotation(engine::Quaternion::Euler(-20.0f, 90.0f, 0.0f));
    RenderFrame();
    const Rgba away = At(kWidth / 2 + 30, kHeight / 2);
    EXPECT_GT(beside.r - beside.b, away.r - away.b + 10);
    EXPECT_LT(At(kWidth / 2, kHeight / 2).r, 230) << "no disc away from the sun";

    // Something in front of it hides it.
    cameraObject->transform().SetRotation(engine::Quaternion::Euler(-20.0f, 180.0f, 0.0f));
    const Vector3 ahead = cameraObject->transform().rotation() * Vector3(0.0f, 0.0f, 6.0f);
    AddMesh(engine::PrimitiveType::Box, ahead, {1.0f, 1.0f, 1.0f}, Color(0.1f, 0.1f, 0.6f));
    RenderFrame();
    EXPECT_LT(At(kWidth / 2, kHeight / 2).r, 120);
}

// x is right in the engine's left-handed world: the renderer's flip must not mirror the picture.
TEST_F(GlRendererTest, ObjectOnTheRightAppearsOnTheRight) {
    AddMesh(engine::PrimitiveType::Sphere, {2.0f, 1.0f, 6.0f}, Vector3::one(), Color::red());
    RenderFrame();

    EXPECT_GT(CountIn(kWidth / 2, 0, kWidth, kHeight / 2, Reddish), 20);
    EXPECT_EQ(CountIn(0, 0, kWidth / 2, kHeight, Reddish), 0);
    EXPECT_EQ(CountIn(kWidth / 2, kHeight / 2, kWidth, kHeight, Reddish), 0);
}

// A plane has one side: seen from above it shows, from below it is culled, which pins the
// winding of the meshes against the renderer's front-face rule.
TEST_F(GlRendererTest, PlanesShowOnlyTheirUpperSide) {
    struct Case {
        float cameraHeight;
        float pitch;
        bool visible;
    };
    AddMesh(engine::PrimitiveType::Plane, {0.0f, 0.0f, 0.0f}, {20.0f, 1.0f, 20.0f}, Color::red());
    for (const Case& c : {Case{5.0f, 90.0f, true}, Case{-5.0f, -90.0f, false}}) {
        cameraObject->transform().SetPositionAndRotation({0.0f, c.cameraHeight, 0.0f},
                                                         Quaternion::Euler(c.pitch, 0.0f, 0.0f));
        RenderFrame();
        EXPECT_EQ(Reddish(At(kWidth / 2, kHeight / 2)), c.visible) << "camera at y = " << c.cameraHeight;
    }
}

// Without multisampling the edges of a slanted square are stair steps of whole pixels; the pass
// over the finished picture turns them into a slope of in-between shades. Where samples are
// asked for the edges are smoothed either way: by the samples, or (a software rasteriser, which
// pays for each sample as for a pixel) by that pass.
TEST_F(GlRendererTest, SlantedEdgesAreSmoothedWithOrWithoutSamples) {
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black();
    engine::MeshRenderer* square =
        AddMesh(engine::PrimitiveType::Box, {0.0f, 0.0f, 5.0f}, {2.0f, 2.0f, 0.2f}, Color::white());
    square->material.unlit = true;
    square->transform().SetRotation(Quaternion::Euler(0.0f, 0.0f, 20.0f));
    struct Case {
        int samples;
        bool postAntialias;
        bool smoothed;
    };
    for (const Case& c : {Case{0, false, false}, Case{0, true, true}, Case{4, false, true}}) {
        renderer->settings.msaaSamples = c.samples;
        renderer->settings.postAntialias = c.postAntialias;
        RenderFrame();
        int between = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) between += At(x, y).r > 40 && At(x, y).r < 215 ? 1 : 0;
        SCOPED_TRACE(testing::Message() << c.samples << " samples, smoothing after " << c.postAntialias);
        if (c.smoothed) {
            EXPECT_GT(between, 40) << "the square's edges are a slope of shades";
        } else {
            EXPECT_LT(between, 5) << "nothing softens the steps";
        }
        EXPECT_EQ(At(kWidth / 2, kHeight / 2).r, 255) << "inside the square nothing is softened";
        EXPECT_EQ(At(2, 2).r, 0);
    }
}

// A closed box in the sun darkens the ground beside it where its shadow falls, and only there;
// without shadows the ground is lit alike everywhere.
TEST_F(GlRendererTest, ABoxShadowsTheGroundWhereTheLightFalls) {
    GameObject* sunObject = NewObject("Sun");
    // Down and along +z at 45 degrees: the box's shadow falls on the ground 0.5 to 2 m beyond it.
    sunObject->transform().SetRotation(Quaternion::Euler(45.0f, 0.0f, 0.0f));
    sunObject->AddComponent<engine::Light>();
    AddMesh(engine::PrimitiveType::Plane, {0.0f, 0.0f, 0.0f}, {40.0f, 1.0f, 40.0f}, Color(0.6f, 0.6f, 0.6f));
    AddMesh(engine::PrimitiveType::Box, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, Color::red());
    // Straight down from above the middle of the shadow.
    cameraObject->transform().SetPositionAndRotation({0.0f, 10.0f, 1.25f},
                                                     Quaternion::Euler(90.0f, 0.0f, 0.0f));
    const auto brightness = [](Rgba p) { return p.r + p.g + p.b; };
    for (bool shadows : {true, false}) {
        renderer->settings.shadows = shadows;
        RenderFrame();
        // The middle of the picture is the shadow's; 3 m to either side is open ground.
        const int shade = brightness(At(kWidth / 2, kHeight / 2));
        const int left = brightness(At(kWidth / 2 - 23, kHeight / 2));
        const int right = brightness(At(kWidth / 2 + 23, kHeight / 2));
        EXPECT_NEAR(left, right, 15) << "open ground is lit alike";
        if (shadows) {
            EXPECT_LT(shade, left - 90) << "in the box's shadow";
        } else {
            EXPECT_NEAR(shade, left, 15) << "no shadows drawn";
        }
    }
}

// The shadow map is drawn again only when something in it moved: a still scene reuses it, and
// the shadow follows a box that moves, or a sun that turns, at once.
TEST_F(GlRendererTest, TheShadowMapIsRedrawnOnlyWhenTheLightOrACasterMoved) {
    GameObject* sunObject = NewObject("Sun");
    sunObject->transform().SetRotation(Quaternion::Euler(45.0f, 0.0f, 0.0f));
    sunObject->AddComponent<engine::Light>();
    AddMesh(engine::PrimitiveType::Plane, {0.0f, 0.0f, 0.0f}, {40.0f, 1.0f, 40.0f}, Color(0.6f, 0.6f, 0.6f));
    engine::MeshRenderer* box =
        AddMesh(engine::PrimitiveType::Box, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, Color::red());
    cameraObject->transform().SetPositionAndRotation({0.0f, 10.0f, 1.25f},
                                                     Quaternion::Euler(90.0f, 0.0f, 0.0f));
    const auto brightness = [this](int x) {
        const Rgba p = At(x, kHeight / 2);
        return p.r + p.g + p.b;
    };
    RenderFrame();
    EXPECT_FALSE(renderer->lastFrame().shadowMapReused);
    const std::vector<uint8_t> first = pixels;
    RenderFrame();
    EXPECT_TRUE(renderer->lastFrame().shadowMapReused);
    EXPECT_EQ(pixels, first) << "the reused map shades as the new one did";
    EXPECT_LT(brightness(kWidth / 2), brightness(kWidth / 2 - 23) - 90);

    // 3 m to the left: its shadow goes with it.
    box->transform().SetPosition({-3.0f, 1.0f, 0.0f});
    RenderFrame();
    EXPECT_FALSE(renderer->lastFrame().shadowMapReused);
    EXPECT_NEAR(brightness(kWidth / 2), brightness(kWidth / 2 + 23), 15) << "the old shadow is gone";
    EXPECT_LT(brightness(kWidth / 2 - 23), brightness(kWidth / 2 + 23) - 90);

    // The sun from the other side throws the shadow the other way (along -z, out of the picture's
    // middle row), and the map is drawn anew for it.
    RenderFrame();
    EXPECT_TRUE(renderer->lastFrame().shadowMapReused);
    sunObject->transform().SetRotation(Quaternion::Euler(45.0f, 180.0f, 0.0f));
    RenderFrame();
    EXPECT_FALSE(renderer->lastFrame().shadowMapReused);
}

TEST_F(GlRendererTest, ZeroSaturationTurnsTheBoxGrey) {
    AddMesh(engine::PrimitiveType::Box, {0.0f, 0.0f, 5.0f}, {2.0f, 2.0f, 2.0f}, Color::red());
    cameraObject->AddComponent<engine::ColorCorrectionCurves>()->saturation = 0.0f;
    RenderFrame();

    const Rgba centre = At(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 20);
    EXPECT_NEAR(centre.r, centre.g, 3);
    EXPECT_NEAR(centre.g, centre.b, 3);
}

TEST_F(GlRendererTest, UiImagesFillsAndTextDrawOverTheScene) {
    using content::UiRect;
    GameObject& canvas = content::MakeCanvas("Canvas", nullptr, 0);
    // The canvas is 1280x720 units on the 160x90 screen: eight units a pixel.
    content::MakeImage("Green", canvas, UiRect::At({0, 1}, {40, -40}, {320, 240}), engine::Sprite::None,
                       Color::green());
    engine::Image& bar = content::MakeImage("Bar", canvas, UiRect::At({1, 1}, {-40, -40}, {400, 160}),
                                            engine::Sprite::None, Color::green());
    bar.type = engine::Image::Type::Filled;
    bar.fillMethod = engine::Image::FillMethod::Horizontal;
    bar.SetFillAmount(0.5f);
    engine::Image& panel = content::MakeImage("Panel", canvas, UiRect::At({0.5f, 0}, {0, 40}, {1000, 280}),
                                              engine::Sprite::None, Color::black());
    content::MakeText("Label", panel.gameObject(), UiRect::Fill(), "HELLO", 200, Color::white());
    engine::Image& hidden = content::MakeImage("Hidden", canvas, UiRect::At({0, 0}, {40, 40}, {160, 160}),
                                               engine::Sprite::None, Color::green());
    content::AddCanvasGroup(hidden.gameObject(), 0.0f);
    RenderFrame();

    auto green = [](Rgba p) { return p.g > 200 && p.r < 40 && p.b < 40; };
    // The plain image: pixels 5..45 across, 5..35 down.
    EXPECT_TRUE(green(At(25, 20)));
    // The bar spans pixels 105..155 and is filled from the left up to half of it.
    EXPECT_TRUE(green(At(115, 15)));
    EXPECT_FALSE(green(At(145, 15)));
    // Behind the invisible group only the sky shows.
    EXPECT_TRUE(SkyBlue(At(12, 82)));
    // The label: white strokes with the black panel showing between them.
    int white = 0, black = 0;
    for (int y = 55; y < 85; ++y) {
        for (int x = 20; x < 140; ++x) {
            const Rgba p = At(x, y);
            white += (p.r > 200 && p.g > 200 && p.b > 200) ? 1 : 0;
            black += (p.r < 30 && p.g < 30 && p.b < 30) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 40);
    EXPECT_GT(black, 400);
    EXPECT_GT(renderer->lastFrame().uiQuads, 5);
}

// What the camera cannot see is not drawn: a box behind it, one far off to the side and one
// beyond its far plane are left out, the one in front is drawn; turned round, the camera draws
// the one that was behind it instead.
TEST_F(GlRendererTest, MeshesOutsideTheViewAreCulledNotDrawn) {
    RenderFrame();
    const engine::GlRenderer::FrameStats empty = renderer->lastFrame();
    AddMesh(engine::PrimitiveType::Box, {0.0f, 0.0f, 5.0f}, Vector3::one(), Color::red());
    AddMesh(engine::PrimitiveType::Box, {0.0f, 0.0f, -5.0f}, Vector3::one(), Color::red());
    AddMesh(engine::PrimitiveType::Box, {100.0f, 0.0f, 5.0f}, Vector3::one(), Color::red());
    AddMesh(engine::PrimitiveType::Box, {0.0f, 0.0f, camera->farClipPlane + 50.0f}, Vector3::one(),
            Color::red());
    RenderFrame();
    const engine::GlRenderer::FrameStats ahead = renderer->lastFrame();
    EXPECT_EQ(ahead.meshesDrawn - empty.meshesDrawn, 1);
    EXPECT_EQ(ahead.meshesCulled - empty.meshesCulled, 3);
    EXPECT_TRUE(Reddish(At(kWidth / 2, kHeight / 2)));

    cameraObject->transform().SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    RenderFrame();
    const engine::GlRenderer::FrameStats behind = renderer->lastFrame();
    EXPECT_EQ(behind.meshesDrawn - empty.meshesDrawn, 1);
    EXPECT_EQ(behind.meshesCulled - empty.meshesCulled, 3);
    EXPECT_FALSE(SkyBlue(At(kWidth / 2, kHeight / 2))) << "the box that was behind is in front now";
}

// The UI lays a label out again only when its words (or its size, place, alignment) changed,
// and sends its vertices to the GL only when something it draws changed: a still screen costs
// neither, and a changed word shows at once.
TEST_F(GlRendererTest, TheUiLaysOutAndUploadsOnlyWhatChanged) {
    using content::UiRect;
    GameObject& canvas = content::MakeCanvas("Canvas", nullptr, 0);
    engine::Image& panel = content::MakeImage("Panel", canvas, UiRect::At({0.5f, 0}, {0, 40}, {1000, 280}),
                                              engine::Sprite::None, Color::black());
    engine::Text& label =
        content::MakeText("Label", panel.gameObject(), UiRect::Fill(), "HELLO", 200, Color::white());
    content::MakeText("Other", canvas, UiRect::At({0, 1}, {40, -40}, {600, 200}), "SCORE", 120,
                      Color::white());
    RenderFrame();
    EXPECT_EQ(renderer->lastFrame().textLayouts, 2);
    EXPECT_TRUE(renderer->lastFrame().uiUploaded);
    const std::vector<uint8_t> hello = pixels;
    RenderFrame();
    EXPECT_EQ(renderer->lastFrame().textLayouts, 0);
    EXPECT_FALSE(renderer->lastFrame().uiUploaded);
    EXPECT_EQ(pixels, hello);

    label.text = "WORLD";
    RenderFrame();
    EXPECT_EQ(renderer->lastFrame().textLayouts, 1) << "only the changed label";
    EXPECT_TRUE(renderer->lastFrame().uiUploaded);
    EXPECT_NE(pixels, hello);

    // Moved, not changed: the same layout in another place, sent again.
    panel.rectTransform().SetAnchoredPosition({0, 80});
    RenderFrame();
    EXPECT_EQ(renderer->lastFrame().textLayouts, 0);
    EXPECT_TRUE(renderer->lastFrame().uiUploaded);
    // A colour alone changes the vertices too.
    RenderFrame();
    EXPECT_FALSE(renderer->lastFrame().uiUploaded);
    label.color = Color::red();
    RenderFrame();
    EXPECT_TRUE(renderer->lastFrame().uiUploaded);
    EXPECT_EQ(renderer->lastFrame().textLayouts, 0);
}

// A large merged mesh is drawn in parts, and the parts out of view (or outside the shadow's
// square) are left out: the picture of a field of boxes merged into one mesh, moved, turned and
// scaled with its object, is the picture of the same boxes as objects of their own, with far
// fewer triangles drawn than the merged mesh has.
TEST_F(GlRendererTest, AMergedMeshLeavesOutThePartsOutOfViewAndLooksTheSame) {
    GameObject* sunObject = NewObject("Sun");
    sunObject->transform().SetRotation(Quaternion::Euler(50.0f, 30.0f, 0.0f));
    sunObject->AddComponent<engine::Light>();
    AddMesh(engine::PrimitiveType::Plane, {0.0f, 0.0f, 0.0f}, {400.0f, 1.0f, 400.0f},
            Color(0.6f, 0.6f, 0.6f));
    const Quaternion turn = Quaternion::Euler(0.0f, 30.0f, 0.0f);
    const engine::Matrix4x4 place = engine::Matrix4x4::TRS({10.0f, 0.0f, -5.0f}, turn, Vector3::one() * 2.0f);
    constexpr int kAcross = 30;
    engine::Mesh field;
    std::vector<Vector3> centres;
    for (int x = 0; x < kAcross; ++x) {
        for (int z = 0; z < kAcross; ++z) {
            const Vector3 local{static_cast<float>(x) * 1.5f, 0.25f, static_cast<float>(z) * 1.5f};
            field.Append(engine::Mesh::Box(),
                         engine::Matrix4x4::TRS(local, Quaternion::identity(), Vector3::one() * 0.5f));
            centres.push_back(place.MultiplyPoint(local));
        }
    }
    const long long fieldTriangles = field.triangleCount();
    ASSERT_GE(fieldTriangles, engine::GlMeshCache::kPartsFromTriangles);
    // From the middle of the field, looking out along its rows: half of it is behind the camera.
    cameraObject->transform().SetPositionAndRotation(place.MultiplyPoint({22.0f, 3.0f, 22.0f}),
                                                     turn * Quaternion::Euler(15.0f, 90.0f, 0.0f));

    engine::MeshRenderer* merged = AddMesh(engine::PrimitiveType::Box, {}, Vector3::one(), Color::red());
    merged->sharedMesh = std::make_shared<const engine::Mesh>(std::move(field));
    merged->transform().SetPositionAndRotation({10.0f, 0.0f, -5.0f}, turn);
    merged->transform().SetLocalScale(Vector3::one() * 2.0f);
    RenderFrame();
    const std::vector<uint8_t> mergedPicture = pixels;
    const engine::GlRenderer::FrameStats mergedFrame = renderer->lastFrame();
    EXPECT_GT(mergedFrame.meshPartsCulled, 0);
    // The field's triangles go through the shadow pass and the scene's: drawn whole, twice over.
    EXPECT_LT(mergedFrame.triangles, fieldTriangles * 3 / 2);
    EXPECT_GT(CountIn(0, 0, kWidth, kHeight, Reddish), 400) << "the boxes fill much of the picture";

    merged->SetEnabled(false);
    for (const Vector3& centre : centres) {
        AddMesh(engine::PrimitiveType::Box, centre, Vector3::one(), Color::red())
            ->transform()
            .SetRotation(turn);
    }
    RenderFrame();
    int different = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) {
            if (std::abs(pixels[i + c] - mergedPicture[i + c]) > 8) {
                ++different;
                break;
            }
        }
    }
    EXPECT_LT(different, kWidth * kHeight / 100) << "the merged field looks like the boxes one by one";
}

// A software rasteriser shades each pixel on the processor: a large frame's 3-D scene is drawn
// at a capped number of pixels, in the frame's shape, and scaled up, while the UI on top keeps
// every pixel of the frame, its edges hard steps. A small frame is drawn whole.
TEST_F(GlRendererTest, SoftwareGlCapsTheScenesPixelsButNotTheUis) {
    if (!renderer->softwareGl()) GTEST_SKIP() << "the cap is for software rasterisers only";
    using content::UiRect;
    GameObject& canvas = content::MakeCanvas("Canvas", nullptr, 0);
    // 1280x720 units: at a 1280x720 frame, pixels 40..359 across and 40..279 down.
    content::MakeImage("Green", canvas, UiRect::At({0, 1}, {40, -40}, {320, 240}), engine::Sprite::None,
                       Color::green());
    AddMesh(engine::PrimitiveType::Box, {0.0f, 0.0f, 5.0f}, {2.0f, 2.0f, 2.0f}, Color::red());
    const int budget = renderer->settings.softwareScenePixels;
    ASSERT_GT(budget, kWidth * kHeight);
    struct Case {
        int width, height;
        bool capped;
    };
    for (const Case& c : {Case{kWidth, kHeight, false}, Case{1280, 720, true}, Case{720, 1280, true}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        renderer->SetViewport(c.width, c.height);
        StepFrames(1);
        const engine::GlRenderer::FrameStats& frame = renderer->lastFrame();
        if (!c.capped) {
            EXPECT_EQ(frame.sceneWidth, c.width);
            EXPECT_EQ(frame.sceneHeight, c.height);
            continue;
        }
        const int pixels = frame.sceneWidth * frame.sceneHeight;
        EXPECT_LE(pixels, budget);
        EXPECT_GT(pixels, budget * 9 / 10);
        EXPECT_NEAR(static_cast<double>(frame.sceneWidth) / frame.sceneHeight,
                    static_cast<double>(c.width) / c.height, 0.01);
    }

    renderer->SetViewport(1280, 720);
    StepFrames(1);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(renderer->ReadPixels(rgba));
    ASSERT_EQ(rgba.size(), size_t{1280} * 720 * 4);
    const auto at = [&rgba](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)) * 4;
        return Rgba{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    };
    const auto green = [](Rgba p) { return p.g > 240 && p.r < 15 && p.b < 15; };
    for (auto [inside, outside] : {std::pair{40, 39}, {359, 360}}) {
        EXPECT_TRUE(green(at(inside, 160))) << "column " << inside;
        EXPECT_TRUE(SkyBlue(at(outside, 160))) << "column " << outside;
    }
    for (auto [inside, outside] : {std::pair{40, 39}, {279, 280}}) {
        EXPECT_TRUE(green(at(200, inside))) << "row " << inside;
        EXPECT_TRUE(SkyBlue(at(200, outside))) << "row " << outside;
    }
    EXPECT_TRUE(Reddish(at(640, 360))) << "the scene is drawn under the UI";
}

TEST_F(GlRendererTest, TheUnderlyingRendererDecidesSoftwareGlAndOutlivesALostContext) {
    struct Case {
        const char* name;
        bool software;
    };
    for (const Case& c :
         {Case{"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), "
               "SwiftShader driver)",
               true},
          Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"WebKit WebGL", false},
          Case{"ANGLE (NVIDIA, NVIDIA GeForce RTX 3060 Direct3D11 vs_5_0 ps_5_0, D3D11)", false}}) {
        EXPECT_EQ(engine::GlRenderer::IsSoftwareRasteriser(c.name), c.software) << c.name;
    }
    const bool contextsOwn = renderer->softwareGl();
    const bool multisampledOnItsOwn = renderer->multisamples();

    // An empty name is a browser that keeps it to itself: the context's own name stands.
    renderer->SetUnderlyingRenderer("");
    EXPECT_EQ(renderer->softwareGl(), contextsOwn);
    const char* other = contextsOwn ? "ANGLE (Apple, Apple M2, OpenGL 4.1)" : "SwiftShader Device";
    renderer->SetUnderlyingRenderer(other);
    EXPECT_EQ(renderer->softwareGl(), !contextsOwn);
    // One of the two is a software rasteriser, which smooths edges afterwards instead of
    // drawing the samples asked for.
    EXPECT_FALSE(contextsOwn ? multisampledOnItsOwn : renderer->multisamples());
    ASSERT_TRUE(renderer->RecreateGpuResources()) << renderer->error();
    EXPECT_EQ(renderer->softwareGl(), !contextsOwn) << "the context that came back hides the name again";
}

class GlRendererOnScreenTest : public GlRendererTest {
protected:
    GlRendererOnScreenTest() {
        surfaceWidth = kWidth;
        surfaceHeight = kHeight;
    }
};

// The splash: UI over nothing but the sky. Its first frame goes straight to the screen without
// the scene's targets or any pass over the picture; the frames after it make them, and draw a
// surface that comes into view.
TEST_F(GlRendererOnScreenTest, TheFirstFrameOfOnlySkyGoesStraightToTheScreenAndTheNextMakeTheTargets) {
    renderer->settings.postAntialias = true;
    renderer->settings.msaaSamples = 0;
    GameObject& canvas = content::MakeCanvas("Canvas", nullptr, 0);
    content::MakeImage("Panel", canvas, content::UiRect::At({0.5f, 0.5f}, {0, 0}, {40, 20}),
                       engine::Sprite::None, Color(0.1f, 0.15f, 0.3f, 1.0f));
    const auto skyAndPanel = [&] {
        EXPECT_TRUE(SkyBlue(At(10, 10)));
        const Rgba panel = At(kWidth / 2, kHeight / 2);
        EXPECT_LT(panel.r, 60) << "the UI on top";
        EXPECT_GT(panel.b, 50);
    };
    RenderFrame();
    EXPECT_TRUE(renderer->lastFrame().toScreen);
    EXPECT_EQ(renderer->lastFrame().sceneWidth, kWidth);
    skyAndPanel();
    const std::vector<uint8_t> first = pixels;

    RenderFrame();
    EXPECT_FALSE(renderer->lastFrame().toScreen) << "the next frame smooths its edges over the picture";
    skyAndPanel();
    int different = 0;
    for (size_t i = 0; i < pixels.size(); ++i) different += std::abs(pixels[i] - first[i]) > 6 ? 1 : 0;
    EXPECT_LT(different, kWidth * kHeight / 50) << "and looks the same";

    AddMesh(engine::PrimitiveType::Box, {-2.0f, 0.0f, 5.0f}, Vector3::one(), Color::red());
    RenderFrame();
    EXPECT_GT(CountIn(0, 0, kWidth / 2, kHeight, Reddish), 100) << "the box is drawn";
    skyAndPanel();
}

TEST_F(GlRendererTest, SavesTheFrameAsPng) {
    AddMesh(engine::PrimitiveType::Box, {0.0f, 0.0f, 5.0f}, Vector3::one(), Color::red());
    StepFrames(1);
    const std::string path = (tempDir() / "frame.png").string();
    ASSERT_TRUE(renderer->SavePng(path));

    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> header(24);
    file.read(reinterpret_cast<char*>(header.data()), 24);
    ASSERT_TRUE(file);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, header.begin()));
    // The IHDR chunk carries the size, big-endian.
    EXPECT_EQ((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19], kWidth);
    EXPECT_EQ((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23], kHeight);
}

}  // namespace

#else

TEST(GlRendererTest, NeedsTheGlBackend) {
    GTEST_SKIP() << "built without libepoxy: the GL renderer is not part of this build";
}

#endif
