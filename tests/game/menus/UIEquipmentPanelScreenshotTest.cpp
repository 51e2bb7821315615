// The equipment locker as a player sees it, drawn by the real renderer in a window on a private
// Xvfb display at a small and a large phone size: each kind and currency tab, and the 3D preview,
// whose model must show inside its image (the picture with the preview's camera on differs from the
// one with it off). The pictures are written under the test folder (locker-*.png) to be looked at.
#include "support/MatchUIWorld.h"
#include "support/ScreenshotWindow.h"
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/data/SaveManager.h"
#include "game/match/UIManager.h"
#include "game/menus/RawImageFor3DBow.h"
#include "game/menus/UIEquipmentPanel.h"
#include <cstdlib>
#include <filesystem>

namespace qf::test {
namespace {

const std::string kPanel = "UIManager/UIEquipmentPanel/";

struct Size {
    int w, h;
};

class LockerScreens : public MatchUIWorld, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        if (!ScreenshotWindow::Available()) GTEST_SKIP() << "Xvfb is not installed; no screenshot tests";
        std::string why;
        ASSERT_TRUE(window_.Start(GetParam().w, GetParam().h, &why, 1200, 2000)) << why;
        MatchUIWorld::SetUp();
        // The game world's set-up lays the screen out at the reference size; the window is another.
        Screen::SetSize(GetParam().w, GetParam().h);
        root().GaGameTitle->SetActive(false);
        ASSERT_NE(root().CreatePopUp(root().Prefab_UIEquipmentPanel), nullptr);
        Step();
        ASSERT_TRUE(UIEquipmentPanel::_inst);
        UIEquipmentPanel::_inst->OpenEquipmentPanel();
    }
    void TearDown() override {
        MatchUIWorld::TearDown();
        window_.Stop();
    }

    Picture Shot(const std::string& name) {
        Step(2);
        Picture p = Picture::FromFrame();
        const std::filesystem::path dir = std::filesystem::path(directory).parent_path();
        Renderer::Screenshot((dir / ("locker-" + name + "-" + std::to_string(GetParam().w) + "x" +
                                     std::to_string(GetParam().h) + ".png"))
                                 .string());
        return p;
    }
    // Pixels of `area` (screen pixels, origin bottom-left) that differ between two pictures.
    static int Differing(const Picture& a, const Picture& b, const Rect& area) {
        int n = 0;
        for (int y = std::max(0, int(area.y)); y < std::min(a.h, int(area.yMax())); ++y)
            for (int x = std::max(0, int(area.x)); x < std::min(a.w, int(area.xMax())); ++x) {
                const uint8_t *p = a.At(x, y), *q = b.At(x, y);
                if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 40) ++n;
            }
        return n;
    }
    // Share of the pixels of `area` within `tolerance` of the colour.
    static float Share(const Picture& p, const Rect& area, int r, int g, int b, int tolerance = 40) {
        int hits = 0, all = 0;
        for (int y = std::max(0, int(area.y)); y < std::min(p.h, int(area.yMax())); ++y)
            for (int x = std::max(0, int(area.x)); x < std::min(p.w, int(area.xMax())); ++x) {
                const uint8_t* c = p.At(x, y);
                ++all;
                if (std::abs(c[0] - r) <= tolerance && std::abs(c[1] - g) <= tolerance && std::abs(c[2] - b) <= tolerance)
                    ++hits;
            }
        return all ? float(hits) / float(all) : 0.0f;
    }
    // Every part of the locker's frame lies inside the screen.
    void ExpectOnScreen(const std::string& path) {
        const Rect r = ScreenRect(path);
        EXPECT_GE(r.x, -0.5f) << path;
        EXPECT_GE(r.y, -0.5f) << path;
        EXPECT_LE(r.xMax(), Screen::width() + 0.5f) << path;
        EXPECT_LE(r.yMax(), Screen::height() + 0.5f) << path;
    }

    ScreenshotWindow window_;
};

