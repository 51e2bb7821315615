// Pictures drawn by the real renderer in a window on a private Xvfb display (Mesa, software): things
// land where the camera math says, lens shift and sensor width move and zoom the picture, cameras
// layer by depth and culling mask, render textures and the UI draw list reach the screen, and
// screenshots are written as PNG files.
#include "support/ScreenshotWindow.h"
#include "support/TempDir.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Render.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/UIDrawList.h"
#include <SDL.h>
#include <SDL_image.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace qf {
namespace {

using test::Picture;

constexpr int kWidth = 180, kHeight = 320;

struct Blob {
    int count = 0;
    Vector2 centre{0, 0};  // pixels from the bottom-left
    Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
};

// Pixels whose colour is close to `rgb`.
Blob Find(const Picture& p, int r, int g, int b, int tolerance = 40) {
    Blob blob;
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            const uint8_t* c = p.At(x, y);
            if (std::abs(c[0] - r) > tolerance || std::abs(c[1] - g) > tolerance || std::abs(c[2] - b) > tolerance) continue;
            ++blob.count;
            blob.centre += Vector2(x + 0.5f, y + 0.5f);
            blob.min = glm::min(blob.min, Vector2(x, y));
            blob.max = glm::max(blob.max, Vector2(x + 1, y + 1));
        }
    }
    if (blob.count) blob.centre /= static_cast<float>(blob.count);
    return blob;
}

class Screenshots : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::ScreenshotWindow::Available()) GTEST_SKIP() << "Xvfb is not installed; no screenshot tests";
        std::string why;
        ASSERT_TRUE(window_.Start(kWidth, kHeight, &why)) << why;
        ASSERT_EQ(Screen::width(), kWidth);
        ASSERT_EQ(Screen::height(), kHeight);
        RenderSettings::Reset();
        scene_ = std::make_unique<Scene>("screenshots");
        uiBuilder_ = g_uiDrawListBuilder;  // the UI toolkit's, when it is linked in
    }
    void TearDown() override {
        g_uiDrawListBuilder = uiBuilder_;
        scene_.reset();
        RenderSettings::Reset();
        window_.Stop();
    }

    Camera* AddCamera(const char* name, Color background = Color::Black()) {
        Camera* c = scene_->CreateGameObject(name)->AddComponent<Camera>();
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = background;
        return c;
    }
    GameObject* AddBox(const char* name, const Vector3& at, const Vector3& size, const Color& colour,
                       const char* shader = "Unlit/Color") {
        GameObject* go = scene_->CreateGameObject(name);
        go->transform()->SetPosition(at);
        PrimitiveShape shape;
        shape.type = "box";
        shape.size = size;
        go->AddComponent<MeshFilter>()->SetShape(shape);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(shader, colour));
        return go;
    }
    // Pumps window events until `done` holds. The X server answers in its own time: the limit only
    // stops a broken test from hanging.
    template <class Condition>
    static void PumpUntil(Condition done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Window::PumpEvents();
            SDL_Delay(5);
        }
    }
    Picture Draw() {
        Picture p = window_.Draw(*scene_);
        EXPECT_FALSE(p.empty());
        return p;
    }

    test::ScreenshotWindow window_;
    std::unique_ptr<Scene> scene_;
    UIDrawListBuilder uiBuilder_ = nullptr;
};

TEST_F(Screenshots, BoxLandsWhereWorldToScreenPointSays) {
    Camera* cam = AddCamera("Camera");
    cam->usePhysicalProperties = true;
    cam->sensorSize = {36, 24};
    cam->focalLength = 35;
    const Vector3 at(1.2f, -2.0f, 12);
    AddBox("Box", at, {0.8f, 0.8f, 0.8f}, Color::Red());
    const Picture p = Draw();
    const Blob red = Find(p, 255, 0, 0);
    ASSERT_GT(red.count, 20);
    const Vector3 expected = cam->WorldToScreenPoint(at);
    EXPECT_NEAR(red.centre.x, expected.x, 1.5f);
    EXPECT_NEAR(red.centre.y, expected.y, 1.5f);
}

