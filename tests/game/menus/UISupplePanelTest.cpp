// The in-match supply offer: which buttons it shows, what it offers, and what its buttons do.
#include "support/MatchUIWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/menus/UISupplePanel.h"
#include "game/services/AdsManager.h"

namespace qf::test {
namespace {

// Tests either open the offer directly through ShowSupplePanel, which needs no match, or reach it
// through RunOut, which plays a stage until its supply is gone.
class SupplyOffer : public MatchUIWorld {
protected:
    void SetUp() override {
        MatchUIWorld::SetUp();
        root().GaGameTitle->SetActive(false);
        Step();
    }
    UISupplePanel& supply() { return *UISupplePanel::_inst; }
    static std::string Part(const std::string& name) { return "UIManager/UISupplePanel/This_Ga/Img_BG/" + name; }
    // A stage whose last arrow (or last second) has gone below the needed score: the offer is open.
    void RunOut(int type) {
        // The type decides how the supply runs out: 3 is a timed stage that is simply waited out,
        // while type 1 loses its last arrow with one shot.
        StartStage(Stage(2, type, 1, 10, 20, 30, 2));
        PassReadyGo();
        if (type == 3) Seconds(2.1f);
        else Shoot(1);
        // A failure here returns from RunOut alone; the calling test goes on.
        ASSERT_TRUE(Showing("UIManager/UISupplePanel/This_Ga"));
    }
};

TEST_F(SupplyOffer, WithoutAVideoOnlyTheDiamondButtonShowsCentred) {
    video().SetAvailable(false);
    supply().ShowSupplePanel(ShopType::箭);
    EXPECT_FALSE(Showing(Part("BtnWV")));
    EXPECT_TRUE(Tappable(Part("BtnBuy")));
    // Alone, the button stands at x = 0; beside the video button it moves to -181. Showing the
    // panel again must set the place anew in either case, which the second half checks.
    EXPECT_EQ(supply().BtnBuy->transform()->localPosition(), Vector3(0, -31, 0));

    video().SetAvailable(true);
    supply().ShowSupplePanel(ShopType::箭);
    EXPECT_TRUE(Tappable(Part("BtnWV")));
    EXPECT_TRUE(Tappable(Part("BtnBuy")));
    EXPECT_EQ(supply().BtnBuy->transform()->localPosition(), Vector3(-181, -31, 0));
}

TEST_F(SupplyOffer, ArrowsAndTimeAreOfferedWithTheirIconsAndThePlayersDiamonds) {
    // An amount unlike any number the panel offers, so the label can only match by reading the
    // profile.
    save().SetPlayerDiamond(37);
    supply().ShowSupplePanel(ShopType::箭);
    EXPECT_EQ(supply().NowShopType, ShopType::箭);
    EXPECT_EQ(supply().Txt_Title->text, "NO MORE ARROWS!");
    EXPECT_EQ(supply().Txt_Number->text, "+3");
    EXPECT_EQ(supply().Img_Icon->sprite, root().SpriteList_Arrow.front());
    EXPECT_EQ(supply().Txt_Diamond->text, "37");

    supply().ShowSupplePanel(ShopType::时间);
    EXPECT_EQ(supply().Txt_Title->text, "NO MORE TIMES!");
    EXPECT_EQ(supply().Txt_Number->text, "+15S");
    EXPECT_EQ(supply().Img_Icon->sprite, root().SpriteList_Time.front());

    // Another kind keeps what was shown.
    supply().ShowSupplePanel(static_cast<ShopType>(1));
    // The kind is stored even though it has no texts of its own, so the title still shows the time
    // offer while NowShopType is already 1.
    EXPECT_EQ(supply().Txt_Title->text, "NO MORE TIMES!");
    EXPECT_EQ(static_cast<int>(supply().NowShopType), 1);
}

// The price is 10 and the border belongs to the buyer: 9 stays 9, 10 becomes 0 and 25 becomes 15.
TEST_F(SupplyOffer, ExactlyTenDiamondsBuyTheSupplyAndNineBuyNothing) {
    struct Case {
        int type;
        int diamonds;
        bool bought;
    } cases[] = {{1, 9, false}, {1, 10, true}, {3, 10, true}, {3, 25, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.diamonds);
        RunOut(c.type);
        // Set after the offer has opened, so the purchase must go by the balance at the click.
        save().SetPlayerDiamond(c.diamonds);
        Click(Part("BtnBuy"));
        EXPECT_TRUE(Logged("ga:BtnBuy"));
        EXPECT_EQ(save().playerData.PlayerDiamond, c.bought ? c.diamonds - 10 : c.diamonds);
        EXPECT_EQ(Showing("UIManager/UISupplePanel/This_Ga"), !c.bought);
        if (c.bought && c.type == 1) {
            // The stage's last arrow was shot in RunOut, so the count is exactly the three bought.
            EXPECT_EQ(panel()->NowArrows, 3);
        }
        if (c.bought && c.type == 3) {
            EXPECT_NEAR(panel()->GameTime, 15.0f, 1e-3f);
        }
        // A refused purchase leaves the offer open, and it has to be closed by hand; a purchase
        // closes it.
        if (!c.bought) Click(Part("BtnClose"));
        // Ends the match and goes back by the Menu button, so the next case can start a stage of
        // its own. The title is then hidden as in SetUp.
        panel()->GameEnd("FINISH");
        PassGameEnd();
        Click(Pve("ResultPanel/FailedPanel/FP_BG/BtnFP_Menu"));
        root().GaGameTitle->SetActive(false);
    }
}

TEST_F(SupplyOffer, TheVideoButtonAsksForTheReliveVideoOfTheStageKind) {
    // Both kinds share one watch state and differ in the video's source: type 1 asks for relive,
    // type 3 for relive_time.
    for (int type : {1, 3}) {
        RunOut(type);
        Click(Part("BtnWV"));
        EXPECT_EQ(AdsManager::_inst->videoFrom, static_cast<int>(type == 3 ? AdsManager::VideoType::relive_time
                                                                           : AdsManager::VideoType::relive));
        EXPECT_EQ(gm().watchVideoState, WatchVideoState::WatchVideoForContinue);
        // The offer stays until the video has paid.
        EXPECT_TRUE(Showing("UIManager/UISupplePanel/This_Ga"));
        // The reward, and not the click, closes the offer and lets the match go on to the GameEnd
        // below.
        WatchVideoToTheEnd();
        EXPECT_FALSE(Showing("UIManager/UISupplePanel/This_Ga"));
        EXPECT_EQ(panel()->HelpFormVideo, 0);
        panel()->GameEnd("FINISH");
        PassGameEnd();
        Click(Pve("ResultPanel/FailedPanel/FP_BG/BtnFP_Menu"));
        root().GaGameTitle->SetActive(false);
    }
}

TEST_F(SupplyOffer, ClosingDeclinesAndEndsTheMatch) {
    RunOut(3);
    Click(Part("BtnClose"));
    EXPECT_FALSE(Showing("UIManager/UISupplePanel/This_Ga"));
    EXPECT_FALSE(gm().OnceGameStart);
    // The match is over at once, but the closing message comes a moment later, so a few frames are
    // run before looking for it.
    Seconds(0.2f);
    EXPECT_TRUE(Logged("showMessage:TIME UP"));
}

TEST_F(SupplyOffer, TheVideoButtonComesBackToItsSizeEveryFrame) {
    supply().ShowSupplePanel(ShopType::箭);
    // A size set from outside must be gone after one frame, because the panel's update writes the
    // scale back to 1.
    supply().BtnWV->transform()->SetLocalScale(Vector3(0.95f));
    Step();
    EXPECT_EQ(supply().BtnWV->transform()->localScale(), Vector3(1));
}

}  // namespace
}  // namespace qf::test
