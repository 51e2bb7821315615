// The UI root in the game scene: the title screen, the ready-go sequence, the result banners, the
// hit flash, the watch-video choice, the busy overlay, the sign-in offer, F12 and the developer
// panel.
#include "support/MatchUIWorld.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/assets/SceneManager.h"
#include "engine/ui/UI.h"
#include "game/audio/AudioManager.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/menus/UINoLivePanel.h"
#include "game/menus/UISupplePanel.h"
#include "game/services/AdsManager.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Player.h"
#include <nlohmann/json.hpp>

namespace qf::test {
namespace {

// Each test drives the real UI root in the game scene with clicks, keys or direct calls, lets time
// pass with Step and Seconds, and then reads what shows, which sounds were made and what state the
// match is in. Tests that are not about the title hide it first, since it would otherwise cover
// the game.
class UIRoot : public MatchUIWorld {
protected:
    // Effects made under the UI root, by name.
    int EffectsNamed(const std::string& name) {
        // Looks at direct children only. An object already marked for destruction may still hang
        // under the root until it is removed, so it is left out of the count.
        int n = 0;
        for (Transform* child : root().transform()->children())
            if (child->gameObject()->name() == name && !child->gameObject()->isDestroying()) ++n;
        return n;
    }
    float FlashAlpha() { return root().ImgFlash->color.a; }
};

TEST_F(UIRoot, TheTitleShowsUntilTheFirstTapWhichStartsTheFirstStage) {
    Seconds(2);
    EXPECT_TRUE(Showing("UIManager/GaGameTitle"));
    EXPECT_FALSE(gm().OnceGameStart);
    // The tap text pulses between its dim start and full opacity.
    EXPECT_GT(root().GGT_Txt->color.a, 0.2f);

    ASSERT_TRUE(Click("UIManager/GaGameTitle/GGT_Txt"));
    EXPECT_TRUE(CuePlayed(AudioEnum::按钮音效1));
    EXPECT_TRUE(Showing("UIManager/ImgFlash"));
    // The flash object is switched on fully transparent and brightens from there, so its showing
    // and its alpha are checked separately.
    EXPECT_EQ(FlashAlpha(), 0.0f);
    // A second tap during the transition starts nothing of its own.
    Step();
    // Nothing is checked right here. The proof that this tap was ignored is the cue count of 1
    // further down.
    Click("UIManager/GaGameTitle");
    Seconds(0.6f);
    // Partway through the brightening the title must still be there: it is taken away under full
    // white, where the change cannot be seen.
    EXPECT_GT(FlashAlpha(), 0.2f);
    EXPECT_TRUE(Showing("UIManager/GaGameTitle"));
    Seconds(0.8f);
    // White at its fullest: the title is gone and the first stage runs behind the flash (a new
    // player's first stage is the tutorial's).
    EXPECT_FALSE(Showing("UIManager/GaGameTitle"));
    EXPECT_TRUE(gm().OnceGameStart);
    ASSERT_TRUE(gm().NowStageData);
    EXPECT_EQ(gm().NowStageData->StageID, 1);
    EXPECT_TRUE(AdsManager::_inst->isInitAds);
    EXPECT_EQ(CueCount(AudioEnum::按钮音效1), 1);
    EXPECT_NE(panel(), nullptr);
    Seconds(1.1f);
    EXPECT_FALSE(Showing("UIManager/ImgFlash"));
}

// Checks both sides of each moment, in seconds after the start: no "ready" at 0.9 but one by 1.1;
// no "go" at 3.4 but one by 3.7. The clock and the rig are released together with "go", so a
// player cannot shoot or lose time before it.
TEST_F(UIRoot, ReadyGoHoldsTheClockThenEnablesTheRig) {
    root().GaGameTitle->SetActive(false);
    StartStage(Stage(2, 1, 5, 10, 20, 30));
    EXPECT_TRUE(panel()->TimePause);
    EXPECT_FALSE(rig().enabled());
    Seconds(0.9f);
    EXPECT_FALSE(CuePlayed(AudioEnum::人声_ready));
    Seconds(0.2f);
    EXPECT_TRUE(CuePlayed(AudioEnum::人声_ready));
    EXPECT_EQ(EffectsNamed("ready_go"), 1);
    Seconds(2.3f);
    EXPECT_FALSE(CuePlayed(AudioEnum::人声_go));
    EXPECT_TRUE(panel()->TimePause);
    Seconds(0.3f);
    EXPECT_TRUE(CuePlayed(AudioEnum::人声_go));
    EXPECT_TRUE(rig().enabled());
    EXPECT_FALSE(panel()->TimePause);
    Seconds(1.6f);
    // This is 5.3 s after the start, so the effect made at 1 s is still within its 5 seconds; the
    // next check, at 6.4 s, is past them.
    EXPECT_EQ(EffectsNamed("ready_go"), 1);
    Seconds(1.1f);  // made 1 s after the start, destroyed 5 s later
    EXPECT_EQ(EffectsNamed("ready_go"), 0);
}

TEST_F(UIRoot, ReadyGoOutsideAMatchSaysNoGoButStillEnablesTheRig) {
    // Called directly with no stage started. The sequence must still run to its end, because that
    // is what enables the rig; skipping it along with the "go" voice would leave the rig off.
    root().FMP_ShowReadyGo();
    Seconds(3.6f);
    EXPECT_TRUE(CuePlayed(AudioEnum::人声_ready));
    EXPECT_FALSE(CuePlayed(AudioEnum::人声_go));
    EXPECT_TRUE(rig().enabled());
}

TEST_F(UIRoot, ResultBannersByMessage) {
    // The message is compared exactly, so lower-case "finish" gives nothing. A null effect marks a
    // message that must make neither a banner nor a sound, and the death banner comes without the
    // finish voice.
    struct Case {
        const char* message;
        const char* effect;
        bool voice;
    } cases[] = {{"FINISH", "finish", true}, {"TIME UP", "time_up", true}, {"YOU ARE DEAD", "youareDead", false},
                 {"RUN", nullptr, false}, {"finish", nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Sounds are children of the AudioManager, so an unchanged child count shows that an
        // unknown message made no sound of any kind, not just no finish voice.
        const int sounds = AudioManager::_inst->transform()->childCount();
        root().FMP_ShowResult(c.message);
        Step();
        EXPECT_EQ(CuePlayed(AudioEnum::人声_finish), c.voice);
        if (c.effect) {
            EXPECT_EQ(EffectsNamed(c.effect), 1);
            // Just past the banner's 5 seconds. Waiting also clears it away before the next case
            // counts its own.
            Seconds(5.1f);
            EXPECT_EQ(EffectsNamed(c.effect), 0);
        } else {
            EXPECT_EQ(AudioManager::_inst->transform()->childCount(), sounds);
        }
    }
    for (const char* name : {"finish", "time_up", "youareDead"}) EXPECT_EQ(EffectsNamed(name), 0);
}

TEST_F(UIRoot, HitFlashPausesTheArrowForItsLength) {
    root().GaGameTitle->SetActive(false);
    Arrow* arrow = SceneManager::GetActiveScene().CreateGameObject("Arrow")->AddComponent<Arrow>();
    StartStage(Stage(2, 1, 5, 10, 20, 30));
    root().Flash(arrow);
    EXPECT_TRUE(Showing("UIManager/ImgFlash"));
    EXPECT_FLOAT_EQ(FlashAlpha(), 0.35f);
    EXPECT_TRUE(arrow->pause);
    // One frame is about 0.017 s, inside the 0.03 s wait, so neither the alpha nor the pause has
    // changed. Five more bring it to 0.1 s, by which time the fade is over and the arrow flies on.
    Step(1, 1.0f / 60);
    EXPECT_FLOAT_EQ(FlashAlpha(), 0.35f);  // the fade waits 0.03 s
    EXPECT_TRUE(arrow->pause);
    Step(5, 1.0f / 60);
    EXPECT_EQ(FlashAlpha(), 0.0f);
    EXPECT_FALSE(arrow->pause);

    // After the match ended: nothing, and the arrow is not paused.
    gm().OnceGameStart = false;
    // With the match over, the arrow must not be paused at all: the flash does not run, so nothing
    // would let it go again.
    root().Flash(arrow);
    EXPECT_FALSE(arrow->pause);
    Step();
    EXPECT_EQ(FlashAlpha(), 0.0f);
}

TEST_F(UIRoot, TheFlashDrawsUnderTheOffers) {
    root().GaGameTitle->SetActive(false);
    // The flash has a canvas of its own, and its sorting order drops from 110 to 0 while an offer
    // is open. Each check follows a frame because the order is updated as frames pass, not by the
    // call that opens the panel.
    auto* flashCanvas = root().ImgFlash->gameObject()->GetComponent<Canvas>();
    ASSERT_NE(flashCanvas, nullptr);
    Step();
    EXPECT_EQ(flashCanvas->sortingOrder, 110);
    UINoLivePanel::_inst->ShowNoLivePanel();
    Step();
    EXPECT_EQ(flashCanvas->sortingOrder, 0);
    Click("UIManager/UINoLivePanel/This_Ga/Img_BG/BtnClose");
    Step();
    EXPECT_EQ(flashCanvas->sortingOrder, 110);
    UISupplePanel::_inst->ShowSupplePanel(ShopType::箭);
    Step();
    EXPECT_EQ(flashCanvas->sortingOrder, 0);
}

TEST_F(UIRoot, EnergyOfferOpensTheOutOfEnergyPanel) {
    root().GaGameTitle->SetActive(false);
    // Switched on by hand, so that finding it off afterwards shows the offer did it.
    rig().SetEnabled(true);
    root().ShowWatchVideoPanel(WatchVideoState::WatchVideoForGetPower);
    EXPECT_EQ(root().watchVideoState, WatchVideoState::WatchVideoForGetPower);
    EXPECT_FALSE(rig().enabled());
    EXPECT_TRUE(Showing("UIManager/UINoLivePanel/This_Ga"));
    // The availability was asked for (none is ready before the service reported).
    EXPECT_EQ(gm().watchVideoState, WatchVideoState::DownLoadSuc);
}

TEST_F(UIRoot, ReliveOfferByStageKind) {
    root().GaGameTitle->SetActive(false);
    struct Case {
        int type;
        bool offered;
        const char* title;
    } cases[] = {{1, true, "NO MORE ARROWS!"}, {4, true, "NO MORE ARROWS!"}, {3, true, "NO MORE TIMES!"},
                 {2, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Closes the panel left open by the case before; otherwise the zombie stage, which must
        // offer nothing, would find it still showing.
        UISupplePanel::_inst->CloseSupplePanel();
        StartStage(Stage(2, c.type, 5, 10, 20, 30, 60));
        rig().SetEnabled(true);
        root().ShowWatchVideoPanel(WatchVideoState::WatchVideoForContinue);
        EXPECT_EQ(Showing("UIManager/UISupplePanel/This_Ga"), c.offered);
        // The rig stops while an offer is up. Where none is made it must stay on, since no choice
        // would follow to switch it back.
        EXPECT_EQ(rig().enabled(), !c.offered);
        if (c.offered) {
            EXPECT_EQ(UISupplePanel::_inst->Txt_Title->text, c.title);
            // The panel is told what to refill: 2 on time stages, 1 on the two kinds that run out
            // of arrows.
            EXPECT_EQ(panel()->basic_type, c.type == 3 ? 2 : 1);
            EXPECT_EQ(panel()->watchVideoState, WatchVideoState::WatchVideoForContinue);
        }
    }
}

TEST_F(UIRoot, TheChoiceStartsTheRightVideoOrEndsTheMatch) {
    root().GaGameTitle->SetActive(false);
    Step();
    struct Case {
        int type;
        WatchVideoState offer;
        AdsManager::VideoType video;
    } cases[] = {{1, WatchVideoState::WatchVideoForContinue, AdsManager::VideoType::relive},
                 {3, WatchVideoState::WatchVideoForContinue, AdsManager::VideoType::relive_time},
                 {1, WatchVideoState::WatchVideoForGetPower, AdsManager::VideoType::battery_add}};
    for (const Case& c : cases) {
        StartStage(Stage(2, c.type, 5, 10, 20, 30, 60));
        // The offer is set directly rather than by opening its panel, so this part tests the
        // choice alone. The same continue offer leads to a different video by stage kind: relive
        // on type 1, relive_time on type 3.
        root().watchVideoState = c.offer;
        root().ChooseWatchVideo(true);
        EXPECT_TRUE(CuePlayed(AudioEnum::按钮音效2));
        EXPECT_EQ(AdsManager::_inst->videoFrom, static_cast<int>(c.video));
        EXPECT_EQ(gm().watchVideoState, c.offer);
    }
    // Declining the relive ends the match: "FINISH" on arrow stages, "TIME UP" on time stages.
    for (int type : {1, 3}) {
        StartStage(Stage(2, type, 5, 10, 20, 30, 60));
        root().watchVideoState = WatchVideoState::WatchVideoForContinue;
        // The loop runs twice and each round adds a back sound, so the count is compared with the
        // one taken just before the choice.
        const int backs = CueCount(AudioEnum::按钮音效3);
        root().ChooseWatchVideo(false);
        Step();
        EXPECT_EQ(CueCount(AudioEnum::按钮音效3), backs + 1);
        EXPECT_TRUE(rig().enabled());
        EXPECT_FALSE(gm().OnceGameStart);
        Seconds(0.2f);
        EXPECT_TRUE(Logged(type == 1 ? "showMessage:FINISH" : "showMessage:TIME UP"));
        // Lets the end of this match play out before the next round starts a new one.
        PassGameEnd();
    }
    // Declining the energy offer only sounds.
    gm().OnceGameStart = true;
    // The matches above have ended, so the started flag was set by hand; it staying true shows
    // that declining energy, unlike declining a relive, ends nothing.
    root().watchVideoState = WatchVideoState::WatchVideoForGetPower;
    root().ChooseWatchVideo(false);
    EXPECT_TRUE(gm().OnceGameStart);
}

TEST_F(UIRoot, SignInIsOfferedOncePerLoadOfTheProfile) {
    // A profile already marked gets no offer. Once the mark is cleared, the first call opens the
    // panel and sets it again, which is why the second call adds no opening.
    save().playerData.IsSignIn = true;
    root().ShowSignInPanel();
    EXPECT_EQ(menus.signInOpens, 0);
    save().playerData.IsSignIn = false;
    root().ShowSignInPanel();
    root().ShowSignInPanel();
    EXPECT_EQ(menus.signInOpens, 1);
    EXPECT_TRUE(save().playerData.IsSignIn);
}

TEST_F(UIRoot, TheBusyOverlayHidesItselfAfterFifteenSeconds) {
    root().GaGameTitle->SetActive(false);
    root().SetWaitingPanel(true);
    EXPECT_TRUE(Showing("UIManager/GaWaitingPanel"));
    // 14.5 s and then 15.5 s, one check on each side of the limit. Below, switching it off by hand
    // works at once, without waiting for the limit.
    Seconds(14.5f);
    EXPECT_TRUE(Showing("UIManager/GaWaitingPanel"));
    Seconds(1.0f);
    EXPECT_FALSE(Showing("UIManager/GaWaitingPanel"));
    root().SetWaitingPanel(true);
    root().SetWaitingPanel(false);
    EXPECT_FALSE(Showing("UIManager/GaWaitingPanel"));
}

TEST_F(UIRoot, F12OpensTheStageEditor) {
    EXPECT_FALSE(root().IsEdit);
    // The menu is opened first, so that its absence afterwards is the work of F12.
    root().Ga_UIMainMenuPanel->SetActive(true);
    driver.Handle({{"cmd", "key"}, {"key", "F12"}});
    Step();
    EXPECT_TRUE(root().IsEdit);
    EXPECT_FALSE(Showing("UIManager/UIMainMenuPanel"));
    EXPECT_TRUE(Showing("UIManager/UIStageEditPanel"));
    // More frames pass without another key, to show that one press opens the editor and later
    // frames do not switch it back.
    Step(3);
    EXPECT_TRUE(root().IsEdit);
}

TEST_F(UIRoot, DeveloperPanelSwitchesAndShortcuts) {
    root().GaGameTitle->SetActive(false);
    driver.Handle({{"cmd", "key"}, {"key", "F10"}});
    Step();
    ASSERT_TRUE(Showing("UIManager/GMPanel"));
    // Each tick lies under its own button, and both names share an ending. tick + 6 skips the word
    // "Choose": "ChooseNoWind" becomes "BtnNoWind/ChooseNoWind".
    for (const char* tick : {"ChooseInfinite", "ChooseDoubleScore", "ChooseNoWind", "ChooseNoBowInertia"})
        EXPECT_FALSE(Showing(std::string("UIManager/GMPanel/Img_BG/Btn") + (tick + 6) + "/" + tick)) << tick;

    Click("UIManager/GMPanel/Img_BG/BtnInfinite");
    Click("UIManager/GMPanel/Img_BG/BtnNoBowInertia");
    // Clicked twice, so it ends off while the three switches clicked once end on: each click turns
    // its switch over.
    Click("UIManager/GMPanel/Img_BG/BtnDoubleScore");
    Click("UIManager/GMPanel/Img_BG/BtnDoubleScore");
    Click("UIManager/GMPanel/Img_BG/BtnNoWind");
    EXPECT_TRUE(root().GM_Infinite);
    EXPECT_FALSE(root().GM_DoubleScore);
    EXPECT_TRUE(root().GM_NoWind);
    EXPECT_TRUE(root().GM_NoBowInertia);
    EXPECT_TRUE(Showing("UIManager/GMPanel/Img_BG/BtnInfinite/ChooseInfinite"));
    EXPECT_FALSE(Showing("UIManager/GMPanel/Img_BG/BtnDoubleScore/ChooseDoubleScore"));

    struct Case {
        int before, after;
    } money[] = {{0, 1}, {500, 1000}};
    // Doubling nothing would stay at nothing, so the button gives 1 when the balance is 0; 500
    // becomes 1000. Money and diamonds follow the same rule.
    for (const Case& c : money) {
        save().SetPlayerMoney(c.before);
        Click("UIManager/GMPanel/Img_BG/BtnDoubleCoin");
        EXPECT_EQ(save().playerData.PlayerMoney, c.after);
        save().SetPlayerDiamond(c.before);
        Click("UIManager/GMPanel/Img_BG/BtnDoubleDiamond");
        EXPECT_EQ(save().playerData.PlayerDiamond, c.after);
    }
    // NowHP with an argument adds it to the energy, so adding the negative of the current value
    // brings it to 0. The two clicks then show the same rule as for money: 0 to 1, 1 to 2.
    save().playerData.NowHP(-save().playerData.NowHP());
    Click("UIManager/GMPanel/Img_BG/BtnDoubleLive");
    EXPECT_EQ(save().playerData.NowHP(), 1);
    Click("UIManager/GMPanel/Img_BG/BtnDoubleLive");
    EXPECT_EQ(save().playerData.NowHP(), 2);
    Click("UIManager/GMPanel/Img_BG/BtnUnlockAllStage");
    // Stages 1 to 14 of the 15 get three stars.
    EXPECT_EQ(save().playerData.ChallengeMissionData.size(), 14u);
    EXPECT_EQ(save().playerData.ChallengeMissionData[14], 3);

    Click("UIManager/GMPanel/Img_BG/BtnGMClose");
    EXPECT_FALSE(Showing("UIManager/GMPanel"));
    // Closing by button must leave the shortcut in step: the next F10 opens the panel again, and
    // the one after closes it.
    driver.Handle({{"cmd", "key"}, {"key", "F10"}});
    Step();
    EXPECT_TRUE(Showing("UIManager/GMPanel"));
    driver.Handle({{"cmd", "key"}, {"key", "F10"}});
    Step();
    EXPECT_FALSE(Showing("UIManager/GMPanel"));
}

TEST_F(UIRoot, PanelsMadeFromTemplatesTakeTheirPlaceUnderTheRoot) {
    StartStage(Stage(2, 1, 5, 10, 20, 30));
    GameObject* full = panel()->gameObject();
    // The place among the root's children decides what draws over what, as later siblings are
    // drawn on top. A panel added last without being moved would cover the offers.
    EXPECT_EQ(full->transform()->GetSiblingIndex(), 3);
    EXPECT_EQ(UI::RectOf(full)->rect().size(), UI::RectOf(root().gameObject())->rect().size());
    // Below the offers, above the main menu.
    EXPECT_LT(full->transform()->GetSiblingIndex(), Find("UIManager/UISupplePanel")->transform()->GetSiblingIndex());
    GameObject* popUp = root().CreatePopUp(root().Prefab_UIGotBowPanel);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->transform()->parent(), root().transform());
    EXPECT_EQ(popUp->transform()->localPosition(), Vector3(0));
    // A missing template or an unknown effect name gives null instead of an object, so callers
    // must be ready for it.
    EXPECT_EQ(root().CreatePopUp(Ref<GameObject>()), nullptr);
    EXPECT_EQ(root().CreateEffect("no_such_effect", root().transform(), 1.0f), nullptr);
}

}  // namespace
}  // namespace qf::test
