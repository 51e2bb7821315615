// The equipment locker in the game scene, played through the driver's clicks as a player taps: the
// tabs and the grid, buying with coins and diamonds, putting items in use, and what the items in
// use do to the next real shot after a restart of the game.
#include "support/MatchUIWorld.h"
#include "engine/assets/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/menus/RawImageFor3DBow.h"
#include "game/menus/UIEquipmentPanel.h"
#include "game/runtime/ConfigureManager.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Player.h"
#include <functional>
#include <vector>

namespace qf::test {
namespace {

// Plays the locker through clicks on scene paths and checks each outcome in up to three places:
// what the panel shows, what the save object holds and what the preference store has kept. The
// Locker fixture opens the panel, reads its grid, marks and texts, and runs a purchase. LockerShot
// adds a measured shot, so that the numbers of the items can be compared with a real flight. Open
// has to run before a helper that reads the panel, and again after Restart, because the scene is
// loaded anew.
const std::string kPanel = "UIManager/UIEquipmentPanel/";

class Locker : public MatchUIWorld {
protected:
    void SetUp() override {
        MatchUIWorld::SetUp();
        root().GaGameTitle->SetActive(false);
        Step();
    }

    // Dereferences the instance without a check, so Open must have run first in the current scene.
    UIEquipmentPanel& locker() { return *UIEquipmentPanel::_inst; }

    // The locker as the main menu opens it: made from the UI root's template on first use.
    void Open() {
        // A second Open in the same scene reuses the panel. Only a scene without one, such as
        // after Restart, creates it.
        if (!UIEquipmentPanel::_inst) {
            ASSERT_NE(root().CreatePopUp(root().Prefab_UIEquipmentPanel), nullptr);
            Step();
        }
        // A failed ASSERT leaves only this helper, not the test that called it, so a test goes on
        // to its next line even when the locker could not be made.
        ASSERT_TRUE(UIEquipmentPanel::_inst);
        locker().OpenEquipmentPanel();
        Step(2);
    }
    // A launch of the game on the same saved profile.
    void Restart() {
        // The order matters: the old scene goes first, then the store is opened again from the
        // same file, and only then does the new scene load. The values read afterwards therefore
        // come from prefs.db and not from what the old scene held in memory.
        SceneManager::Reset();
        PreferenceStore::SetCurrent(PreferenceStore::Open(directory + "/prefs.db"));
        ASSERT_TRUE(SceneManager::LoadSceneImmediate("GameScene"));
        Step();
        root().GaGameTitle->SetActive(false);
        Step();
    }

