// The stage editor as a developer sees it, drawn by the real renderer in a window on a private Xvfb
// display at a phone's small and large sizes: the panel over the range of a loaded stage, its title
// gold, its fields light, every text inside the screen and inside its own box, and a drawn track on
// the ground; and the spreadsheet viewer's page. The pictures are written under the test folder
// (editor-<panel|sheet>-<w>x<h>.png) to be looked at.
#include "EditorWorld.h"
#include "support/ScreenshotWindow.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UI.h"
#include "game/match/UIManager.h"
#include <filesystem>

namespace qf::test {
namespace {

struct Size {
    int w, h;
};

class EditorScreens : public EditorWorld, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        if (!ScreenshotWindow::Available()) GTEST_SKIP() << "Xvfb is not installed; no screenshot tests";
        screenWidth = GetParam().w;
        screenHeight = GetParam().h;
        std::string why;
        ASSERT_TRUE(window_.Start(screenWidth, screenHeight, &why, screenWidth + 64, screenHeight + 64)) << why;
        EditorWorld::SetUp();
        root().GaGameTitle->SetActive(false);
    }
    void TearDown() override {
        EditorWorld::TearDown();
        window_.Stop();
    }
    Picture Shot(const std::string& name) {
        Step(2);
        Picture p = window_.Draw(SceneManager::GetActiveScene());
        const std::filesystem::path dir = std::filesystem::path(directory).parent_path();
        Renderer::Screenshot((dir / ("editor-" + name + "-" + std::to_string(screenWidth) + "x" +
                                     std::to_string(screenHeight) + ".png"))
                                 .string());
        return p;
    }
    // Every text below `path` lies inside the screen, and inside its box unless it may overflow it
    // (a best-fit text has found a size above its smallest).
    void ExpectTextsInPlace(const std::string& path, size_t atLeast) {
        std::vector<Text*> texts;
        Find(path)->GetComponentsInChildren(texts);
        ASSERT_GE(texts.size(), atLeast);
        const Rect screen(0, 0, float(screenWidth), float(screenHeight));
        for (Text* t : texts) {
            if (t->text.empty()) continue;
            const Rect r = UI::RectOf(t->gameObject())->GetScreenRect();
            const float scale = r.width / std::max(1.0f, UI::RectOf(t->gameObject())->rect().width);
            const float w = t->preferredWidth() * scale, h = t->preferredHeight() * scale;
            const std::string name = t->transform()->Path() + " \"" + t->text.substr(0, 60) + "\"";
            EXPECT_GE(r.x, screen.x - 0.5f) << name;
            EXPECT_LE(r.xMax(), screen.xMax() + 0.5f) << name;
            EXPECT_GE(r.y, screen.y - 0.5f) << name;
            EXPECT_LE(r.yMax(), screen.yMax() + 0.5f) << name;
            if (t->resizeTextForBestFit) { EXPECT_GT(t->usedFontSize(), t->resizeTextMinSize) << name; }
            else if (t->horizontalOverflow == HorizontalWrapMode::Wrap && t->verticalOverflow == VerticalWrapMode::Truncate) {
                EXPECT_LE(h, r.height + 1.5f) << name;
            }
            else if (t->horizontalOverflow == HorizontalWrapMode::Overflow) { EXPECT_LE(w, r.width + 1.5f) << name; }
        }
    }
    // Share of the pixels of a screen rectangle that `match` accepts.
    template <class Match>
    static float Share(const Picture& p, const Rect& r, Match match) {
        int hits = 0, all = 0;
        for (int y = std::max(0, int(r.y)); y < std::min(p.h, int(r.yMax())); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(p.w, int(r.xMax())); ++x) {
                const uint8_t* c = p.At(x, y);
                ++all;
                if (match(c[0], c[1], c[2])) ++hits;
            }
        return all ? float(hits) / float(all) : 0.0f;
    }

    ScreenshotWindow window_;
};

