// Materials: the shader table, swapping shaders by name, colours by property name, material files,
// and per-renderer copies. Also the renderer's headless behaviour.
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/TempDir.h"
#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace qf {
namespace {

namespace fs = std::filesystem;

// Shaders are entries in a shared table found by name, and a material points at one of them and
// adds its own colours, numbers, texture and queue. The tests begin with that table and with
// materials built in code, then load materials from JSON files in a temporary folder through
// Resources, which keeps what it has loaded and hands out the same object again. After that they
// check when a MeshRenderer makes its own copy of a shared material, and last that the Renderer
// refuses politely when there is no window.
TEST(Shader, TableHoldsTheGameShadersWithTheirBehaviour) {
    struct Case {
        const char* name;
        BlendMode blend;
        ColorSource colour;
        bool lit;
    };
    const Case cases[] = {
        {"Mobile/Diffuse", BlendMode::Opaque, ColorSource::None, true},
        {"Mobile/DiffuseX", BlendMode::Opaque, ColorSource::Color, true},
        {"Particles/Alpha Blended", BlendMode::AlphaBlend, ColorSource::DoubleTint, false},
        {"Particles/Additive", BlendMode::Additive, ColorSource::DoubleTint, false},
        {"Unlit/Color", BlendMode::Opaque, ColorSource::Color, false},
        {"Sprites/Default", BlendMode::AlphaBlend, ColorSource::Color, false},
        {"Skybox/Procedural", BlendMode::Opaque, ColorSource::DoubleTint, false},
    };
    for (const Case& k : cases) {
        const Shader* s = Shader::Find(k.name);
        ASSERT_NE(s, nullptr) << k.name;
        EXPECT_EQ(s->name(), k.name);
        EXPECT_EQ(s->blend, k.blend) << k.name;
        EXPECT_EQ(s->colorSource, k.colour) << k.name;
        EXPECT_EQ(s->lit, k.lit) << k.name;
        // The address matters, not just the contents: code compares shaders by pointer, as the
        // tint test below does.
        EXPECT_EQ(Shader::Find(k.name), s);  // one shared entry per name
    }
    // An unknown name gives null and no substitute shader, so callers have to check.
    EXPECT_EQ(Shader::Find("Mobile/Bumped Specular"), nullptr);
    EXPECT_EQ(Shader::Find("Skybox/Procedural")->program, ShaderProgramKind::Sky);
    // A higher queue draws later, so additive particles blend over opaque surfaces that are
    // already there.
    EXPECT_GT(Shader::Find("Particles/Additive")->renderQueue, Shader::Find("Mobile/Diffuse")->renderQueue);
}

TEST(Material, ShaderSwapByNameAsTheTintRuleDoes) {
    // The world tint: a material on the plain mobile diffuse shader is switched to the tintable one
    // found by name, then coloured.
    auto m = Material::Create("Mobile/Diffuse");
    const Shader* tintable = Shader::Find("Mobile/DiffuseX");
    ASSERT_TRUE(m->shader() == Shader::Find("Mobile/Diffuse"));
    m->SetShader(tintable);
    m->color = Color(0.1882353f, 0.28235295f, 0.4627451f, 1);
    EXPECT_EQ(m->shaderName(), "Mobile/DiffuseX");

    LogCapture log;
    // A failed swap reports false and keeps the shader the material had, so it can still be drawn.
    EXPECT_FALSE(m->SetShader("No/Such Shader"));
    EXPECT_EQ(m->shaderName(), "Mobile/DiffuseX");
    EXPECT_TRUE(log.Contains("No/Such Shader", LogLevel::Error));
}

TEST(Material, PropertiesByShaderNames) {
    Material m("Particles/Alpha Blended");
    EXPECT_EQ(m.tintColor, Color(0.5f, 0.5f, 0.5f, 0.5f));  // neutral: doubled it is white
    m.SetColor("_TintColor", Color(0.25f, 0.25f, 0.25f, 0.5f));
    EXPECT_EQ(m.tintColor, Color(0.25f, 0.25f, 0.25f, 0.5f));
    // _TintColor and _Color reach two separate members, so setting one leaves the other alone.
    m.SetColor("_Color", Color::Red());
    EXPECT_EQ(m.color, Color::Red());
    m.SetColor("_GroundColor", Color::Green());
    EXPECT_EQ(m.GetColor("_GroundColor"), Color::Green());
    // The second argument is the answer for a property that was never set.
    EXPECT_EQ(m.GetColor("_Missing", Color::Blue()), Color::Blue());
    m.SetFloat("_Exposure", 1.3f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Exposure"), 1.3f);
    // Nothing has set _SkyTint on this material, and its shader is for particles, so a known name
    // is enough for true.
    EXPECT_TRUE(m.HasProperty("_SkyTint"));
    EXPECT_FALSE(m.HasProperty("_Nothing"));
    // While renderQueue is left alone the shader's queue counts; a value set on the material takes
    // its place.
    EXPECT_EQ(m.effectiveRenderQueue(), 3000);
    m.renderQueue = 3100;
    EXPECT_EQ(m.effectiveRenderQueue(), 3100);
}

// Points the global Resources root at a temporary folder for each test, so a file written there
// can be loaded by its bare name. Teardown puts the old root back and clears the cache; otherwise
// materials from a deleted folder could still be found by name later.
class MaterialFiles : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_ / "materials");
        // The old root must be read before SetRoot replaces it.
        previousRoot_ = Resources::root();
        Resources::SetRoot(dir_.path());
    }
    void TearDown() override {
        Resources::SetRoot(previousRoot_);
        Resources::Clear();
    }
    // The name has neither folder nor extension, the same form in which Resources::Load takes it.
    void Write(const std::string& name, const std::string& text) { dir_.Write("materials/" + name + ".json", text); }
    test::TempDir dir_;
    std::string previousRoot_;
};

