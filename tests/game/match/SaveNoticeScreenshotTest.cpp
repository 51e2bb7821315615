// The notice that progress cannot be saved as a player sees it, drawn by the real renderer in a
// window on a private Xvfb display at a small and a large phone size (450 x 800 and 1080 x 1920),
// over a running stage: the dark card at the top of the screen, inside it, with its gold title and
// white message, and every message the card can say inside its own box. The pictures are written
// under the test folder (save-notice-<w>x<h>.png) to be looked at.
#include "support/MatchUIWorld.h"
#include "support/ScreenshotWindow.h"
#include "engine/core/Screen.h"
#include "engine/render/Render.h"
#include "engine/services/MemoryPreferenceStore.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/match/UIManager.h"
#include "game/match/UISaveNoticePanel.h"
#include <filesystem>

namespace qf::test {
namespace {

using Problem = PreferenceStore::SaveProblem;

struct Size {
    int w, h;
};

constexpr const char* kNotice = "UIManager/UISaveNoticePanel/Ga_Notice";

class SaveNoticeScreens : public MatchUIWorld, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        if (!ScreenshotWindow::Available()) GTEST_SKIP() << "Xvfb is not installed; no screenshot tests";
        const Size size = GetParam();
        std::string why;
        ASSERT_TRUE(window_.Start(size.w, size.h, &why, size.w + 40, size.h + 40)) << why;
        MatchUIWorld::SetUp();
        started_ = true;
        Screen::SetSize(size.w, size.h);
        root().GaGameTitle->SetActive(false);
        Step();
    }
    void TearDown() override {
        if (started_) MatchUIWorld::TearDown();
        window_.Stop();
    }
    Picture Shot() {
        Step();
        Picture p = Picture::FromFrame();
        EXPECT_FALSE(p.empty());
        const std::filesystem::path dir = std::filesystem::path(directory).parent_path();
        Renderer::Screenshot(
            (dir / ("save-notice-" + std::to_string(p.w) + "x" + std::to_string(p.h) + ".png")).string());
        return p;
    }
    Text* TextAt(const std::string& path) {
        GameObject* go = Find(path);
        return go ? go->GetComponent<Text>() : nullptr;
    }
    static void ExpectInside(const Rect& inner, const Rect& outer, const std::string& what) {
        EXPECT_GE(inner.x, outer.x - 0.5f) << what;
        EXPECT_LE(inner.xMax(), outer.xMax() + 0.5f) << what;
        EXPECT_GE(inner.y, outer.y - 0.5f) << what;
        EXPECT_LE(inner.yMax(), outer.yMax() + 0.5f) << what;
    }
    // The text of `path` is inside the screen and inside the card, and its lines fit its box.
    void ExpectTextInPlace(const std::string& path) {
        Text* t = TextAt(path);
        ASSERT_NE(t, nullptr) << path;
        const Rect r = ScreenRect(path);
        const std::string name = path + " \"" + t->text + "\"";
        ExpectInside(r, Rect(0, 0, float(Screen::width()), float(Screen::height())), name);
        ExpectInside(r, ScreenRect(kNotice), name);
        const float scale = r.width / std::max(1.0f, UI::RectOf(t->gameObject())->rect().width);
        EXPECT_LE(t->preferredHeight() * scale, r.height + 1.5f) << name;
    }

    ScreenshotWindow window_;
    bool started_ = false;
};

TEST_P(SaveNoticeScreens, TheNoticeStandsWholeAtTheTopOfTheScreenOverAStage) {
    StartStage(Stage(2, 1, 5, 10, 20, 30));
    PassReadyGo();
    PreferenceStore::SetCurrent(std::make_unique<MemoryPreferenceStore>(Problem::DiskFull));
    Step();
    ASSERT_TRUE(Showing(kNotice));
    const Picture p = Shot();
    ASSERT_EQ(p.w, GetParam().w);

    const Rect card = ScreenRect(kNotice);
    ExpectInside(card, Rect(0, 0, float(p.w), float(p.h)), "the card");
    EXPECT_GT(card.y, p.h * 0.75f) << "the card stands at the top (screen rects count from the bottom)";
    EXPECT_GT(card.width, p.w * 0.8f) << "the card is wide enough to read";
    // The dark card, the gold title and the white words on it.
    EXPECT_GT(p.Share(card, 0x24, 0x33, 0x43, 45), 0.4f);
    EXPECT_GT(p.Share(ScreenRect(std::string(kNotice) + "/Txt_Title"), 0xff, 0xd2, 0x3f, 50), 0.03f);
    EXPECT_GT(p.Share(ScreenRect(std::string(kNotice) + "/Txt_Message"), 0xff, 0xff, 0xff, 40), 0.01f);

    // Every title and message the card can say fits in its box at this size.
    Text* title = TextAt(std::string(kNotice) + "/Txt_Title");
    Text* message = TextAt(std::string(kNotice) + "/Txt_Message");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(message, nullptr);
    for (const char* words : {UISaveNoticePanel::kTitleNotSaved, UISaveNoticePanel::kTitleSaved}) {
        title->text = words;
        ExpectTextInPlace(std::string(kNotice) + "/Txt_Title");
    }
    std::vector<std::string> messages = {UISaveNoticePanel::kMessageSaved};
    for (Problem problem : {Problem::Locked, Problem::ReadOnly, Problem::DiskFull, Problem::DiskError})
        for (bool retrying : {true, false}) messages.push_back(UISaveNoticePanel::MessageFor(problem, retrying));
    for (const std::string& words : messages) {
        message->text = words;
        ExpectTextInPlace(std::string(kNotice) + "/Txt_Message");
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, SaveNoticeScreens, ::testing::Values(Size{450, 800}, Size{1080, 1920}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace qf::test