    static std::string Item(int id) { return kPanel + "BowSV/BowGrid/" + std::to_string(id); }
    static std::string Detail(const std::string& part) { return kPanel + "EquipmentPanel/Content/" + part; }
    // Marks are shown and hidden by scale, not by the active flag, so this reads localScale. The
    // button comes from ButtonOf and not from the grid, which lets a test ask about an item the
    // current tab hides. A missing button or child also gives false, and only the named child's
    // own scale counts, not its parent's.
    bool Marked(int id, const char* mark) {
        GameObject* button = locker().ButtonOf(id);
        Transform* t = button ? button->transform()->Find(mark) : nullptr;
        return t && t->localScale().x > 0.5f;
    }
    // The IDs of the grid's buttons, in order.
    std::vector<int> Grid() {
        std::vector<int> ids;
        // Hidden buttons stay children of the grid, so the active flag decides what the current
        // tabs list. Names are the item IDs; std::stoi throws on an active child whose name does
        // not start with a number.
        for (Transform* child : locker().BowGrid->transform()->children())
            if (child->gameObject()->activeSelf()) ids.push_back(std::stoi(child->gameObject()->name()));
        return ids;
    }
    std::string TextOf(const std::string& path) {
        GameObject* go = Find(path);
        Text* text = go ? go->GetComponent<Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    // Looks at the list of permanent unlocks only. A bow lent for a time is kept in
    // TimeEquipmentData and counts as not owned here.
    bool Owned(int id) {
        const auto& owned = save().playerData.UnlockEquipmentList;
        return std::find(owned.begin(), owned.end(), id) != owned.end();
    }
    // Needs the tab that lists the item to be open and enough money in the save. The last click
    // closes the success message, so that it is not still open when the test makes its next click.
    void Buy(int id) {
        ASSERT_TRUE(Click(Item(id)));
        ASSERT_TRUE(Click(Detail("EP_BtnBuy")));
        ASSERT_TRUE(Click(kPanel + "EP_ImgMessageBG/Img_BG/EP_BtnOK"));
    }
};

TEST_F(Locker, AFreshProfileOpensOnTheCoinBowsWithTheWoodenBowInUse) {
    Open();
    EXPECT_TRUE(Showing(kPanel + "EquipmentPanel"));
    EXPECT_EQ(locker().ShopEquipmentType, EquipmentType::弓);
    EXPECT_EQ(locker().ShopEquipmentCostType, EquipmentCostType::Coin);
    // Bows 5, 7, 8 and 110 are missing because they cost diamonds and belong to the other price
    // tab.
    EXPECT_EQ(Grid(), (std::vector<int>{1, 2, 3, 4, 6}));
    // There is one button for each item of every kind from the start; the tabs only choose which
    // of them are active.
    EXPECT_EQ(locker().BtnBowList.size(), DataManager::_inst->Dic_EquipmentData.size());
    // Tabs: the bow tab and the coins tab stand out.
    auto tabImage = [&](const char* tab) { return Find(kPanel + tab)->GetComponent<Image>()->sprite; };
    auto tabLabel = [&](const char* tab) { return Find(kPanel + tab + "/Txt_Des")->GetComponent<Text>()->color; };
    EXPECT_EQ(tabImage("BtnBow"), locker().EP_Sprite_BtnOn);
    EXPECT_EQ(tabImage("BtnArrow"), locker().EP_Sprite_BtnOff);
    EXPECT_EQ(tabLabel("BtnBow"), Color(98 / 255.0f, 186 / 255.0f, 245 / 255.0f, 1));
    EXPECT_EQ(tabLabel("BtnAim"), Color::White());
    EXPECT_EQ(tabImage("BtnCoin"), locker().EP_Sprite_BtnOn2);
    EXPECT_EQ(tabImage("BtnOwned"), locker().EP_Sprite_BtnOff2);
    EXPECT_EQ(tabLabel("BtnCoin"), Color(58 / 255.0f, 58 / 255.0f, 58 / 255.0f, 1));
    EXPECT_EQ(tabLabel("BtnDiamond"), Color(200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1));
    // Bow 1: owned and in use, selected; the others show their prices with the coin icon.
    EXPECT_TRUE(Marked(1, "ImgUsed"));
    EXPECT_TRUE(Marked(1, "TxtUnlock"));
    EXPECT_FALSE(Marked(1, "ImgMoney"));
    EXPECT_TRUE(Marked(1, "ImgBGUsed"));
    // The selected button and the button in use are separate things. They agree here because
    // opening selects the bow in use.
    EXPECT_EQ(locker().NowClickBowBtn.get(), locker().ButtonOf(1));
    EXPECT_FALSE(Marked(2, "ImgUsed"));
    EXPECT_TRUE(Marked(2, "ImgMoney"));
    EXPECT_EQ(TextOf(Item(2) + "/ImgMoney/TxtMoney"), "1500");
    EXPECT_EQ(Find(Item(2) + "/ImgMoney")->GetComponent<Image>()->sprite, locker().EP_Sprite_Coin);
    // Every button shows its item's own icon.
    for (const auto& [id, record] : DataManager::_inst->Dic_EquipmentData) {
        const auto icon = locker().ButtonOf(id)->transform()->Find("ImgBowIcon")->gameObject()->GetComponent<Image>();
        ASSERT_TRUE(icon->sprite) << id;
        EXPECT_EQ(icon->sprite->name(), record.equipmentMeshName);
    }
    // The detail area: name, power and draw speed, the in-use badge.
    EXPECT_EQ(TextOf(Detail("EP_EquipmentName")), "Wooden Bow");
    EXPECT_EQ(TextOf(Detail("Ga_Des_Poundage/Des")), "Power");
    EXPECT_EQ(TextOf(Detail("Ga_Des_Poundage/Text")), "+0%");
    EXPECT_TRUE(Showing(Detail("Ga_Des_OpenBowSpeed")));
    EXPECT_TRUE(Showing(Detail("EP_ImgUsing")));
    EXPECT_FALSE(Showing(Detail("EP_BtnBuy")));
    EXPECT_FALSE(Showing(Detail("EP_BtnUse")));
    // The preview's name is a prefix for the kind followed by the item ID: Bow_1 here, Aim_2001
    // for a scope.
    EXPECT_EQ(locker()._3DBow->NowBowNumber, "Bow_1");

    // The count is taken before the click, so that an earlier playing of the same cue cannot
    // satisfy the check.
    const int cues = CueCount(AudioEnum::按钮音效4);
    ASSERT_TRUE(Click(Item(6)));
    EXPECT_EQ(CueCount(AudioEnum::按钮音效4), cues + 1);
    EXPECT_EQ(TextOf(Detail("EP_EquipmentName")), "Compound Bow");
    EXPECT_EQ(TextOf(Detail("Ga_Des_Poundage/Text")), "+400%");
    EXPECT_EQ(TextOf(Detail("Ga_Des_OpenBowSpeed/Text")), "+20%");
    EXPECT_TRUE(Tappable(Detail("EP_BtnBuy")));
    EXPECT_FALSE(Showing(Detail("EP_ImgUsing")));
    EXPECT_TRUE(Marked(6, "ImgBGUsed"));
    // Selecting bow 6 moves only the selection background. Bow 1 stays in use until something is
    // bought or put in use.
    EXPECT_FALSE(Marked(1, "ImgBGUsed"));
    EXPECT_EQ(locker()._3DBow->NowBowNumber, "Bow_6");
}

TEST_F(Locker, ExactlyThePriceBuysTheBowAndOneCoinLessBuysNothing) {
    Open();
    // One coin below the price of 1500. The refusal must leave the money, the ownership and the
    // bow in use as they were.
    save().SetPlayerMoney(1499);
    ASSERT_TRUE(Click(Item(2)));
    ASSERT_TRUE(Click(Detail("EP_BtnBuy")));
    EXPECT_TRUE(Showing(kPanel + "Ep_NotEnough"));
    EXPECT_EQ(TextOf(kPanel + "Ep_NotEnough/Img_BG/Msg_NotEnough"), "Not enough coins!");
    EXPECT_TRUE(CuePlayed(AudioEnum::按钮音效1));
    EXPECT_EQ(save().playerData.PlayerMoney, 1499);
    EXPECT_FALSE(Owned(2));
    EXPECT_EQ(save().playerData.NowChooseBow, 1);
    EXPECT_TRUE(Marked(2, "ImgMoney"));
    ASSERT_TRUE(Click(kPanel + "Ep_NotEnough/Img_BG/Msg_Close"));
    EXPECT_FALSE(Showing(kPanel + "Ep_NotEnough"));

    // Bow 2 is still selected after the refusal, so the buy button alone is clicked again. The
    // money now equals the price, and 1500 - 1500 leaves 0.
    save().SetPlayerMoney(1500);
    ASSERT_TRUE(Click(Detail("EP_BtnBuy")));
    EXPECT_TRUE(Showing(kPanel + "EP_ImgMessageBG"));
    EXPECT_EQ(TextOf(kPanel + "EP_ImgMessageBG/Img_BG/EP_TxtMessage"), "Completed successully!");
    EXPECT_TRUE(CuePlayed(AudioEnum::购买音效));
    EXPECT_EQ(save().playerData.PlayerMoney, 0);
    EXPECT_TRUE(Owned(2));
    // Buying also puts the bow in use; no click on the use button is needed.
    EXPECT_EQ(save().playerData.NowChooseBow, 2);
    // Saved at once.
    EXPECT_EQ(PreferenceStore::Current().GetInt("PlayerMoney", -1), 0);
    EXPECT_EQ(PreferenceStore::Current().GetInt("NowChooseBow", -1), 2);
    // The owned IDs are joined with underscores in the order they were gained: the starting bow 1,
    // arrow 1001 and scope 2001, then the new bow 2.
    EXPECT_EQ(PreferenceStore::Current().GetString("UnlockBowList", ""), "1_1001_2001_2");
    // The marks moved: bow 2 is owned and in use, bow 1 only owned.
    EXPECT_TRUE(Marked(2, "ImgUsed"));
    EXPECT_TRUE(Marked(2, "TxtUnlock"));
    EXPECT_FALSE(Marked(2, "ImgMoney"));
    // The price label is a child of the icon and has a scale of its own, so it is checked
    // separately from its parent.
    EXPECT_FALSE(Marked(2, "ImgMoney/TxtMoney"));
    EXPECT_FALSE(Marked(1, "ImgUsed"));
    EXPECT_TRUE(Showing(Detail("EP_ImgUsing")));
    EXPECT_FALSE(Showing(Detail("EP_BtnBuy")));
    ASSERT_TRUE(Click(kPanel + "EP_ImgMessageBG/Img_BG/EP_BtnOK"));
    EXPECT_FALSE(Showing(kPanel + "EP_ImgMessageBG"));
}

TEST_F(Locker, DiamondItemsAreBoughtWithDiamondsOnly) {
    Open();
    ASSERT_TRUE(Click(kPanel + "BtnDiamond"));
    EXPECT_EQ(Grid(), (std::vector<int>{5, 7, 8, 110}));
    EXPECT_EQ(Find(Item(5) + "/ImgMoney")->GetComponent<Image>()->sprite, locker().EP_Sprite_Diamond);
    EXPECT_EQ(TextOf(Item(5) + "/ImgMoney/TxtMoney"), "80");
    struct Case {
        int diamonds;
        bool bought;
    } cases[] = {{79, false}, {80, true}};
    // The refusal has to come first: once bow 5 is owned, there is no purchase left to refuse.
    // With 79 diamonds nothing changes; with 80 the purchase leaves 0 and bow 5 replaces bow 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diamonds);
        // Plenty of coins in both cases, so that a purchase paid in coins would show as a changed
        // balance.
        save().SetPlayerMoney(100000);
        save().SetPlayerDiamond(c.diamonds);
        ASSERT_TRUE(Click(Item(5)));
        ASSERT_TRUE(Click(Detail("EP_BtnBuy")));
        EXPECT_EQ(save().playerData.PlayerMoney, 100000);
        EXPECT_EQ(save().playerData.PlayerDiamond, c.bought ? 0 : c.diamonds);
        EXPECT_EQ(Owned(5), c.bought);
        EXPECT_EQ(save().playerData.NowChooseBow, c.bought ? 5 : 1);
        if (!c.bought) {
            EXPECT_EQ(TextOf(kPanel + "Ep_NotEnough/Img_BG/Msg_NotEnough"), "Not enough diamonds!");
            // Closes the refusal before the next round clicks on the grid again.
            ASSERT_TRUE(Click(kPanel + "Ep_NotEnough/Img_BG/Msg_Close"));
        }
    }
}

TEST_F(Locker, AnOwnedItemIsNeverSoldTwice) {
    save().SetPlayerMoney(5000);
    Open();
    Buy(2);
    // 5000 - 1500 leaves 3500, enough for bow 2 a second time. What stops another sale below must
    // therefore be the ownership and not a lack of coins.
    EXPECT_EQ(save().playerData.PlayerMoney, 3500);
    // Selecting another bow and coming back makes the detail area fill in again for bow 2, now as
    // an owned item.
    ASSERT_TRUE(Click(Item(1)));
    ASSERT_TRUE(Click(Item(2)));
    EXPECT_FALSE(Showing(Detail("EP_BtnBuy")));
    // Even asked directly, the buy changes nothing.
    locker().EP_BtnClick(locker().EP_BtnBuy.get());
    EXPECT_EQ(save().playerData.PlayerMoney, 3500);
    EXPECT_EQ(PreferenceStore::Current().GetString("UnlockBowList", ""), "1_1001_2001_2");
    // The owned tab lists the owned bows only.
    ASSERT_TRUE(Click(kPanel + "BtnOwned"));
    // The starting arrow 1001 and scope 2001 are owned too, but the owned tab still keeps to the
    // kind chosen in the upper tabs.
    EXPECT_EQ(Grid(), (std::vector<int>{1, 2}));
}

TEST_F(Locker, UsePutsAnOwnedItemInUseAndMovesTheMark) {
    // Unlocked before the panel is opened, so the buttons show both items as owned from the start.
    // Unlocking alone does not put them in use.
    save().UnlockEquipment(3);
    save().UnlockEquipment(1002);
    Open();
    ASSERT_TRUE(Click(Item(3)));
    EXPECT_TRUE(Tappable(Detail("EP_BtnUse")));
    EXPECT_FALSE(Showing(Detail("EP_BtnBuy")));
    ASSERT_TRUE(Click(Detail("EP_BtnUse")));
    EXPECT_EQ(save().playerData.NowChooseBow, 3);
    EXPECT_EQ(PreferenceStore::Current().GetInt("NowChooseBow", -1), 3);
    EXPECT_TRUE(Marked(3, "ImgUsed"));
    EXPECT_FALSE(Marked(1, "ImgUsed"));
    EXPECT_TRUE(Showing(Detail("EP_ImgUsing")));

    ASSERT_TRUE(Click(kPanel + "BtnArrow"));
    EXPECT_EQ(Grid(), (std::vector<int>{1001, 1002, 1003, 1004}));
    // Changing the kind moves the selection to that kind's item in use, without a click on the
    // grid.
    EXPECT_EQ(locker().NowClickBowBtn.get(), locker().ButtonOf(1001));
    EXPECT_EQ(TextOf(Detail("Ga_Des_Poundage/Des")), "Resist Wind");
    EXPECT_FALSE(Showing(Detail("Ga_Des_OpenBowSpeed")));
    ASSERT_TRUE(Click(Item(1002)));
    EXPECT_EQ(TextOf(Detail("Ga_Des_Poundage/Text")), "+10%");
    ASSERT_TRUE(Click(Detail("EP_BtnUse")));
    EXPECT_EQ(save().playerData.NowChooseArrow, 1002);
    // Bows and arrows are saved in separate fields, so choosing an arrow must leave bow 3 where it
    // was.
    EXPECT_EQ(save().playerData.NowChooseBow, 3);
    // Both kinds keep their own in-use marks.
    EXPECT_TRUE(Marked(1002, "ImgUsed"));
    EXPECT_TRUE(Marked(3, "ImgUsed"));
    EXPECT_FALSE(Marked(1001, "ImgUsed"));
}

TEST_F(Locker, TheScopeTabSelectsTheScopeInUseAndShowsItsZoom) {
    Open();
    ASSERT_TRUE(Click(kPanel + "BtnAim"));
    EXPECT_EQ(locker().ShopEquipmentType, EquipmentType::瞄准镜);
    EXPECT_EQ(locker().ShopEquipmentCostType, EquipmentCostType::Coin);
    EXPECT_EQ(locker().NowClickBowBtn.get(), locker().ButtonOf(2001));
    EXPECT_EQ(TextOf(Detail("EP_EquipmentName")), "Iron Sight");
    EXPECT_EQ(TextOf(Detail("Ga_Des_Poundage/Des")), "Zoom In");
    EXPECT_EQ(TextOf(Detail("Ga_Des_Poundage/Text")), "+25%");
    EXPECT_FALSE(Showing(Detail("Ga_Des_OpenBowSpeed")));
    EXPECT_EQ(locker()._3DBow->NowBowNumber, "Aim_2001");
    // The diamond scope: the detail shows a scope, never an arrow.
    ASSERT_TRUE(Click(kPanel + "BtnDiamond"));
    // The scope in use costs coins and is not in this grid. The selection falls to the scope that
    // is listed, which the name and the preview below confirm.
    EXPECT_EQ(Grid(), std::vector<int>{2004});
    EXPECT_EQ(TextOf(Detail("EP_EquipmentName")), "Eagle Eye");
    EXPECT_EQ(locker()._3DBow->NowBowNumber, "Aim_2004");
}

TEST_F(Locker, AnotherKindsMarkStaysWhenAnItemIsPutInUseAfterADiamondOne) {
    // Bow 5 (diamonds) is in use; the coin tab does not show it. Putting coin bow 2 in use must take
    // the mark off bow 5, not off the arrow in use.
    save().UnlockEquipment(5);
    save().UnlockEquipment(2);
    save().SetPlayerNowChooseBow(5);
    Open();
    // Going to the arrows and back makes the arrow in use the last selected item before the bows
    // return. A mark remembered from that tab would be the wrong one to clear.
    ASSERT_TRUE(Click(kPanel + "BtnArrow"));
    ASSERT_TRUE(Click(kPanel + "BtnBow"));
    ASSERT_TRUE(Click(Item(2)));
    ASSERT_TRUE(Click(Detail("EP_BtnUse")));
    EXPECT_EQ(save().playerData.NowChooseBow, 2);
    EXPECT_TRUE(Marked(2, "ImgUsed"));
    // Bow 5 is hidden on the coin tab, yet its button exists and its mark can still be read.
    EXPECT_FALSE(Marked(5, "ImgUsed"));
    EXPECT_TRUE(Marked(1001, "ImgUsed"));
}

TEST_F(Locker, ATimeLimitedBowShowsItsTimeLeftAndKeepsItsDiamondPrice) {
    // Written straight into the save's memory, in seconds. 1742 is 29 x 60 + 2, which the detail
    // area shows as "29:02".
    save().playerData.TimeEquipmentData[110] = 1742;
    save().SetPlayerMoney(100000);
    // One diamond below the bow's price of 500, beside far more coins than that number.
    save().SetPlayerDiamond(499);
    Open();
    ASSERT_TRUE(Click(kPanel + "BtnOwned"));
    // The owned tab also lists a bow that is only lent, although it is not among the permanent
    // unlocks.
    EXPECT_EQ(Grid(), (std::vector<int>{1, 110}));
    EXPECT_TRUE(Marked(110, "ImgMoney"));  // not owned: it shows its price
    ASSERT_TRUE(Click(Item(110)));
    EXPECT_TRUE(Showing(Detail("EP_Remaining")));
    EXPECT_EQ(TextOf(Detail("EP_Remaining/Time")), "29:02");
    // Both buttons, side by side.
    EXPECT_TRUE(Tappable(Detail("EP_BtnBuy")));
    EXPECT_TRUE(Tappable(Detail("EP_BtnUse")));
    // Its price is in diamonds on every tab: 100000 coins do not buy it.
    ASSERT_TRUE(Click(Detail("EP_BtnBuy")));
    EXPECT_EQ(TextOf(kPanel + "Ep_NotEnough/Img_BG/Msg_NotEnough"), "Not enough diamonds!");
    EXPECT_EQ(save().playerData.PlayerMoney, 100000);
    EXPECT_FALSE(Owned(110));
    ASSERT_TRUE(Click(kPanel + "Ep_NotEnough/Img_BG/Msg_Close"));
    save().SetPlayerDiamond(500);
    ASSERT_TRUE(Click(Detail("EP_BtnBuy")));
    EXPECT_EQ(save().playerData.PlayerDiamond, 0);
    EXPECT_EQ(save().playerData.PlayerMoney, 100000);
    EXPECT_TRUE(Owned(110));
}

TEST_F(Locker, ShowBtnBowListRefreshesTheMarksAfterAGift) {
    Open();
    save().UnlockEquipment(3);
    save().SetPlayerNowChooseBow(3);
    // Changing the save does not touch an open panel, so the old mark is still there until
    // ShowBtnBowList reads the save again.
    EXPECT_FALSE(Marked(3, "TxtUnlock"));
    locker().ShowBtnBowList();
    EXPECT_TRUE(Marked(3, "TxtUnlock"));
    EXPECT_TRUE(Marked(3, "ImgUsed"));
    EXPECT_FALSE(Marked(1, "ImgUsed"));
    EXPECT_EQ(locker().NowChooseBowBtn.get(), locker().ButtonOf(3));
}

// ---- the items in use in a real shot after a restart ------------------------------------------------

struct Flight {
    float speed;        // units per second along the launch axis
    float driftPerSec;  // units per second along the arrow's right
    int drawFrames;     // from pointer down to the scope up
    float sensorWidth;  // the world camera's, with the scope up
};

class LockerShot : public Locker {
protected:
    // Tests the condition before each frame and once more after the last. A condition already met
    // costs no frame, and one met by the final frame still counts.
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step(1);
        }
        return done();
    }
    // Press and release use the same point, so no drag comes into the shot.
    void Pointer(const char* action) {
        const Json answer = driver.Handle({{"cmd", "pointer"}, {"action", action}, {"x", 384}, {"y", 683}});
        EXPECT_EQ(answer["ok"], true) << answer;
    }
    // Draws, looses one arrow in a wind of 10 from the left (90 degrees) and measures its flight.
    Flight Shoot() {
        Flight f{0, 0, 0, 0};
        StartStage(Stage(2, 1, 5, 10, 20, 30));
        PassReadyGo();
        gm().SetWind(10, 90);
        // A draw can begin only once the rig is enabled and at rest, so the shot waits up to 600
        // frames for both.
        EXPECT_TRUE(StepUntil([&] { return rig().playerState == PlayerState::Stay && rig().enabled(); }, 600));
        Pointer("down");
        // The loop counts the draw while it waits. At 600 frames it gives up, and the state check
        // below reports the failure.
        for (; rig().playerState != PlayerState::Aim && f.drawFrames < 600; ++f.drawFrames) Step(1);
        EXPECT_EQ(rig().playerState, PlayerState::Aim);
        Step(1);
        f.sensorWidth = rig().WorldCamera->sensorSize.x;
        // Held from before the release, so that this same arrow can be followed after it has left
        // the bow.
        Ref<Arrow> arrow = rig().NowArrow;
        if (!arrow) {
            ADD_FAILURE() << "no arrow on the bow";
            // Returns what has been measured so far, with speed and drift at zero, rather than
            // going on with a null arrow.
            return f;
        }
        Pointer("up");
        Step(1);
        EXPECT_EQ(arrow->arrowState, ArrowState::Shoot);
        // The arrow flies along its negative up axis. Axes and start point are read one frame
        // after the release, when it is already in flight.
        const Vector3 forward = -arrow->transform()->up(), right = arrow->transform()->right();
        const Vector3 p0 = arrow->transform()->position();
        Step(6);  // 0.1 s
        const Vector3 d = arrow->transform()->position() - p0;
        // Projecting the path on each axis separates speed from drift; dividing by 0.1 s gives
        // units per second. A path of 10 units forward makes 100.
        f.speed = glm::dot(d, forward) / 0.1f;
        f.driftPerSec = glm::dot(d, right) / 0.1f;
        return f;
    }
};