TEST_F(Screenshots, LensShiftSlidesThePictureAgainstTheShift) {
    Camera* cam = AddCamera("Camera");
    cam->usePhysicalProperties = true;
    cam->sensorSize = {36, 24};
    cam->focalLength = 50;
    AddBox("Box", {0, 0, 20}, {1, 1, 1}, Color::Green());
    const Blob still = Find(Draw(), 0, 255, 0);
    ASSERT_GT(still.count, 20);
    EXPECT_NEAR(still.centre.x, kWidth / 2.0f, 1.0f);
    EXPECT_NEAR(still.centre.y, kHeight / 2.0f, 1.0f);

    cam->lensShift = {0.2f, 0};  // shows more of the right: the picture slides left
    const Blob right = Find(Draw(), 0, 255, 0);
    EXPECT_NEAR(right.centre.x, kWidth / 2.0f - 0.2f * kWidth, 1.5f);
    EXPECT_NEAR(right.centre.y, kHeight / 2.0f, 1.0f);
    EXPECT_NEAR(right.centre.x, cam->WorldToScreenPoint({0, 0, 20}).x, 1.5f);

    cam->lensShift = {0, -0.1f};  // shows more of the bottom: the picture rises
    const Blob down = Find(Draw(), 0, 255, 0);
    EXPECT_NEAR(down.centre.y, kHeight / 2.0f + 0.1f * kHeight, 1.5f);
    EXPECT_NEAR(down.centre.x, kWidth / 2.0f, 1.0f);
}

TEST_F(Screenshots, NarrowerSensorMagnifies) {
    Camera* cam = AddCamera("Camera");
    cam->usePhysicalProperties = true;
    cam->sensorSize = {36, 24};
    cam->focalLength = 50;
    AddBox("Box", {0, 0, 40}, {1, 1, 1}, Color::Blue());
    const Blob wide = Find(Draw(), 0, 0, 255);
    cam->sensorSize.x = 18;
    const Blob narrow = Find(Draw(), 0, 0, 255);
    ASSERT_GT(wide.count, 4);
    EXPECT_NEAR((narrow.max.x - narrow.min.x) / (wide.max.x - wide.min.x), 2.0f, 0.35f);
}

TEST_F(Screenshots, BackFacesAreCulled) {
    // A quad faces -Z: seen from a camera looking along +Z it shows; turned around it does not.
    AddCamera("Camera");
    GameObject* q = scene_->CreateGameObject("Quad");
    q->transform()->SetPosition({0, 0, 5});
    PrimitiveShape shape;
    shape.type = "quad";
    q->AddComponent<MeshFilter>()->SetShape(shape);
    q->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Unlit/Color", Color::White()));
    EXPECT_GT(Find(Draw(), 255, 255, 255).count, 100);
    q->transform()->SetEulerAngles({0, 180, 0});
    EXPECT_EQ(Find(Draw(), 255, 255, 255).count, 0);
}

TEST_F(Screenshots, CamerasLayerByDepthAndCullingMask) {
    Camera* world = AddCamera("World", Color(0, 0, 1, 1));
    world->depth = 0;
    world->cullingMask = ~(1 << 10);
    Camera* bow = AddCamera("Bow");
    bow->depth = 1;
    bow->clearFlags = CameraClearFlags::Depth;
    bow->cullingMask = 1 << 10;
    // The bow is far behind a wall but on its own camera's layer, drawn after the world.
    GameObject* wall = AddBox("Wall", {0, 0, 5}, {20, 20, 1}, Color::Green());
    GameObject* onBow = AddBox("Bow", {0, 0, 30}, {4, 4, 1}, Color::Red());
    onBow->SetLayer(10);
    (void)wall;
    const Picture p = Draw();
    EXPECT_GT(Find(p, 255, 0, 0).count, 20);
    EXPECT_GT(Find(p, 0, 255, 0).count, 1000);
    EXPECT_EQ(Find(p, 0, 0, 255).count, 0);  // the wall covers the background

    bow->SetEnabled(false);
    EXPECT_EQ(Find(Draw(), 255, 0, 0).count, 0);  // the world camera does not see layer 10
}