TEST_F(MaterialFiles, LoadsByNameFromTheMaterialsFolder) {
    Write("SkyNight", R"({"shader": "Skybox/Procedural", "tintColor": [0.5, 0.5, 0.5, 1],
                         "colors": {"_GroundColor": "#302820"}, "floats": {"_Exposure": 0.8}})");
    auto m = Resources::Load<Material>("SkyNight");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name(), "SkyNight");
    EXPECT_EQ(m->shaderName(), "Skybox/Procedural");
    EXPECT_EQ(m->tintColor, Color(0.5f, 0.5f, 0.5f, 1));
    // The first two hex digits are red: 0x30 is 48, and 48 / 255 is about 0.188.
    EXPECT_NEAR(m->GetColor("_GroundColor").r, 0x30 / 255.0f, 1e-5f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Exposure"), 0.8f);
    EXPECT_EQ(Resources::Load<Material>("SkyNight"), m);  // shared
}

TEST_F(MaterialFiles, BrokenFilesLoadNothing) {
    struct Case {
        const char* name;
        const char* text;
    };
    // Each file fails at a different step: the JSON itself, the shader name, a misspelt key, a
    // colour that cannot be parsed and a texture that is not there. The misspelt key shows that
    // unknown keys are errors and are not skipped.
    for (const Case& k : {Case{"Garbled", "{ not json"}, Case{"Unknown", R"({"shader": "Mobile/Glass"})"},
                          Case{"Typo", R"({"shader": "Unlit/Color", "colour": "#ff0000"})"},
                          Case{"BadColour", R"({"color": "reddish"})"}, Case{"NoTexture", R"({"texture": "nowhere"})"}}) {
        Write(k.name, k.text);
        std::string error;
        // This form of Load hands the reason back in `error`, which must be filled whenever the
        // result is null.
        EXPECT_EQ(Resources::Load(std::type_index(typeid(Material)), k.name, error), nullptr) << k.name;
        EXPECT_FALSE(error.empty()) << k.name;
    }
}

TEST_F(MaterialFiles, TexturesComeFromTheSpritesFolderTopRowFirst) {
    fs::create_directories(dir_ / "sprites");
    // 2 x 2: red, green on top; blue, white below.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    const uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // Rows are copied one at a time because the surface's pitch may be larger than the 8 bytes of
    // a row.
    for (int y = 0; y < 2; ++y) std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, px + y * 8, 8);
    ASSERT_EQ(IMG_SavePNG(s, (dir_ / "sprites/target_face.png").c_str()), 0);
    SDL_FreeSurface(s);
    Write("Face", R"({"shader": "Mobile/DiffuseX", "texture": "target_face"})");

    auto m = Resources::Load<Material>("Face");
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->mainTexture);
    const Texture& t = *m->mainTexture;
    ASSERT_EQ(t.width(), 2);
    ASSERT_EQ(t.height(), 2);
    EXPECT_EQ(t.pixels()[0], 255);   // red at the top-left
    // The second row starts at byte 2 x 4 = 8, so bytes 9 and 10 are the green and blue of its
    // first pixel. With the rows flipped, byte 10 would be 0, from the red pixel.
    EXPECT_EQ(t.pixels()[9], 0);     // blue at the bottom-left
    EXPECT_EQ(t.pixels()[10], 255);

}