TEST_F(LockerShot, TheItemsBoughtStayInUseAfterARestartAndChangeTheShot) {
    // The wind factor is read from the configuration, so the expected drift follows a change of
    // that setting.
    const float wind = ConfigureManager::Current().WindInfluence;
    const Flight before = Shoot();
    EXPECT_NEAR(before.speed, 100.0f, 0.5f);
    EXPECT_NEAR(before.driftPerSec, 0.05f * wind * 10.0f, 0.01f);

    // Fits the formula used after the restart with the 25 shown for the Iron Sight: 36 - 0.24 x 25
    // = 30.
    EXPECT_NEAR(before.sensorWidth, 30.0f, 1e-3f);

    Restart();
    // Exactly the sum of the three prices, so the check for 0 below proves that each item was paid
    // for once.
    save().SetPlayerMoney(17500);
    Open();
    Buy(4);  // Longbow: poundage 300, draw speed 110
    ASSERT_TRUE(Click(kPanel + "BtnArrow"));
    Buy(1004);  // Carbon Arrow: WindCost 35
    ASSERT_TRUE(Click(kPanel + "BtnAim"));
    Buy(2002);  // Hunter Scope: AimDistance 45
    EXPECT_EQ(save().playerData.PlayerMoney, 0);

    Restart();
    EXPECT_EQ(save().playerData.NowChooseBow, 4);
    EXPECT_EQ(save().playerData.NowChooseArrow, 1004);
    const Flight after = Shoot();
    // Poundage counts in thousandths on top of the base: 300 gives a factor of 1.3, and 100 x 1.3
    // is 130.
    EXPECT_NEAR(after.speed, 130.0f, 0.5f);
    // A WindCost of 35 takes 35% off the drift, which leaves the factor of 0.65.
    EXPECT_NEAR(after.driftPerSec, 0.05f * wind * 10.0f * 0.65f, 0.01f);
    EXPECT_LT(after.drawFrames, before.drawFrames);
    // 36 - 10.8 is 25.2, narrower than the 30 before and so a stronger zoom. This is also the
    // check that scope 2002 stayed in use.
    EXPECT_NEAR(after.sensorWidth, 36.0f - 0.24f * 45.0f, 1e-3f);
    // The rig carries the models of the items in use.
    ASSERT_TRUE(rig().Mesh_Bow);
    EXPECT_EQ(rig().Mesh_Bow->name(), "Bow_4");
}

}  // namespace
}  // namespace qf::test