TEST_F(Screenshots, SkyTintOfHalfIsNeutralAndBrighterAboveIt) {
    Camera* cam = AddCamera("Camera");
    cam->clearFlags = CameraClearFlags::Skybox;
    auto sky = Material::Create("Skybox/Gradient");
    sky->SetColor("_TopColor", Color(0.4f, 0.4f, 0.4f));
    sky->SetColor("_HorizonColor", Color(0.4f, 0.4f, 0.4f));
    sky->SetColor("_BottomColor", Color(0.4f, 0.4f, 0.4f));
    RenderSettings::skybox = sky;
    sky->tintColor = Color(0.5f, 0.5f, 0.5f, 1);
    const Picture neutral = Draw();
    EXPECT_NEAR(neutral.At(kWidth / 2, kHeight / 2)[0], 102, 3);
    sky->SetColor("_TintColor", Color(1, 1, 1, 1));
    const Picture bright = Draw();
    EXPECT_NEAR(bright.At(kWidth / 2, kHeight / 2)[0], 204, 3);
}

TEST_F(Screenshots, RenderTextureShownThroughTheUIDrawList) {
    // A preview camera draws a yellow box into a texture; the UI shows that texture in a clipped
    // rectangle at the bottom-left, as a raw image would.
    Camera* main = AddCamera("Main");
    main->cullingMask = 1;
    Camera* preview = AddCamera("Preview", Color(0, 0, 0, 1));
    preview->targetTexture = Texture::CreateRenderTarget(64, 64);
    preview->cullingMask = 1 << 5;
    preview->depth = 50;
    GameObject* bow = AddBox("Preview Bow", {0, 0, 4}, {10, 10, 1}, Color(1, 1, 0, 1));
    bow->SetLayer(5);
    static Texture* shown = nullptr;
    shown = preview->targetTexture.get();
    g_uiDrawListBuilder = [](Scene&, UIDrawList& out) {
        const uint32_t b = static_cast<uint32_t>(out.vertices.size());
        out.vertices.push_back({{0, 0}, {0, 1}, Color::White()});
        out.vertices.push_back({{100, 0}, {1, 1}, Color::White()});
        out.vertices.push_back({{0, 100}, {0, 0}, Color::White()});
        out.vertices.push_back({{100, 100}, {1, 0}, Color::White()});
        out.indices.insert(out.indices.end(), {b, b + 2, b + 1, b + 1, b + 2, b + 3});
        UIDrawCommand cmd;
        cmd.texture = shown;
        cmd.indexCount = 6;
        cmd.clip = true;
        cmd.clipRect = {0, 0, 50, 100};
        out.commands.push_back(cmd);
    };
    const Picture p = Draw();
    const Blob yellow = Find(p, 255, 255, 0);
    EXPECT_NEAR(yellow.count, 50 * 100, 100);
    EXPECT_NEAR(yellow.max.x, 50, 1);
    EXPECT_NEAR(yellow.max.y, 100, 1);  // and nowhere else: the main camera does not see layer 5
}

TEST_F(Screenshots, ParticlesAndLinesAreDrawn) {
    AddCamera("Camera");
    auto* ps = scene_->CreateGameObject("Sparks")->AddComponent<ParticleSystem>();
    ps->transform()->SetPosition({0, 0, 10});
    ps->playOnAwake = false;
    ps->startSpeed = {0, 0};
    ps->startSize = {3, 3};
    ps->shape = ParticleShape::Point;
    ps->material = Material::Create("Particles/Additive");
    ps->material->tintColor = Color(0.5f, 0, 0, 0.5f);
    ps->Emit(1);
    ps->Simulate(0.01f);
    auto* line = scene_->CreateGameObject("Line")->AddComponent<LineRenderer>();
    line->positions = {{-5, -4, 10}, {5, -4, 10}};
    line->startWidth = line->endWidth = 0.5f;
    line->startColor = line->endColor = Color::Green();
    const Picture p = Draw();
    EXPECT_GT(Find(p, 255, 0, 0, 60).count, 30);
    EXPECT_GT(Find(p, 0, 255, 0).count, 100);
}

