// The main menu and its panels as a player sees them, drawn by the real renderer in a window on a
// private Xvfb display at a small phone's 450 x 800 and a large one's 1080 x 1920: every text that
// shows lies on the screen and fits its box, the panels stand inside the screen, and the main parts
// show their colours. The pictures are written under the test folder (menu-*.png) to be looked at.
#include "support/MatchUIWorld.h"
#include "support/ScreenshotWindow.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/data/SaveManager.h"
#include "game/match/UIManager.h"
#include "game/menus/UIDoubleRewardPanel.h"
#include "game/menus/UISubActivePanel.h"
#include "game/menus/UIRateUsPanel.h"
#include <filesystem>
#include <functional>

namespace qf::test {
namespace {

// Drives the running game's menus by clicks and direct calls, draws the scene after a change and
// judges the result in two ways. Geometry checks read the live layout through scene paths, while
// colour checks compare a returned picture with the live rectangle of a part. Both therefore have
// to run while the panel in question is still open, before the click that closes it. SetUp opens
// the window, then the world, and gives both the size the test is run with.
struct Size {
    int w, h;
};

constexpr const char* kMenu = "UIManager/UIMainMenuPanel";
std::string Menu(const std::string& part) { return std::string(kMenu) + "/" + part; }

// WithParamInterface adds the size alone, because MatchUIWorld already brings the GoogleTest
// fixture; TestWithParam would bring a second one.
class MenuScreens : public MatchUIWorld, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        if (!ScreenshotWindow::Available()) GTEST_SKIP() << "Xvfb is not installed; no screenshot tests";
        const Size s = GetParam();
        std::string why;
        // The last two arguments leave at least 64 pixels beyond the window: 450 x 800 gives 1024
        // x 1024, as 514 and 864 are both below the minimum, and 1080 x 1920 gives 1144 x 1984.
        ASSERT_TRUE(window_.Start(s.w, s.h, &why, std::max(1024, s.w + 64), std::max(1024, s.h + 64))) << why;
        MatchUIWorld::SetUp();
        Screen::SetSize(s.w, s.h);
        root().GaGameTitle->SetActive(false);
        Step(2);
    }
    // Reverse order of SetUp: the world goes while its window is still open. GoogleTest calls this
    // even after SetUp skipped or failed.
    void TearDown() override {
        MatchUIWorld::TearDown();
        window_.Stop();
    }

