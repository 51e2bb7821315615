// The menu panels that have no parts of their own yet do only what they can and refuse the rest
// with an error line: nothing the player is owed is spent or counted without being paid.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/data/SaveManager.h"
#include "game/match/MatchLinks.h"
#include "game/menus/UIGotBowPanel.h"
#include "game/menus/UIMainMenuPanel.h"
#include "game/menus/UIRateUsPanel.h"
#include "game/menus/UISignInPanel.h"
#include "support/GameDataWorld.h"
#include <functional>
#include <gtest/gtest.h>

namespace qf::test {
namespace {

class MenuPanels : public ::testing::Test {
protected:
    MenuPanels() : world(CurrentTestName()) {
        world.populate = [](Scene& s) {
            s.CreateGameObject("UIMainMenuPanel")->AddComponent<UIMainMenuPanel>();
            s.CreateGameObject("UISignInPanel")->AddComponent<UISignInPanel>();
            s.CreateGameObject("UIGotBowPanel")->AddComponent<UIGotBowPanel>();
            GameObject* rateUs = s.CreateGameObject("UIRateUsPanel");
            rateUs->AddComponent<UIRateUsPanel>()->This_Ga = s.CreateGameObject("This_Ga", rateUs->transform());
        };
        world.Launch();
    }

    GameDataWorld world;
};

TEST_F(MenuPanels, EachPanelWithoutItsPartsRefusesLoudly) {
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* error;
    };
    const Case cases[] = {
        {"sign-in reward", [] { UISignInPanel::_inst->GetReward(false); },
         "UISignInPanel: the sign-in calendar has no prizes"},
        {"sign-in opening", [] { MatchLinks::Get().OpenSignInPanel(); }, "the sign-in calendar cannot open"},
        {"rate-us prompt", [] { UIRateUsPanel::_inst->ShowPanel(); }, "UIRateUsPanel: the prompt has no buttons"},
        {"daily gift's announcement", [] { UIMainMenuPanel::_inst->GetNewDayGift(); },
         "UIMainMenuPanel: there is no reward panel to announce the daily gift of 500 coins"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        c.call();
        EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << c.what;
    }
}

TEST_F(MenuPanels, RefusedRewardsLeaveTheProfileAsItWas) {
    PlayerData& p = world.save().playerData;
    const int days = p.SignInDayCount;
    UISignInPanel::_inst->GetReward(true);
    EXPECT_EQ(p.SignInDayCount, days);
    for (const AnalyticsEvent& e : world.analytics().events)
        EXPECT_EQ(e.name.rfind("SignIn7Day", 0), std::string::npos) << e.name;
}

// What the panels can do, they do: the daily gift is paid, the gift panel and the rate-us prompt show.
TEST_F(MenuPanels, TheWorkingPartsStillWork) {
    const int coins = world.save().playerData.PlayerMoney;
    UIMainMenuPanel::_inst->GetNewDayGift();
    EXPECT_EQ(world.save().playerData.PlayerMoney, coins + 500);
    UIGotBowPanel::_inst->gameObject()->SetActive(false);
    UIGotBowPanel::_inst->OpenGotBowPanel(GotBowType::GotBow3);
    EXPECT_EQ(UIGotBowPanel::_inst->_curType, GotBowType::GotBow3);
    EXPECT_TRUE(UIGotBowPanel::_inst->gameObject()->activeSelf());
    UIRateUsPanel::_inst->ShowPanel();
    EXPECT_TRUE(UIRateUsPanel::_inst->This_Ga->activeSelf());
}

}  // namespace
}  // namespace qf::test