TEST_F(Screenshots, ScreenshotIsAPngOfTheWindow) {
    AddCamera("Camera", Color(0, 0, 1, 1));
    AddBox("Box", {0, 0, 10}, {2, 2, 2}, Color::Red());
    Draw();
    test::TempDir dir;
    const std::string file = dir / "shot.png";
    ASSERT_TRUE(Renderer::Screenshot(file));
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, kWidth);
    EXPECT_EQ(s->h, kHeight);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* px = static_cast<const uint8_t*>(rgba->pixels);
    // The top-left corner is background, the centre is the box.
    EXPECT_EQ(px[2], 255);
    const uint8_t* mid = px + (kHeight / 2) * rgba->pitch + (kWidth / 2) * 4;
    EXPECT_EQ(mid[0], 255);
    EXPECT_EQ(mid[2], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    std::filesystem::remove(file);

    // A screenshot asked for between frames is taken at the end of the next render phase.
    Renderer::RequestScreenshot(file);
    EXPECT_FALSE(std::filesystem::exists(file));
    Draw();
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(Screenshots, WindowFollowsResizesAndStopsDrawingWhileHidden) {
    auto* window = static_cast<SDL_Window*>(Window::nativeHandle());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Window::isVisible());
    SDL_SetWindowSize(window, 120, 200);
    PumpUntil([] { return Screen::width() == 120; });
    EXPECT_EQ(Screen::width(), 120);
    EXPECT_EQ(Screen::height(), 200);
    AddCamera("Camera", Color(1, 0, 1, 1));
    EXPECT_EQ(Find(Draw(), 255, 0, 255).count, 120 * 200);

    SDL_HideWindow(window);
    PumpUntil([] { return !Window::isVisible(); });
    EXPECT_FALSE(Window::isVisible());
    EXPECT_TRUE(Renderer::isSuspended());
    SDL_ShowWindow(window);
    PumpUntil([] { return Window::isVisible(); });
    EXPECT_TRUE(Window::isVisible());
    EXPECT_TRUE(Window::PumpEvents());  // no quit asked
}

TEST_F(Screenshots, BrokenMeshesAndDrawListsAreDroppedNotDrawnOutOfBounds) {
    AddCamera("Camera");
    // A triangle in view plus one whose index points past the vertices.
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{-1, -1, 5}, {0, 1, 5}, {1, -1, 5}};
    mesh->indices = {0, 1, 2, 0, 1, 99};
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    GameObject* go = scene_->CreateGameObject("Shard");
    go->AddComponent<MeshFilter>()->SetMesh(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Unlit/Color", Color::White()));
    g_uiDrawListBuilder = [](Scene&, UIDrawList& out) {
        out.vertices.push_back({{0, 0}, {0, 0}, Color::Red()});
        out.indices = {0, 5000, 1};
        UIDrawCommand cmd;
        cmd.indexCount = 3;
        out.commands.push_back(cmd);
    };
    LogCapture log;
    const Picture p = Draw();
    EXPECT_GT(Find(p, 255, 255, 255).count, 100);
    EXPECT_TRUE(log.Contains("UI draw list", LogLevel::Error));
}

TEST_F(Screenshots, EveryProgramAlsoCompilesAsGlslEs300) {
    // The phone build compiles the same bodies behind the ES prefix; desktop GL compiles ES 3.00
    // shaders too where the driver offers ES 3 compatibility, which Mesa does.
    if (!GLEW_ARB_ES3_compatibility) GTEST_SKIP() << "this GL driver cannot compile GLSL ES 3.00";
    struct Case {
        const char* name;
        const char* vertex;
        const char* fragment;
    };
    const Case cases[] = {{"mesh", gl::kMeshVertex, gl::kMeshFragment},
                          {"sky", gl::kSkyVertex, gl::kSkyFragment},
                          {"ui", gl::kUIVertex, gl::kUIFragment}};
    LogCapture log;
    for (const Case& k : cases) {
        for (const char* defines : {"", "#define QF_LIT 1\n#define QF_TEXTURED 1\n#define QF_FOG 1\n"}) {
            gl::GlProgram p;
            EXPECT_TRUE(p.Build(k.name, k.vertex, k.fragment, defines, QF_GLSL_ES_VERSION)) << k.name;
            p.Destroy();
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace qf