TEST_P(EditorScreens, ThePanelStandsOverTheRangeWithEveryTextInPlace) {
    LoadStage(2);
    // A track on the ground in front of the targets.
    auto pointer = [&](const char* action, Vector3 ground) {
        const Vector3 s = gm().MainCamera->WorldToScreenPoint(ground);
        driver.Handle({{"cmd", "pointer"}, {"action", action}, {"x", s.x}, {"y", s.y}});
        Step();
    };
    pointer("down", {-4, 0, 20});
    for (float x = -4; x <= 4; x += 0.5f) pointer("move", {x, 0, 20 + std::abs(x)});
    pointer("up", {4, 0, 24});
    SetField(0, "");
    Press("BtnLoad");  // a message in the title: 未输入关卡ID
    const Picture p = Shot("panel");
    ASSERT_EQ(p.w, screenWidth);
    ASSERT_EQ(p.h, screenHeight);

    auto gold = [](int r, int g, int b) { return r > 200 && g > 160 && b < 120; };
    auto light = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    EXPECT_GT(Share(p, ScreenRect(Panel("Img_BG/Txt_Title")), gold), 0.04f);
    EXPECT_GT(Share(p, ScreenRect(Panel("Img_BG/Input_StageID")), light), 0.5f);
    EXPECT_GT(Share(p, ScreenRect(Panel("Img_BG/Input_StageMap")), light), 0.5f);
    // The buttons in their colours: Load blue, Save green, Create orange.
    EXPECT_GT(Share(p, ScreenRect(Panel("Img_BG/BtnLoad")), [](int r, int, int b) { return b > r + 60; }), 0.3f);
    EXPECT_GT(Share(p, ScreenRect(Panel("Img_BG/BtnSave")), [](int r, int g, int b) { return g > r + 40 && g > b + 40; }),
              0.3f);
    EXPECT_GT(Share(p, ScreenRect(Panel("Img_BG/BtnCreate")), [](int r, int, int b) { return r > b + 80; }), 0.3f);
    // Below the card the range shows, with the drawn track's gold line on the ground.
    const Rect card = ScreenRect(Panel("Img_BG"));
    const Rect range(0, 0, float(p.w), card.y);
    EXPECT_GT(range.height, p.h * 0.35f);
    EXPECT_GT(Share(p, range, [](int r, int g, int b) { return !(r < 40 && g < 50 && b < 70); }), 0.9f);
    const Vector3 mid = gm().MainCamera->WorldToScreenPoint({0, 0.05f, 20});
    EXPECT_GT(Share(p, Rect(mid.x - p.w * 0.05f, mid.y - 6, p.w * 0.1f, 12), gold), 0.05f);

    ExpectTextsInPlace(Panel("Img_BG"), 30);
}

TEST_P(EditorScreens, TheSheetPageShowsTheCoinTable) {
    ASSERT_TRUE(Click(Panel("Img_BG/BtnSheet")));
    const Picture p = Shot("sheet");
    const Rect view = ScreenRect(Panel("SheetPage/Img_BG/Viewport"));
    EXPECT_GT(Share(p, view, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }), 0.003f);
    EXPECT_GT(Share(p, ScreenRect(Panel("SheetPage/Img_BG/Txt_Title")), [](int r, int g, int b) {
                  return r > 200 && g > 160 && b < 120;
              }), 0.04f);
    ExpectTextsInPlace(Panel("SheetPage/Img_BG/Txt_Title"), 1);
    const Rect text = ScreenRect(Panel("SheetPage/Img_BG/Viewport/readData"));
    EXPECT_LE(text.xMax(), view.xMax() + 0.5f);
    EXPECT_GE(text.x, view.x - 0.5f);
    EXPECT_GT(text.height, view.height * 0.3f);  // fifteen rows and the heading
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, EditorScreens, ::testing::Values(Size{450, 800}, Size{1080, 1920}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace qf::test