    Picture Shot(const std::string& name) {
        // Two frames let the last click or call take effect before the scene is drawn.
        Step(2);
        Picture p = window_.Draw(SceneManager::GetActiveScene());
        EXPECT_EQ(p.w, GetParam().w);
        EXPECT_EQ(p.h, GetParam().h);
        // Saved beside the world's own directory, not in it. The size in the name, as in
        // menu-main-450x800.png, keeps the two runs from overwriting each other.
        const std::filesystem::path dir = std::filesystem::path(directory).parent_path();
        Renderer::Screenshot((dir / ("menu-" + name + "-" + std::to_string(p.w) + "x" + std::to_string(p.h) + ".png")).string());
        return p;
    }
    // Every text that shows under `path`: its glyphs on the screen, its lines within its box.
    void ExpectTextsFit(const std::string& path) {
        GameObject* top = Find(path);
        ASSERT_NE(top, nullptr) << path;
        const float w = float(GetParam().w), h = float(GetParam().h);
        int checked = 0;
        std::function<void(Transform*)> walk = [&](Transform* t) {
            GameObject* go = t->gameObject();
            // A hidden object ends its whole branch, since its children cannot show either.
            if (!go->activeInHierarchy()) return;
            if (Text* text = go->GetComponent<Text>(); text && !text->text.empty()) {
                RectTransform* rt = UI::RectOf(go);
                const Rect local = rt->rect(), screen = rt->GetScreenRect();
                // Pixels per local unit: a box 200 units wide that covers 150 pixels gives 0.75.
                // The text is laid out at this scale, so the lines judged are those for this
                // screen size.
                const float sx = screen.width / local.width, sy = screen.height / local.height;
                const TextLayout& layout = text->Layout(sx);
                EXPECT_TRUE(layout.fits()) << t->Path() << " \"" << text->text << "\" does not fit its box";
                // Wrapping between words is accepted; a text without a space or newline must stay
                // on one line.
                const bool oneWord = text->text.find_first_of(" \n") == std::string::npos;
                EXPECT_FALSE(oneWord && layout.lines().size() > 1) << t->Path() << " \"" << text->text
                                                                   << "\" is broken over lines";
                for (const TextGlyph& g : layout.glyphs()) {
                    // Glyph corners are local, so the box's own origin is taken off before
                    // scaling: with local.x -50, sx 2 and screen.x 100, a corner at 0 lands on
                    // pixel 200.
                    const float x0 = screen.x + (g.min.x - local.x) * sx, x1 = screen.x + (g.max.x - local.x) * sx;
                    const float y0 = screen.y + (g.min.y - local.y) * sy, y1 = screen.y + (g.max.y - local.y) * sy;
                    // Min and max make the order of the corners irrelevant, and one pixel of slack
                    // absorbs rounding.
                    const bool inside = std::min(x0, x1) >= -1 && std::max(x0, x1) <= w + 1 && std::min(y0, y1) >= -1 &&
                                        std::max(y0, y1) <= h + 1;
                    EXPECT_TRUE(inside) << t->Path() << " \"" << text->text << "\" is cut by the screen edge";
                    // One failure per text is enough; its other glyphs would repeat the message.
                    if (!inside) break;
                }
                ++checked;
            }
            for (Transform* c : t->children()) walk(c);
        };
        walk(top->transform());
        // Without this a panel that shows no text would pass unchecked.
        EXPECT_GT(checked, 0) << path;
    }
    // Allows the same one pixel of slack: on the 450 wide screen a right edge at 451 still passes.
    void ExpectOnScreen(const std::string& path) {
        const Rect r = ScreenRect(path);
        EXPECT_GE(r.x, -1) << path;
        EXPECT_GE(r.y, -1) << path;
        EXPECT_LE(r.xMax(), GetParam().w + 1) << path;
        EXPECT_LE(r.yMax(), GetParam().h + 1) << path;
    }
    // Share of the pixels of `area` near the colour.
    static float Share(const Picture& p, const Rect& area, int r, int g, int b, int tolerance = 48) {
        int hits = 0, all = 0;
        // The area is clipped to the picture, so a part reaching past the edge is measured by its
        // visible pixels.
        for (int y = std::max(0, int(area.y)); y < std::min(p.h, int(area.yMax())); ++y)
            for (int x = std::max(0, int(area.x)); x < std::min(p.w, int(area.xMax())); ++x) {
                const uint8_t* c = p.At(x, y);
                ++all;
                // All three channels must be near: for ff c8 30 with tolerance 60, red must be at
                // least 195, green at least 140 and blue at most 108.
                if (std::abs(c[0] - r) <= tolerance && std::abs(c[1] - g) <= tolerance && std::abs(c[2] - b) <= tolerance)
                    ++hits;
            }
        // An empty area counts as 0, which fails the "greater than" checks instead of dividing by
        // zero.
        return all ? float(hits) / float(all) : 0.0f;
    }

    ScreenshotWindow window_;
};

TEST_P(MenuScreens, TheMainMenuAndItsBoxesFitTheScreen) {
    // Long balances make the money and diamond texts wide, a harder test of their boxes.
    save().SetPlayerMoney(1234567);
    save().SetPlayerDiamond(98765);
    save().playerData.NowHP(-2);
    Seconds(1.2f);
    const Picture menu = Shot("main");
    ExpectTextsFit(kMenu);
    for (const char* part : {"ImgTop/BtnChooseFace", "ImgTop/Img_HP", "ImgTop/Img_Money", "ImgTop/Img_Diamond",
                             "ImgTop/BtnSetting", "ImgBottom/Row/BtnGame"})
        ExpectOnScreen(Menu(part));
    // The gold coin and the green game button.
    EXPECT_GT(Share(menu, ScreenRect(Menu("ImgTop/Img_Money/Icon")), 0xff, 0xc8, 0x30, 60), 0.3f);
    EXPECT_GT(Share(menu, ScreenRect(Menu("ImgBottom/Row/BtnGame")), 0x5c, 0xc8, 0x40, 60), 0.3f);
    // Screen y grows upwards, so this pins the bar to the top edge, here without slack.
    EXPECT_EQ(UI::RectOf(Find(Menu("ImgTop")))->GetScreenRect().yMax(), float(GetParam().h));

    Click(Menu("ImgTop/BtnSetting"));
    const Picture settings = Shot("settings");
    ExpectTextsFit(Menu("SettingPanel"));
    ExpectOnScreen(Menu("SettingPanel/Img_BG"));
    EXPECT_GT(Share(settings, ScreenRect(Menu("SettingPanel/Img_BG/Row_BtnMusic/BtnMusic")), 0x5c, 0xc8, 0x40, 60), 0.3f);
    // Closed again before the avatar panel is opened and drawn.
    Click(Menu("SettingPanel/Img_BG/BtnSettingClose"));

    Click(Menu("ImgTop/BtnChooseFace"));
    Shot("avatars");
    ExpectTextsFit(Menu("FacePanel"));
    ExpectOnScreen(Menu("FacePanel/Img_BG"));
    for (int k = 1; k <= 5; ++k) ExpectOnScreen(Menu("FacePanel/Img_BG/BtnFaceList/" + std::to_string(k)));
    Click(Menu("FacePanel/Img_BG/BtnFaceClose"));
}

