/*
 * Checks the geometry that the UI batcher makes from a scene: positions, colours, clip rectangles,
 * and how quads are grouped into draw commands. Each test lays out widgets with the UITestWorld
 * helpers, calls Build, and follows a command's index range to its vertices. Build goes through
 * the global builder pointer and checks on the way that the batcher is installed there.
 */
#include "UITestWorld.h"
#include "engine/render/Texture.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UIBatcher.h"

namespace qf::test {
namespace {

class DrawList : public UITestWorld {
protected:
    UIDrawList Build() {
        UIDrawList out;
        ASSERT_BUILDER();
        g_uiDrawListBuilder(scene, out);
        return out;
    }
    // ASSERT_EQ needs a function that returns void, and Build returns a list, so the check has a
    // function of its own.
    static void ASSERT_BUILDER() { ASSERT_EQ(g_uiDrawListBuilder, &UIBatcher::Build); }
    // The colour of the first vertex of command i.
    static Color FirstColor(const UIDrawList& l, size_t command) {
        // firstIndex counts entries of the index list, so the vertex is found through that list
        // and not directly.
        return l.vertices[l.indices[l.commands[command].firstIndex]].color;
    }
};

TEST_F(DrawList, QuadsInScreenPixelsBatchedByTexture) {
    Screen::SetSize(384, 683);  // half the reference size
    auto sprite = Sprite::Create(std::make_shared<Texture>(4, 4), Rect(0, 0, 4, 4));
    Image* a = Box("A", {0, 0}, {100, 100});
    Image* b = Box("B", {200, 0}, {100, 100});
    Image* c = Box("C", {-200, 0}, {100, 100});
    c->sprite = sprite;
    UIDrawList l = Build();
    ASSERT_EQ(l.commands.size(), 2u);  // A and B share "no texture", C has its own
    EXPECT_EQ(l.commands[0].texture, nullptr);
    // Two quads of two triangles each: 2 * 6 = 12 indices.
    EXPECT_EQ(l.commands[0].indexCount, 12u);
    EXPECT_EQ(l.commands[1].texture, sprite->texture.get());
    // A's lower-left corner: centre of the screen minus 50 reference units at scale 0.5.
    EXPECT_EQ(l.vertices[0].position, Vector2(192 - 25, 341.5f - 25));
    (void)a;
    (void)b;
}

TEST_F(DrawList, DrawOrderFollowsHierarchyAndCanvasOrder) {
    Image* back = Box("Back", {0, 0}, {100, 100});
    back->color = Color::Red();
    // Created before Mid but with sorting order 5, so Front must still be drawn last.
    GameObject* top = UI::CreateCanvas(scene, "Top", 5);
    Image* front = Box("Front", {0, 0}, {100, 100}, top->transform());
    front->color = Color::Blue();
    Image* mid = Box("Mid", {0, 0}, {100, 100});
    mid->color = Color::Green();
    // Make the three quads different textures so each is its own command.
    back->sprite = Sprite::Create(std::make_shared<Texture>(1, 1), Rect(0, 0, 1, 1));
    front->sprite = Sprite::Create(std::make_shared<Texture>(1, 1), Rect(0, 0, 1, 1));
    // Mid keeps no sprite. Its missing texture differs from the other two, which is enough to give
    // it a command of its own.
    UIDrawList l = Build();
    ASSERT_EQ(l.commands.size(), 3u);
    EXPECT_EQ(FirstColor(l, 0), Color::Red());
    EXPECT_EQ(FirstColor(l, 1), Color::Green());
    EXPECT_EQ(FirstColor(l, 2), Color::Blue());
}

TEST_F(DrawList, CanvasGroupsFadeAndMasksClip) {
    GameObject* viewport = Widget("Viewport", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    viewport->AddComponent<RectMask2D>();
    CanvasGroup* group = viewport->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    Image* inside = Box("Inside", {0, 0}, {100, 100}, viewport->transform());
    inside->color = Color(1, 1, 1, 0.8f);
    Box("FarOutside", {0, 600}, {100, 100}, viewport->transform());
    // Same place as FarOutside but not under the viewport, so neither the mask nor the group's
    // alpha touches it.
    Box("Unclipped", {0, 600}, {100, 100});
    UIDrawList l = Build();
    ASSERT_EQ(l.commands.size(), 2u);  // the far child is culled
    EXPECT_TRUE(l.commands[0].clip);
    // Position, then size: the viewport is centred on (384, 683) and reaches 100 to each side.
    EXPECT_EQ(l.commands[0].clipRect, Vector4(384 - 100, 683 - 100, 200, 200));
    // The image's alpha times the group's: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(FirstColor(l, 0).a, 0.4f, 1e-5f);
    EXPECT_FALSE(l.commands[1].clip);
    // A group at alpha 0 yields no geometry at all, which leaves only Unclipped.
    group->alpha = 0;
    l = Build();
    EXPECT_EQ(l.commands.size(), 1u);
}

TEST_F(DrawList, AMaskCanHideItsOwnPicture) {
    Image* viewport = Box("Viewport", {0, 0}, {200, 200});
    Mask* mask = viewport->gameObject()->AddComponent<Mask>();
    Box("Item", {0, 0}, {50, 50}, viewport->transform());
    // Six indices for the viewport's picture and six for the item; hiding the picture leaves the
    // item's six, so the mask itself still works on its children.
    EXPECT_EQ(Build().indices.size(), 12u);
    mask->showMaskGraphic = false;
    EXPECT_EQ(Build().indices.size(), 6u);
    // Still catches the pointer.
    EXPECT_EQ(UIEvents::WidgetAt(ScreenPoint({90, 90})), viewport->gameObject());
}

TEST_F(DrawList, TextsShareTheGlyphAtlas) {
    for (int i = 0; i < 3; ++i) {
        GameObject* go = Widget("T" + std::to_string(i), nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, i * 60.0f}, {400, 50});
        go->AddComponent<Text>()->text = "Score " + std::to_string(i);
    }
    UIDrawList l = Build();
    ASSERT_EQ(l.commands.size(), 1u);
    EXPECT_EQ(l.commands[0].texture, GlyphAtlas::Instance().texture().get());
    // 3 texts * 6 glyphs * 6 indices = 108, all in one command because they share the atlas
    // texture.
    EXPECT_EQ(l.commands[0].indexCount, 3u * 6 * 6);  // "Score n": six glyphs, the space has none
    for (const UIVertex& v : l.vertices) {
        EXPECT_GE(v.uv.x, 0);
        EXPECT_LE(v.uv.x, 1);
        EXPECT_GE(v.uv.y, 0);
        EXPECT_LE(v.uv.y, 1);
    }
}

TEST_F(DrawList, InactiveAndDisabledWidgetsAreNotDrawn) {
    Image* a = Box("A", {0, 0}, {100, 100});
    Image* b = Box("B", {0, 0}, {100, 100});
    a->gameObject()->SetActive(false);
    b->SetEnabled(false);
    EXPECT_TRUE(Build().commands.empty());
    // With the canvas off, activating A again must still draw nothing.
    canvas->SetEnabled(false);
    a->gameObject()->SetActive(true);
    EXPECT_TRUE(Build().commands.empty());
}

}  // namespace
}  // namespace qf::test
