// The daily supply, claimed through its panel: available on the first launch, paying 1 energy,
// 60000 coins and 20 diamonds once, then counting down the 24 hours to the next claim, across a
// restart too; pressing the claim while waiting only clicks; closing offers today's sign-in.
#include "support/MatchUIWorld.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/SaveManager.h"
#include "game/match/UIManager.h"
#include "game/menus/UISubActivePanel.h"

namespace qf::test {
namespace {

constexpr const char* kPanel = "UIManager/UISubActivePanel";
std::string Part(const std::string& name) { return std::string(kPanel) + "/Img_BG/" + name; }

class DailySupply : public MatchUIWorld {
protected:
    void Launch(const DateTime& now) {
        Clock::Set(now);
        Restart();
        root().GaGameTitle->SetActive(false);
        Step();
    }
    // As the stage map's supply button does: the panel is made from its template the first time.
    void Open() {
        UISubActivePanel* panel = UISubActivePanel::GetOrCreate();
        ASSERT_NE(panel, nullptr);
        panel->OpenSubActivePanel();
        Step();
    }
    std::string Countdown() {
        GameObject* go = Find(Part("But_UnRaward/Text_rawardTime"));
        return go ? go->GetComponent<Text>()->text : "<none>";
    }
    struct Wallet {
        int energy, coins, diamonds;
    };
    Wallet Have() { return {save().playerData.NowHP(), save().playerData.PlayerMoney, save().playerData.PlayerDiamond}; }
};

TEST_F(DailySupply, OnceADayAcrossARestart) {
    Launch(DateTime::FromParts(2026, 3, 10, 10, 0, 0));
    Open();
    ASSERT_TRUE(Showing(kPanel));
    EXPECT_TRUE(UISubActivePanel::_inst->isRaward) << "claimable on the first launch";
    ASSERT_TRUE(Tappable(Part("But_Raward")));
    EXPECT_FALSE(Showing(Part("But_UnRaward")));
    const Wallet before = Have();
    Click(Part("But_Raward"));
    EXPECT_TRUE(CuePlayed(AudioEnum::按钮音效2));
    const Wallet after = Have();
    EXPECT_EQ(after.energy, before.energy + 1);
    EXPECT_EQ(after.coins, before.coins + 60000);
    EXPECT_EQ(after.diamonds, before.diamonds + 20);
    EXPECT_EQ(PreferenceStore::Current().GetString("DateTimeSubActiveRecoveTime", ""), "2026-03-10 10:00:00");
    Step();
    EXPECT_FALSE(Showing(Part("But_Raward")));
    ASSERT_TRUE(Tappable(Part("But_UnRaward")));
    EXPECT_EQ(Countdown(), "24:00:00");
    Click(Part("But_UnRaward"));  // waiting: only the click sounds
    EXPECT_EQ(Have().coins, after.coins);

    Clock::Set(DateTime::FromParts(2026, 3, 10, 11, 30, 0));
    Step();
    EXPECT_EQ(Countdown(), "22:30:00");

    // Closed and launched again the same day: still waiting, nothing to take.
    Launch(DateTime::FromParts(2026, 3, 10, 23, 59, 59));
    Open();
    EXPECT_FALSE(UISubActivePanel::_inst->isRaward);
    EXPECT_EQ(Countdown(), "10:00:01");
    EXPECT_FALSE(Showing(Part("But_Raward")));

    Launch(DateTime::FromParts(2026, 3, 11, 10, 0, 0));
    Open();
    EXPECT_TRUE(UISubActivePanel::_inst->isRaward);
    EXPECT_EQ(Countdown(), "");
    Click(Part("But_Raward"));
    EXPECT_EQ(Have().coins, after.coins + 60000);
    Step();
    EXPECT_FALSE(Tappable(Part("But_Raward")));  // no second claim
    UISubActivePanel::_inst->OnClick(UISubActivePanel::_inst->But_Raward->gameObject());
    EXPECT_EQ(Have().coins, after.coins + 60000);
}

TEST_F(DailySupply, ClosingOffersTodaysSignIn) {
    Launch(DateTime::FromParts(2026, 3, 10, 10, 0, 0));
    Open();
    ASSERT_TRUE(Tappable(Part("But_Close")));
    Click(Part("But_Close"));
    EXPECT_TRUE(CuePlayed(AudioEnum::按钮音效3));
    EXPECT_FALSE(Showing(kPanel));
    EXPECT_EQ(menus.signInOpens, 1);
    EXPECT_TRUE(Showing("UIManager/UISignInPanel"));
    // Today's reward taken, the supply opened and closed again: nothing more is offered.
    Seconds(0.6f);
    Click("UIManager/UISignInPanel/m_Ga/Day1");
    Click("UIManager/UIDoubleRewardPanel/This_Ga/Buttons/butOk");
    Click("UIManager/UISignInPanel/m_Ga/m_butClose");
    Step();
    Open();
    Click(Part("But_Close"));
    EXPECT_EQ(menus.signInOpens, 1);
    EXPECT_FALSE(Showing("UIManager/UISignInPanel"));
}

}  // namespace
}  // namespace qf::test