// A picture that cannot be read is a placeholder with an error line, so the material, and a
// template whose sprite renderer shows it, still load; a missing name still loads nothing.
TEST_F(MaterialFiles, APictureThatCannotBeReadIsAPlaceholder) {
    // The file exists but does not decode, which is a different case from a name with no file.
    dir_.Write("sprites/broken.png", "not a picture");
    Write("Sign", R"({"shader": "Mobile/DiffuseX", "texture": "broken"})");
    dir_.Write("prefabs/Board.json", R"({"name": "Board", "components": [
        {"type": "SpriteRenderer", "texture": "broken", "size": [1.8, 0.9]},
        {"type": "MeshRenderer", "materials": ["Sign"]}]})");
    // The capture starts before the first load and spans the prefab as well, so the count at the
    // end covers both users of the picture.
    LogCapture log;
    auto m = Resources::Load<Material>("Sign");
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->mainTexture);
    EXPECT_TRUE(m->mainTexture->isPlaceholder);
    EXPECT_EQ(m->mainTexture->width(), 8);
    EXPECT_TRUE(log.Contains("texture 'broken'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("broken.png", LogLevel::Error));
    EXPECT_TRUE(log.Contains("showing a placeholder", LogLevel::Error));

    GameObject* board = Resources::LoadPrefab("Board");
    ASSERT_NE(board, nullptr);
    const SpriteRenderer* sprite = board->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(sprite->texture);
    EXPECT_TRUE(sprite->texture->isPlaceholder);
    EXPECT_EQ(sprite->texture, m->mainTexture);  // one placeholder per picture name
    // The sprite renderer got the placeholder already made for the material, so the picture was
    // not read and reported a second time.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);

    std::string error;
    EXPECT_EQ(Resources::Load(std::type_index(typeid(Texture)), "nowhere", error), nullptr);
}

TEST(MeshRendererMaterial, OwnCopyOnFirstUseLeavesTheSharedOneAlone) {
    Scene scene("materials");
    auto shared = Material::Create("Mobile/DiffuseX", Color::White());
    shared->SetName("Wood");
    auto* a = scene.CreateGameObject("A")->AddComponent<MeshRenderer>();
    auto* b = scene.CreateGameObject("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // Calling material() makes the copy even if nothing is changed afterwards; sharedMaterial()
    // gives access without one.
    Material* own = a->material();
    EXPECT_EQ(a->material(), own);  // made once
    own->color = Color::Red();
    EXPECT_EQ(shared->color, Color::White());
    EXPECT_EQ(b->sharedMaterial(), shared);
    // The copy takes its name from the shared material, with a suffix that tells the two apart.
    EXPECT_EQ(own->name(), "Wood (Instance)");
    // Only the material is duplicated; both copies point at the same shader entry.
    EXPECT_EQ(own->shader(), shared->shader());

    auto* bare = scene.CreateGameObject("Bare")->AddComponent<MeshRenderer>();
    // A renderer that was never given a material still returns one, not null.
    EXPECT_NE(bare->material(), nullptr);
}

TEST(RendererHeadless, DrawsNothingAndSaysSoForScreenshots) {
    // The rest holds only without a window, so the test stops here if one is open.
    ASSERT_TRUE(Renderer::IsHeadless());
    Scene scene("headless");
    // There is nothing to compare afterwards; returning without a crash is the check.
    Renderer::RenderFrame(scene);  // no GL context: must not touch GL
    LogCapture log;
    EXPECT_FALSE(Renderer::Screenshot("never.png"));
    EXPECT_TRUE(log.Contains("without a window", LogLevel::Error));
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    // Reading pixels fails in the same way, with false as the only sign checked here.
    EXPECT_FALSE(Renderer::ReadPixels(px, w, h));
}

}  // namespace
}  // namespace qf
