// The main menu in the game scene, played through its buttons: the top bar at the top of any
// window with energy, countdown, coins and diamonds; the settings switches acting at once and
// kept; steady aim steadying the rig; the bottom buttons with the equipment button hidden until
// the locker's template is there; the daily gift on the reward panel; every box has a way out.
#include "game/menus/RawImageFor3DBow.h"
#include "support/MatchUIWorld.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/audio/AudioManager.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/menus/UIDoubleRewardPanel.h"
#include "game/menus/UIEquipmentPanel.h"
#include "game/menus/UIMainMenuPanel.h"
#include "game/runtime/ConfigureManager.h"
#include "game/services/AdsManager.h"
#include "game/shooting/Player.h"
#include <functional>
#include <nlohmann/json.hpp>

namespace qf::test {
namespace {

// Widgets are found by their path in the scene, and the helpers nest: Setting("BtnSettingClose")
// becomes UIManager/UIMainMenuPanel/SettingPanel/Img_BG/BtnSettingClose. Renaming an object on
// such a path breaks each test that looks below it.
constexpr const char* kMenu = "UIManager/UIMainMenuPanel";
std::string Menu(const std::string& part) { return std::string(kMenu) + "/" + part; }
std::string Setting(const std::string& part) { return Menu("SettingPanel/Img_BG/" + part); }
constexpr const char* kReward = "UIManager/UIDoubleRewardPanel/This_Ga";

class MainMenu : public MatchUIWorld {
protected:
    // The title is put away and a frame run, so that each test starts on the uncovered menu. A
    // Restart does not repeat this: a test that clicks after one must hide the title again itself.
    void SetUp() override {
        MatchUIWorld::SetUp();
        root().GaGameTitle->SetActive(false);
        Step();
    }
    // Reads the instance anew on each call and does not check it for null, so the menu must
    // already exist in the running scene.
    UIMainMenuPanel& menu() { return *UIMainMenuPanel::_inst; }
    // A missing object or component gives a marker with the path in it, so a wrong path fails the
    // comparison with a readable message instead of a null access. Whether the text is showing is
    // not checked here.
    std::string TextOf(const std::string& path) {
        GameObject* go = Find(path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    std::string Pref(const char* key) { return PreferenceStore::Current().GetString(key, "<none>"); }
};

TEST_F(MainMenu, TheTopBarShowsEnergyWithItsCountdownCoinsAndDiamonds) {
    PlayerData& p = save().playerData;
    const int full = ConfigureManager::Current().Basic_HP;
    // The expected strings below are written out for a cap of 5, so another tuning value stops the
    // test here rather than failing on each label.
    ASSERT_EQ(full, 5);
    Step();
    EXPECT_EQ(TextOf(Menu("ImgTop/Img_HP/Txt_PlayerHP")), "5/5");
    EXPECT_EQ(TextOf(Menu("ImgTop/Txt_PlayerHPRecoveTime")), "");
    // With an argument NowHP adds to the energy instead of setting it: 5 - 2 = 3 here, and the
    // later call with 4 makes 3 + 4 = 7, above the cap.
    p.NowHP(-2);
    save().SetPlayerMoney(123456);
    save().SetPlayerDiamond(42);
    // The expected 09:58 is ten minutes less these 2 seconds on the Clock. The frames run next
    // give the labels time to refresh and are not part of that sum.
    Clock::Advance(2);
    Seconds(1.2f);
    EXPECT_EQ(TextOf(Menu("ImgTop/Img_HP/Txt_PlayerHP")), "3/5");
    EXPECT_EQ(TextOf(Menu("ImgTop/Txt_PlayerHPRecoveTime")), "09:58");
    EXPECT_EQ(TextOf(Menu("ImgTop/Img_Money/Txt_PlayerMoney")), "123456");
    EXPECT_EQ(TextOf(Menu("ImgTop/Img_Diamond/Txt_PlayerDiamond")), "42");
    p.NowHP(4);  // above the cap: 7/5 and no recovery
    Seconds(1.2f);
    EXPECT_EQ(TextOf(Menu("ImgTop/Img_HP/Txt_PlayerHP")), "7/5");
    EXPECT_EQ(TextOf(Menu("ImgTop/Txt_PlayerHPRecoveTime")), "");
}

TEST_F(MainMenu, TheTopBarStaysAtTheTopOfAnyWindowShape) {
    // The shapes include a landscape window (1024 x 768) and a very narrow one (384 x 1366), where
    // a bar laid out for one fixed portrait ratio would leave the edges.
    const std::pair<int, int> shapes[] = {{768, 1366}, {450, 800}, {1080, 1920}, {1024, 768}, {384, 1366}, {600, 1400}};
    for (auto [w, h] : shapes) {
        Screen::SetSize(w, h);
        Step(2);
        const Rect bar = UI::RectOf(Find(Menu("ImgTop")))->GetScreenRect();
        // Screen rectangles count from the bottom left, so the top edge of the bar must equal the
        // window's height, while the bottom row must start at 0. One pixel of rounding is allowed.
        EXPECT_NEAR(bar.yMax(), float(h), 1.0f) << w << " x " << h;
        EXPECT_NEAR(bar.x, 0.0f, 1.0f) << w << " x " << h;
        EXPECT_NEAR(bar.xMax(), float(w), 1.0f) << w << " x " << h;
        const Rect bottom = UI::RectOf(Find(Menu("ImgBottom")))->GetScreenRect();
        EXPECT_NEAR(bottom.y, 0.0f, 1.0f) << w << " x " << h;
        for (const char* part : {"ImgTop/BtnChooseFace", "ImgTop/BtnSetting", "ImgBottom/Row/BtnGame"})
            EXPECT_TRUE(Tappable(Menu(part))) << part << " at " << w << " x " << h;
    }
    // The screen size outlives this test, so it is put back for the next ones. The loop's own
    // checks are EXPECTs, which do not return early, so a failed shape still gets here.
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}

TEST_F(MainMenu, MusicToggledTwiceIsOnAgainAndActsAtOnce) {
    ASSERT_TRUE(AudioManager::_inst && AudioManager::_inst->BGM) << "the menu music plays";
    // The source is fetched once and its volume read after both clicks, which shows that the
    // switch acts on the music already playing. The pointer is not used after the Restart below.
    AudioSource* music = AudioManager::_inst->BGM->GetComponent<AudioSource>();
    ASSERT_NE(music, nullptr);
    Click(Menu("ImgTop/BtnSetting"));
    EXPECT_TRUE(CuePlayed(AudioEnum::按钮音效1));
    ASSERT_TRUE(Showing(Menu("SettingPanel")));
    EXPECT_TRUE(Showing(Setting("Row_BtnMusic/BtnMusic/BtnMusicOpen")));

    // The switch starts on, so this first click turns it off and the second one turns it on again.
    // The Step lets the frame run before the volume is read.
    Click(Setting("Row_BtnMusic/BtnMusic"));
    Step();
    EXPECT_EQ(Pref("Setting_Music"), "false");
    EXPECT_FALSE(Showing(Setting("Row_BtnMusic/BtnMusic/BtnMusicOpen")));
    EXPECT_EQ(music->volume(), 0.0f);
    EXPECT_TRUE(CuePlayed(AudioEnum::按钮音效2));

    Click(Setting("Row_BtnMusic/BtnMusic"));
    Step();
    EXPECT_EQ(Pref("Setting_Music"), "true");
    EXPECT_TRUE(Showing(Setting("Row_BtnMusic/BtnMusic/BtnMusicOpen")));
    EXPECT_EQ(music->volume(), 1.0f);

    // Sound stays off while music is back on. After the Restart the two settings must differ,
    // which would not show if both came from one default or one key.
    Click(Setting("Row_BtnSound/BtnSound"));
    EXPECT_EQ(Pref("Setting_Sound"), "false");
    EXPECT_FALSE(Showing(Setting("Row_BtnSound/BtnSound/BtnSoundOpen")));
    Click(Setting("BtnSettingClose"));
    EXPECT_FALSE(Showing(Menu("SettingPanel")));
    Restart();
    EXPECT_TRUE(save().Setting_Music);
    EXPECT_FALSE(save().Setting_Sound);
}

// Steady aim off: a flick of the finger leaves the aim drifting on the frames after it. On: the
// aim moves with the finger and stops with it. The switch is kept in the profile.
TEST_F(MainMenu, SteadyAimIsKeptAndTheAimStopsWithTheFinger) {
    // Nothing is stored yet, so the false read next is the default of a fresh profile and not a
    // saved choice.
    EXPECT_EQ(Pref("Setting_SteadyAim"), "<none>");
    EXPECT_FALSE(save().Setting_SteadyAim);
    // Plays a stage up to aiming, flicks the finger once and returns how far the aim still moves
    // in the three frames after it, as the sum of both axes. It is run once for each position of
    // the switch.
    auto drift = [this]() -> float {
        root().Ga_UIMainMenuPanel->SetActive(false);  // as the stage map's Play hides it
        StageData stage = Stage(2, 1, 5, 10, 20, 30);
        StartStage(stage);
        PassReadyGo();
        // Both waits are bounded, so a rig that is never enabled or never reaches Aim ends in a
        // failed check and not in an endless loop.
        for (int i = 0; i < 60 && !rig().enabled(); ++i) Step();
        driver.Handle({{"cmd", "pointer"}, {"action", "down"}, {"x", 384}, {"y", 683}});
        for (int i = 0; i < 300 && rig().playerState != PlayerState::Aim; ++i) Step();
        EXPECT_EQ(rig().playerState, PlayerState::Aim);
        Step(2);
        // A single move of 20 by 10 pixels, with no further pointer input before the second
        // reading: a change of shift between the two readings can only come from the rig itself.
        driver.Handle({{"cmd", "pointer"}, {"action", "move"}, {"x", 404}, {"y", 693}});
        Step();
        const Vector2 afterFlick = rig().shift;
        Step(3);
        const Vector2 later = rig().shift;
        // The finger is lifted only after the second reading, and at the same place, so the
        // release cannot enter the measured drift.
        driver.Handle({{"cmd", "pointer"}, {"action", "up"}, {"x", 404}, {"y", 693}});
        return std::abs(later.x - afterFlick.x) + std::abs(later.y - afterFlick.y);
    };
    EXPECT_GT(drift(), 1e-4f);

    // drift() left the menu hidden and a stage running; the Restart brings the menu back before
    // its settings are clicked.
    Restart();
    root().GaGameTitle->SetActive(false);
    Click(Menu("ImgTop/BtnSetting"));
    EXPECT_FALSE(Showing(Setting("Row_BtnSteadyAim/BtnSteadyAim/BtnSteadyAimOpen")));
    Click(Setting("Row_BtnSteadyAim/BtnSteadyAim"));
    EXPECT_TRUE(Showing(Setting("Row_BtnSteadyAim/BtnSteadyAim/BtnSteadyAimOpen")));
    EXPECT_EQ(Pref("Setting_SteadyAim"), "true");
    Click(Setting("BtnSettingClose"));
    // A second Restart makes the rig start from the stored switch, so the drift below tests the
    // kept setting and not just the value left in memory by the click.
    Restart();
    root().GaGameTitle->SetActive(false);
    EXPECT_TRUE(save().Setting_SteadyAim);
    EXPECT_FLOAT_EQ(drift(), 0.0f);
}

TEST_F(MainMenu, TheEquipmentButtonWaitsForTheLockerAndTheBottomButtonsSwitchScreens) {
    // A UI root without the locker's template: the button waits hidden.
    const Ref<GameObject> realLocker = root().Prefab_UIEquipmentPanel;
    // The scene must come with a template; otherwise the button would be hidden anyway and taking
    // the template away would prove nothing.
    ASSERT_TRUE(realLocker);
    root().Prefab_UIEquipmentPanel.Reset();
    Step();
    EXPECT_FALSE(Showing(Menu("ImgBottom/Row/BtnEquipment")));
    EXPECT_TRUE(Tappable(Menu("ImgBottom/Row/BtnGame")));
    // Asked for the locker while there is none (the unlock notice can ask): nothing changes.
    // The stage map sits in the content area; its area screen is the one the menu's start shows.
    menu().MainMenuStart();
    // The field _UIChallengePanel holds the object found at UIStageMap/UIStageMainPanel. The
    // pointer is kept to follow that same object while the screens are switched.
    GameObject* map = menu()._UIChallengePanel.get();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(Find(Menu("ImgContent/UIStageMap/UIStageMainPanel")));
    EXPECT_EQ(map, Find(Menu("ImgContent/UIStageMap/UIStageMainPanel")));
    LogCapture refusal;
    // The handler is called directly because a hidden button cannot be clicked. The request must
    // be refused with an error, and the map must stay open.
    menu().Bottom_BtnClick(menu().BtnEquipment.get());
    EXPECT_TRUE(refusal.Contains("there is no equipment panel to open", LogLevel::Error));
    EXPECT_TRUE(map->activeSelf());

    // The locker's template arrives: the button shows, and the two buttons switch the screens.
    GameObject* lockerTemplate = SceneManager::GetActiveScene().CreateGameObject("UIEquipmentPanel");
    lockerTemplate->SetActive(false);  // a template: it never wakes itself
    lockerTemplate->AddComponent<RectTransform>();
    lockerTemplate->AddComponent<UIEquipmentPanel>();
    // The menu takes up the new template in the next frame, without a restart, so the Step must
    // come before the button is looked for.
    root().Prefab_UIEquipmentPanel = lockerTemplate;
    Step();
    ASSERT_TRUE(Tappable(Menu("ImgBottom/Row/BtnEquipment")));
    Click(Menu("ImgBottom/Row/BtnEquipment"));
    // The map is only made inactive, not destroyed: the same pointer is checked as active again
    // once BtnGame is clicked.
    EXPECT_FALSE(map->activeSelf());
    GameObject* locker = Find(Menu("ImgContent/UIEquipmentPanel"));
    ASSERT_NE(locker, nullptr);
    EXPECT_TRUE(locker->activeSelf());
    // The chosen button is enlarged to 1.2 and the other returns to 1.0; the check after BtnGame
    // makes sure the two scales change places.
    EXPECT_FLOAT_EQ(menu().BtnEquipment->transform()->localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(menu().BtnGame->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(Logged("Bottom_BtnClick:BtnEquipment"));

    Click(Menu("ImgBottom/Row/BtnGame"));
    EXPECT_TRUE(map->activeSelf());
    EXPECT_FALSE(locker->activeSelf());
    EXPECT_FLOAT_EQ(menu().BtnGame->transform()->localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(menu().BtnEquipment->transform()->localScale().x, 1.0f);
    Click(Menu("ImgBottom/Row/BtnEquipment"));  // the locker made before is used again
    // The two children are the stage map and one locker. A locker made anew on each click would
    // give three.
    EXPECT_EQ(Find(Menu("ImgContent"))->transform()->childCount(), 2);
    EXPECT_TRUE(locker->activeSelf());
}

TEST_F(MainMenu, TheDailyGiftIsPaidAndShownOnTheRewardPanel) {
    const int coins = save().playerData.PlayerMoney;
    AdsManager::_inst->ShowRewardVideo(static_cast<int>(AdsManager::VideoType::mainFreeVideo));
    // The state tells what the finished video pays for, so it is set before the video is watched
    // to its end.
    gm().watchVideoState = WatchVideoState::WatchVideoForNewDayGift;
    WatchVideoToTheEnd();
    EXPECT_EQ(save().playerData.PlayerMoney, coins + 500);
    EXPECT_TRUE(SameDay(save().DateTime_NewDayGift, Clock::Now()));
    ASSERT_TRUE(Showing(kReward));
    EXPECT_EQ(TextOf(std::string(kReward) + "/Row_Amount/_num"), "X500");
    EXPECT_EQ(UIDoubleRewardPanel::_inst->rewardImage->sprite->name(), "coin");
    EXPECT_FALSE(Showing(std::string(kReward) + "/Buttons/butDouble"));
    EXPECT_FALSE(Showing(std::string(kReward) + "/Holder_3D"));
    Click(std::string(kReward) + "/Buttons/butOk");
    EXPECT_FALSE(Showing(kReward));
    // The 500 coins were paid before the panel appeared; its OK button must not pay them a second
    // time.
    EXPECT_EQ(save().playerData.PlayerMoney, coins + 500);
}

TEST_F(MainMenu, TheRewardPanelShowsIconsByLevelAndEquipmentByName) {
    UIDoubleRewardPanel& reward = *UIDoubleRewardPanel::_inst;
    // The third argument picks the icon: golden level 4 shows coins_sack. Diamond level 9 below
    // has no icon, so an error is logged and the plain diamond is shown instead.
    reward.OpenDoubleReward(RewardType::Golden, 2000, 4, false);
    EXPECT_EQ(reward.rewardImage->sprite->name(), "coins_sack");
    EXPECT_EQ(TextOf(std::string(kReward) + "/Row_Amount/_num"), "X2000");
    EXPECT_EQ(reward.particle->sprite->name(), "glow_gold");
    LogCapture log;
    reward.OpenDoubleReward(RewardType::Diamond, 3, 9, false);
    EXPECT_TRUE(log.Contains("has no icon of level 9", LogLevel::Error));
    EXPECT_EQ(reward.rewardImage->sprite->name(), "diamond");

    // For equipment the second argument is its number, not an amount, so the amount row gives way
    // to the 3D holder with the name: 1003 is "Steel Arrow", drawn as Arrow_1003.
    reward.OpenDoubleReward(RewardType::Equip, 1003);
    EXPECT_TRUE(Showing(std::string(kReward) + "/Holder_3D"));
    EXPECT_FALSE(Showing(std::string(kReward) + "/Row_Amount"));
    EXPECT_FALSE(Showing(std::string(kReward) + "/particle"));
    EXPECT_FALSE(Showing(std::string(kReward) + "/Buttons/butDouble"));
    EXPECT_EQ(TextOf(std::string(kReward) + "/Holder_3D/m_3dBowName"), "Steel Arrow");
    // The arrows turn in the preview, and the kind's icon makes way once its picture is drawn.
    ASSERT_TRUE(reward.m_3dBow && reward.m_3dBow->Ga_Bow);
    EXPECT_EQ(reward.m_3dBow->NowBowNumber, "Arrow_1003");
    EXPECT_FALSE(log.Contains("RawImageFor3DBow", LogLevel::Error));
    Step(2);
    EXPECT_FALSE(Showing(std::string(kReward) + "/Holder_3D/m_3dBowIcon"));
    EXPECT_TRUE(Showing(std::string(kReward) + "/Holder_3D/m_3dBow"));
    // An unknown number is logged as an error, but the panel must keep a working OK button, or the
    // player would be stuck behind it.
    reward.OpenDoubleReward(RewardType::Equip, 4242);
    EXPECT_TRUE(log.Contains("there is no equipment 4242 to show", LogLevel::Error));
    EXPECT_TRUE(Tappable(std::string(kReward) + "/Buttons/butOk"));
}

// Every box of the menu closes by its own button, and the menu's buttons work again afterwards.
TEST_F(MainMenu, EveryBoxHasAWayOut) {
    // All three paths are relative to the menu. FacePanel appears twice below because it has two
    // buttons that close it, and each must work alone.
    struct Case {
        const char* opener;
        const char* box;
        const char* way;
    };
    const Case cases[] = {
        {"ImgTop/BtnSetting", "SettingPanel", "SettingPanel/Img_BG/BtnSettingClose"},
        {"ImgTop/BtnChooseFace", "FacePanel", "FacePanel/Img_BG/BtnFaceClose"},
        {"ImgTop/BtnChooseFace", "FacePanel", "FacePanel/Img_BG/BtnFaceOK"},
    };
    for (const Case& c : cases) {
        // Opening and finding the way out are ASSERTs: if a box stayed open, the following cases
        // would click on a covered menu and fail for the wrong reason.
        ASSERT_TRUE(Click(Menu(c.opener))) << c.opener;
        ASSERT_TRUE(Showing(Menu(c.box))) << c.box;
        EXPECT_FALSE(Tappable(Menu("ImgBottom/Row/BtnGame"))) << c.box << " covers the menu";
        ASSERT_TRUE(Tappable(Menu(c.way))) << c.way;
        Click(Menu(c.way));
        EXPECT_FALSE(Showing(Menu(c.box))) << c.way;
        EXPECT_TRUE(Tappable(Menu("ImgBottom/Row/BtnGame"))) << c.way;
    }
    // The reward panel has no opener in the menu, so it is opened by call outside the table. Its
    // last argument is true here, yet the double button must stay hidden.
    UIDoubleRewardPanel::_inst->OpenDoubleReward(RewardType::Hp, 1, 1, true);
    EXPECT_FALSE(Showing(std::string(kReward) + "/Buttons/butDouble"));  // only the sign-in claim doubles
    ASSERT_TRUE(Tappable(std::string(kReward) + "/Buttons/butOk"));
    Click(std::string(kReward) + "/Buttons/butOk");
    EXPECT_FALSE(Showing(kReward));
}

}  // namespace
}  // namespace qf::test
