/*
 * Loads UI scenes from JSON text in a temporary directory and checks the resulting objects as a
 * player would meet them: sizes, sprites, clicks and draw commands. The same panel text feeds two
 * tests, one using the loaded objects directly and one copying a part of them under another
 * parent. The last test loads a faulty file and looks for the errors in the log. Objects are found
 * by name path, so renaming one in the panel text breaks the lookups.
 */
#include "UITestWorld.h"
#include "support/TempDir.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"

namespace qf::test {
namespace {

// A small panel as it would be written in a scene file.
constexpr const char* kPanel = R"({"objects": [
  {"name": "UIRoot", "rect": {}, "components": [{"type": "Canvas", "sortingOrder": 0}], "children": [
    {"name": "DialogBox", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "CanvasGroup", "alpha": 1}],
     "children": [
      {"name": "ImgDialogBoxBG", "rect": {"sizeDelta": [560, 360]},
       "components": [{"type": "Image", "sprite": "panel", "imageType": 1}],
       "children": [
        {"name": "Txt_Title", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                        "anchoredPosition": [0, -30], "sizeDelta": [-40, 120]},
         "components": [{"type": "Text", "text": "<color=#ff0000>Hello</color>", "fontSize": 36,
                         "alignment": 4, "color": "#333333", "raycastTarget": false},
                        {"type": "Outline", "effectColor": "#ffffffff", "effectDistance": [2, -2]}]},
        {"name": "Btn_A", "rect": {"anchoredPosition": [0, -100], "sizeDelta": [200, 80]},
         "components": [{"type": "Image", "sprite": "button_green", "imageType": 1},
                        {"type": "Button", "colors": {"pressedColor": "#c0c0c0", "fadeDuration": 0}}],
         "children": [
          {"name": "Txt_BtnA", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           "components": [{"type": "Text", "text": "OK", "fontSize": 30, "alignment": 4}]}]}
      ]}
    ]}
  ]}
]})";

// Adds nothing to the base and only gives these tests their own suite name. The scene already
// holds the base's root canvas, and the file's UIRoot is loaded beside it.
class SceneFile : public UITestWorld {};

TEST_F(SceneFile, APanelWrittenInAFileLaysOutDrawsAndClicks) {
    TempDir dir;
    const std::string path = dir.Write("DialogTest.json", kPanel);
    ASSERT_TRUE(SceneLoader::LoadFileInto(scene, path));
    // The path starts at the root object and follows the names in the file, one step for each
    // level of children.
    GameObject* button = scene.Find("UIRoot/DialogBox/ImgDialogBoxBG/Btn_A");
    ASSERT_NE(button, nullptr);
    auto* rt = UI::RectOf(button);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->rect().size(), Vector2(200, 80));
    EXPECT_NE(button->GetComponent<Image>()->sprite, nullptr);
    // The file gives imageType as the number 1, which has to arrive as Sliced.
    EXPECT_EQ(button->GetComponent<Image>()->type, Image::Type::Sliced);
    EXPECT_EQ(button->GetComponent<Button>()->colors.pressedColor, *Color::FromHex("#c0c0c0"));

    int clicks = 0;
    // The listener refers to a local while the scene belongs to the fixture and outlives the test
    // body, so clicks may only be sent from inside this test.
    button->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Frame();
    EXPECT_TRUE(UIEvents::Click(button));
    EXPECT_EQ(clicks, 1);
    // The label in the middle of the button does not block it.
    EXPECT_TRUE(UIEvents::Click(scene.Find("UIRoot/DialogBox/ImgDialogBoxBG/Btn_A/Txt_BtnA")));
    // The count goes from 1 to 2 although the label was clicked: the click is handled by the
    // button above it.
    EXPECT_EQ(clicks, 2);
    // The title is no hit target: the pointer goes to the panel behind it.
    EXPECT_EQ(UIEvents::WidgetAt(UI::RectOf(scene.Find("UIRoot/DialogBox/ImgDialogBoxBG/Txt_Title"))->GetScreenRect().center())->name(),
              "ImgDialogBoxBG");

    UIDrawList list;
    // Calling the builder hook directly yields the draw commands without a window or renderer.
    g_uiDrawListBuilder(scene, list);
    EXPECT_GE(list.commands.size(), 3u);  // panel + button pictures, glyphs
}

TEST_F(SceneFile, ACopiedPanelKeepsItsLayoutUnderANewParent) {
    TempDir dir;
    ASSERT_TRUE(SceneLoader::LoadFileInto(scene, dir.Write("DialogTest.json", kPanel)));
    GameObject* box = scene.Find("UIRoot/DialogBox/ImgDialogBoxBG");
    GameObject* holder = Widget("Holder", nullptr, {0, 0}, {0, 0}, {100, 100}, {300, 300}, {0, 0});
    GameObject* copy = Instantiate(box, holder->transform());
    ASSERT_NE(copy, nullptr);
    // The copy's anchors meet in one point, so its size is its own sizeDelta and the 300 x 300
    // holder does not change it.
    EXPECT_EQ(UI::RectOf(copy)->rect().size(), Vector2(560, 360));
    RectTransform* title = UI::RectOf(copy->transform()->Find("Txt_Title")->gameObject());
    // The title stretches across its parent horizontally, so its width is 560 - 40 = 520;
    // vertically its anchors meet, so its height is the plain 120.
    EXPECT_EQ(title->rect().size(), Vector2(520, 120));
    // Centre-anchored in a 300 x 300 holder whose pivot is its lower-left corner.
    EXPECT_EQ(Vector2(UI::RectOf(copy)->localPosition()), Vector2(150, 150));
    int clicks = 0;
    copy->transform()->Find("Btn_A")->gameObject()->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // Only the copy's button has the listener, so the count proves that the copied button takes
    // clicks itself.
    EXPECT_TRUE(UIEvents::Click(copy->transform()->Find("Btn_A")->gameObject()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(SceneFile, WrongFieldValuesAreNamedWithTheirPath) {
    TempDir dir;
    const std::string path = dir.Write("Broken.json", R"({"objects": [
      {"name": "C", "rect": {"anchorMin": "left"}, "components": [{"type": "Canvas"}, {"type": "Image", "sprite": "nope"}]}]})");
    // Has to exist before the load to catch what the loader logs.
    LogCapture capture;
    EXPECT_FALSE(SceneLoader::LoadFileInto(scene, path));
    // Both errors must appear from one load, so the loader may not stop at the first. Indices in
    // the paths count from zero: components/1 is the Image, after the Canvas at 0.
    EXPECT_TRUE(capture.Contains("/objects/0/rect/anchorMin", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("/objects/0/components/1/sprite", LogLevel::Error));
}

}  // namespace
}  // namespace qf::test