TEST_P(LockerScreens, EachTabShowsItsItems) {
    struct Tab {
        const char* kind;
        const char* cost;
        const char* name;
        int firstItem;
    } tabs[] = {{"BtnBow", "BtnCoin", "bows-coins", 1},       {"BtnBow", "BtnDiamond", "bows-diamonds", 5},
                {"BtnBow", "BtnOwned", "bows-owned", 1},      {"BtnArrow", "BtnCoin", "arrows-coins", 1001},
                {"BtnArrow", "BtnDiamond", "arrows-diamonds", 1005}, {"BtnAim", "BtnCoin", "scopes-coins", 2001}};
    save().UnlockEquipment(2);
    for (const Tab& t : tabs) {
        SCOPED_TRACE(t.name);
        ASSERT_TRUE(Click(kPanel + t.kind));
        if (std::string(t.cost) != "BtnCoin") { ASSERT_TRUE(Click(kPanel + t.cost)); }
        Seconds(1.2f);
        const Picture p = Shot(t.name);
        ASSERT_EQ(p.w, GetParam().w);
        // The selected tabs are white cards; the first item's card is white with its icon on it.
        EXPECT_GT(Share(p, ScreenRect(kPanel + t.kind), 0xf4, 0xf7, 0xfb, 30), 0.4f);
        EXPECT_GT(Share(p, ScreenRect(kPanel + t.cost), 0xf4, 0xf7, 0xfb, 30), 0.4f);
        const std::string item = kPanel + "BowSV/BowGrid/" + std::to_string(t.firstItem);
        ASSERT_TRUE(Showing(item));
        EXPECT_GT(Share(p, ScreenRect(item), 0xf4, 0xf7, 0xfb, 30), 0.25f);
        EXPECT_LT(Share(p, ScreenRect(item + "/ImgBowIcon"), 0xf4, 0xf7, 0xfb, 30), 0.97f);  // the icon shows
        // The item's name is dark text on the light detail card.
        EXPECT_GT(Share(p, ScreenRect(kPanel + "EquipmentPanel/Content/EP_EquipmentName"), 0x1b, 0x28, 0x36, 50), 0.03f);
        for (const char* part : {"BtnBow", "BtnAim", "BtnCoin", "BtnOwned", "EquipmentPanel", "BowSV"})
            ExpectOnScreen(kPanel + part);
    }
}

TEST_P(LockerScreens, ATrialBowShowsItsTimeAndBothButtonsSideBySide) {
    save().playerData.TimeEquipmentData[110] = 1742;
    ASSERT_TRUE(Click(kPanel + "BtnOwned"));
    ASSERT_TRUE(Click(kPanel + "BowSV/BowGrid/110"));
    Seconds(1.2f);
    const Picture p = Shot("bows-owned-trial");
    const std::string detail = kPanel + "EquipmentPanel/Content/";
    const Rect buy = ScreenRect(detail + "EP_BtnBuy"), use = ScreenRect(detail + "EP_BtnUse");
    EXPECT_LT(buy.xMax(), use.x);  // apart, not on top of each other
    EXPECT_GT(Share(p, buy, 0x5d, 0xc7, 0x42, 60), 0.3f);
    EXPECT_GT(Share(p, use, 0x46, 0xa4, 0xf0, 60), 0.3f);
    // The time left, white on its dark badge.
    EXPECT_GT(Share(p, ScreenRect(detail + "EP_Remaining/Time"), 255, 255, 255, 40), 0.05f);
    for (const char* part : {"EP_BtnBuy", "EP_BtnUse", "EP_Remaining"}) ExpectOnScreen(detail + part);
}

TEST_P(LockerScreens, ThePreviewShowsTheTurningModelInsideItsImage) {
    const std::string image = kPanel + "EquipmentPanel/Content/Img_3DBow";
    RawImageFor3DBow& preview = *UIEquipmentPanel::_inst->_3DBow;
    for (const char* tab : {"BtnBow", "BtnArrow", "BtnAim"}) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(Click(kPanel + tab));
        Seconds(1.5f);
        const Picture shown = Shot(std::string("preview-") + tab);
        preview.Ga_Bow->SetActive(false);
        const Picture empty = Shot(std::string("preview-off-") + tab);
        preview.Ga_Bow->SetActive(true);
        const Rect area = ScreenRect(image);
        const int changed = Differing(shown, empty, area);
        // A model of some size stands inside the image, and nothing outside it changes.
        EXPECT_GT(changed, int(area.width * area.height * 0.003f));
        EXPECT_EQ(Differing(shown, empty, Rect(0, 0, float(shown.w), area.y - 2)), 0);
    }
    // It turns: two moments of the same model differ.
    Seconds(0.1f);
    const Picture a = Shot("preview-turn-a");
    Seconds(1.0f);
    const Picture b = Shot("preview-turn-b");
    EXPECT_GT(Differing(a, b, ScreenRect(image)), 50);
}

INSTANTIATE_TEST_SUITE_P(Phones, LockerScreens, ::testing::Values(Size{450, 800}, Size{1080, 1920}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace qf::test
