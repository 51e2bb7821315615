// The bow gift panel and the luck wheel as a player sees them, drawn by the real renderer in a
// window on a private Xvfb display at a small and a large phone size (450 x 800 and 1080 x 1920).
// Each picture is checked where its main parts stand, and written as a PNG under the test folder
// (gifts-*.png) to be looked at.
#include "support/MatchUIWorld.h"
#include "support/ScreenshotWindow.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/render/Render.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/match/UIManager.h"
#include "game/menus/RawImageFor3DBow.h"
#include "game/menus/UIGotBowPanel.h"
#include "game/menus/UILuckRewardPanel.h"
#include <filesystem>

namespace qf::test {
namespace {

class GiftScreens : public MatchUIWorld {
protected:
    void SetUp() override {
        if (!ScreenshotWindow::Available()) GTEST_SKIP() << "Xvfb is not installed; no screenshot tests";
    }
    void TearDown() override {
        if (started_) MatchUIWorld::TearDown();
        window_.Stop();
    }
    // The game scene in a window of w x h pixels, the title put away.
    void Start(int w, int h) {
        std::string why;
        ASSERT_TRUE(window_.Start(w, h, &why, w + 40, h + 40)) << why;
        MatchUIWorld::SetUp();
        started_ = true;
        Screen::SetSize(w, h);
        root().GaGameTitle->SetActive(false);
        Step();
    }
    Picture Shot(const std::string& name) {
        Step();
        Picture p = Picture::FromFrame();
        EXPECT_FALSE(p.empty());
        const std::filesystem::path dir = std::filesystem::path(directory).parent_path();
        Renderer::Screenshot((dir / ("gifts-" + name + "-" + std::to_string(p.w) + "x" + std::to_string(p.h) + ".png"))
                                 .string());
        return p;
    }
    // Share of the pixels in `area` within `tolerance` of the colour.
    static float Share(const Picture& p, const Rect& area, int r, int g, int b, int tolerance = 40) {
        int hits = 0, all = 0;
        for (int y = std::max(0, int(area.y)); y < std::min(p.h, int(area.yMax())); ++y)
            for (int x = std::max(0, int(area.x)); x < std::min(p.w, int(area.xMax())); ++x) {
                const uint8_t* c = p.At(x, y);
                ++all;
                hits += std::abs(c[0] - r) <= tolerance && std::abs(c[1] - g) <= tolerance && std::abs(c[2] - b) <= tolerance;
            }
        return all ? float(hits) / float(all) : 0.0f;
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
    // Below a mask that clips it (the ticker's text scrolls through its bar).
    static bool Masked(Transform* t) {
        for (Transform* p = t->parent(); p; p = p->parent())
            if (p->gameObject()->GetComponent<RectMask2D>()) return true;
        return false;
    }
    // Every text shown below `path` lies inside the screen (a masked one inside its mask).
    void ExpectTextsOnScreen(const std::string& path) {
        GameObject* top = Find(path);
        ASSERT_NE(top, nullptr);
        std::vector<Text*> texts;
        top->GetComponentsInChildren(texts);
        const Rect screen(0, 0, float(Screen::width()), float(Screen::height()));
        for (Text* t : texts) {
            if (!t->gameObject()->activeInHierarchy() || t->text.empty() || Masked(t->transform())) continue;
            const Rect r = UI::RectOf(t->gameObject())->GetScreenRect();
            EXPECT_GE(r.x, screen.x - 0.5f) << t->gameObject()->name();
            EXPECT_LE(r.xMax(), screen.xMax() + 0.5f) << t->gameObject()->name();
            EXPECT_GE(r.y, screen.y - 0.5f) << t->gameObject()->name();
            EXPECT_LE(r.yMax(), screen.yMax() + 0.5f) << t->gameObject()->name();
        }
    }

    void GiftPanel(int w, int h) {
        Start(w, h);
        UIGotBowPanel::GetOrCreate()->OpenGotBowPanel(GotBowType::TimeBow11);
        Seconds(0.6f);
        const std::string card = "UIManager/UIGotBowPanel/m_Effct/Img_Card/";
        const Picture p = Shot("trial");
        ASSERT_EQ(p.w, w);
        // The light card, the red ribbon with its white title, the orange button.
        EXPECT_GT(Share(p, ScreenRect(card + "m_watchTest"), 0xf4, 0xf6, 0xf9, 30), 0.5f);
        const Rect ribbon = ScreenRect("UIManager/UIGotBowPanel/m_Effct/Img_Ribbon/m_Title");
        EXPECT_GT(Share(p, ribbon, 255, 255, 255, 30), 0.05f);
        EXPECT_GT(Share(p, ScreenRect("UIManager/UIGotBowPanel/m_Effct/Img_Ribbon"), 0xe0, 0x45, 0x35, 50), 0.25f);
        // The preview draws the bow: the stand-in icon has made way, and the picture with the model
        // differs from the one without it inside the preview's image, and nowhere below it.
        EXPECT_FALSE(Showing(card + "m_bowIcon"));
        UIGotBowPanel& gift = *UIGotBowPanel::_inst;
        ASSERT_TRUE(gift.m_3DBow && gift.m_3DBow->Ga_Bow);
        EXPECT_EQ(gift.m_3DBow->NowBowNumber, "Bow_110");
        gift.m_3DBow->Ga_Bow->SetActive(false);
        const Picture empty = Shot("trial-without-model");
        gift.m_3DBow->Ga_Bow->SetActive(true);
        const Rect preview = ScreenRect(card + "m_3DBow");
        EXPECT_GT(Differing(p, empty, preview), int(preview.width * preview.height * 0.01f));
        EXPECT_EQ(Differing(p, empty, Rect(0, 0, float(p.w), preview.y - 2)), 0);
        EXPECT_GT(Share(p, ScreenRect(card + "m_butWatch"), 0xff, 0x9d, 0x2e, 60), 0.3f);
        // The trial's text in dark letters on the card.
        EXPECT_GT(Share(p, ScreenRect(card + "m_watchTest"), 0x51, 0x65, 0x7a, 50), 0.02f);
        ExpectTextsOnScreen("UIManager/UIGotBowPanel");
    }

    void WheelMidSpin(int w, int h) {
        Start(w, h);
        Random::Seed(11);
        UILuckRewardPanel* wheel = UILuckRewardPanel::GetOrCreate();
        wheel->OpenLuckRewardPanel();
        for (int frame = 0; frame < 240 && wheel->m_Messg->text.empty(); ++frame) Step(1, 1.0f / 30.0f);
        ASSERT_FALSE(wheel->m_Messg->text.empty()) << "the ticker's first message";
        wheel->OnSpin(wheel->m_ButSpin2->gameObject());
        Seconds(2.0f);  // the message crosses its bar, the wheel turns
        ASSERT_TRUE(wheel->_rotate);
        const Picture a = Shot("wheel-spinning");
        const Rect face = ScreenRect("UIManager/UILuckRewardPanel/m_effect/Ga_Wheel/m_Rotate");
        // The six sector colours are on the face.
        const int sectors[][3] = {{0x8e, 0x44, 0xec}, {0x2e, 0x9b, 0xf0}, {0xff, 0x9f, 0x1c},
                                  {0x3f, 0xbf, 0x4a}, {0xef, 0x4f, 0x9a}, {0x17, 0xb8, 0xa6}};
        for (const auto& c : sectors) EXPECT_GT(Share(a, face, c[0], c[1], c[2], 60), 0.03f) << c[0] << "," << c[1];
        // The red pointer above the face, the golden rim around it.
        EXPECT_GT(Share(a, ScreenRect("UIManager/UILuckRewardPanel/m_effect/Ga_Wheel/Img_Pointer"), 0xe0, 0x40, 0x30, 60),
                  0.25f);
        EXPECT_FALSE(Showing("UIManager/UILuckRewardPanel/m_effect/m_ButClose"));
        // The made-up winner in gold letters on the ticker's bar.
        EXPECT_GT(Share(a, ScreenRect("UIManager/UILuckRewardPanel/m_effect/Ga_Ticker"), 0xff, 0xd2, 0x3f, 50), 0.03f);
        ExpectTextsOnScreen("UIManager/UILuckRewardPanel");
        // A moment later the face has turned: its pixels differ.
        Step(6, 1.0f / 60.0f);
        const Picture b = Shot("wheel-spinning-later");
        int changed = 0, all = 0;
        for (int y = int(face.y); y < int(face.yMax()); y += 2)
            for (int x = int(face.x); x < int(face.xMax()); x += 2) {
                const uint8_t *pa = a.At(x, y), *pb = b.At(x, y);
                ++all;
                changed += std::abs(pa[0] - pb[0]) + std::abs(pa[1] - pb[1]) + std::abs(pa[2] - pb[2]) > 60;
            }
        EXPECT_GT(float(changed) / float(all), 0.05f);
    }

    ScreenshotWindow window_;
    bool started_ = false;
};

TEST_F(GiftScreens, TheTrialGiftAt450x800) { GiftPanel(450, 800); }
TEST_F(GiftScreens, TheTrialGiftAt1080x1920) { GiftPanel(1080, 1920); }
TEST_F(GiftScreens, TheWheelMidSpinAt450x800) { WheelMidSpin(450, 800); }
TEST_F(GiftScreens, TheWheelMidSpinAt1080x1920) { WheelMidSpin(1080, 1920); }

}  // namespace
}  // namespace qf::test