TEST_P(MenuScreens, TheSignInCalendarAndItsRewardFitTheScreen) {
    root().ShowSignInPanel();
    // Outlasts the half second in which the calendar pops in, so sizes are final when measured.
    Seconds(0.6f);
    const Picture calendar = Shot("signin");
    ExpectTextsFit("UIManager/UISignInPanel");
    ExpectOnScreen("UIManager/UISignInPanel/m_Ga");
    ExpectOnScreen("UIManager/UISignInPanel/m_Ga/Img_Ribbon");
    for (int d = 1; d <= 7; ++d) ExpectOnScreen("UIManager/UISignInPanel/m_Ga/Day" + std::to_string(d));
    // The red ribbon over the white card; the gold frame marks today.
    EXPECT_GT(Share(calendar, ScreenRect("UIManager/UISignInPanel/m_Ga/Img_Ribbon"), 0xe8, 0x4a, 0x3c, 60), 0.2f);
    // Day 1 is today's, so day 7 carries no frame and shows its plain pale card.
    EXPECT_GT(Share(calendar, ScreenRect("UIManager/UISignInPanel/m_Ga/Day7"), 0xe0, 0xe6, 0xee, 40), 0.3f);

    Click("UIManager/UISignInPanel/m_Ga/Day1");
    const Picture reward = Shot("reward");
    ExpectTextsFit("UIManager/UIDoubleRewardPanel/This_Ga");
    ExpectOnScreen("UIManager/UIDoubleRewardPanel/This_Ga/Buttons/butOk");
    ExpectOnScreen("UIManager/UIDoubleRewardPanel/This_Ga/Buttons/butDouble");
    EXPECT_GT(Share(reward, ScreenRect("UIManager/UIDoubleRewardPanel/This_Ga/Row_Amount/rewardImage"), 0xff, 0xc8, 0x30, 60),
              0.3f);
    Click("UIManager/UIDoubleRewardPanel/This_Ga/Buttons/butOk");
    Shot("signin-taken");
    ExpectTextsFit("UIManager/UISignInPanel");
    // The close button appears once the day's reward is taken, so it can be checked only after OK.
    ExpectOnScreen("UIManager/UISignInPanel/m_Ga/m_butClose");

    // Opened directly, because the calendar gives equipment on the seventh day only; this kind
    // shows a 3D preview and a name in place of an amount.
    UIDoubleRewardPanel::_inst->OpenDoubleReward(RewardType::Equip, 1003);
    Shot("reward-equipment");
    ExpectTextsFit("UIManager/UIDoubleRewardPanel/This_Ga");
}

TEST_P(MenuScreens, TheDailySupplyAndTheRateUsRequestFitTheScreen) {
    // GetOrCreate comes first, as the lines below use _inst without a check.
    ASSERT_NE(UISubActivePanel::GetOrCreate(), nullptr);
    UISubActivePanel::_inst->OpenSubActivePanel();
    Shot("supply");
    ExpectTextsFit("UIManager/UISubActivePanel");
    ExpectOnScreen("UIManager/UISubActivePanel/Img_BG");
    Click("UIManager/UISubActivePanel/Img_BG/But_Raward");
    Shot("supply-waiting");
    ExpectTextsFit("UIManager/UISubActivePanel");
    // Hidden so that it does not stand in the rate-us picture.
    UISubActivePanel::_inst->gameObject()->SetActive(false);

    UIRateUsPanel::_inst->ShowPanel();
    Shot("rateus");
    ExpectTextsFit("UIManager/UIRateUsPanel/This_Ga");
    ExpectOnScreen("UIManager/UIRateUsPanel/This_Ga/Img_BG");
}

INSTANTIATE_TEST_SUITE_P(Phones, MenuScreens, ::testing::Values(Size{450, 800}, Size{1080, 1920}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             // Names the runs by size, such as 450x800, instead of by index.
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace qf::test
