// The desktop's sponsored break as a player sees it over a running stage, drawn by the real
// renderer in a window on a private Xvfb display: the card hides the game entirely and its texts
// show in full. The picture is written under the test folder (sponsoredbreak.png) to be looked at.
#include "support/MatchScreenshotWorld.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/services/RewardedVideoCard.h"
#include "engine/ui/UI.h"
#include "game/match/UIManager.h"

namespace qf::test {
namespace {

constexpr int kWidth = 432, kHeight = 768;

class SponsoredBreak : public MatchScreenshotWorld {
protected:
    SponsoredBreak() : MatchScreenshotWorld(kWidth, kHeight) {}
};

TEST_F(SponsoredBreak, TheCardHidesTheGameAndShowsItsMessageInFull) {
    root().GaGameTitle->SetActive(false);
    Send({{"cmd", "stage"}, {"id", 2}});
    Seconds(4.0f);
    RewardedVideoCard* card = RewardedVideoCard::Show(SceneManager::GetActiveScene(), 30.0f, {});
    ASSERT_NE(card, nullptr);
    Step(2);
    const Picture p = window.Frame(PictureFile("sponsoredbreak"));
    ASSERT_FALSE(p.empty());

    // Below the texts nothing of the stage shows through: every pixel is the backdrop's colour.
    const uint8_t* backdrop = p.At(kWidth / 2, 20);
    EXPECT_GT(p.Share(Rect(0, 0, kWidth, kHeight * 0.4f), backdrop[0], backdrop[1], backdrop[2], 3), 0.999f);
    EXPECT_LT(backdrop[0] + backdrop[1] + backdrop[2], 3 * 40) << "a dark card";

    // Every text of the card is laid out whole, each of its letters on the screen; the countdown's
    // last words too.
    std::vector<Text*> texts;
    card->gameObject()->GetComponentsInChildren(texts);
    ASSERT_GE(texts.size(), 3u);
    auto whole = [&] {
        const float scale = Screen::referenceScale();
        for (Text* text : texts) {
            SCOPED_TRACE(text->gameObject()->name() + ": " + text->text);
            const TextLayout& layout = text->Layout(scale);
            EXPECT_TRUE(layout.fits()) << "no line is cut off";
            size_t letters = 0;
            for (char c : text->text) letters += c != ' ';
            EXPECT_EQ(layout.glyphs().size(), letters);
            for (const TextGlyph& g : layout.glyphs()) {
                const Vector3 lo = text->transform()->TransformPoint(Vector3(g.min, 0));
                const Vector3 hi = text->transform()->TransformPoint(Vector3(g.max, 0));
                EXPECT_TRUE(lo.x >= 0 && hi.x <= kWidth && lo.y >= 0 && hi.y <= kHeight) << "a letter off the screen";
            }
        }
    };
    whole();
    card->secondsLeft = 0.01f;
    Step(2);
    ASSERT_TRUE(card->rewarded);
    whole();
    EXPECT_GT(p.Share(UI::RectOf(texts[1]->gameObject())->GetScreenRect(), 255, 255, 255, 60), 0.02f)
        << "the message shows";
}

}  // namespace
}  // namespace qf::test
