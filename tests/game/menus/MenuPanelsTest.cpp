// What the menu panels can do without their screens, they do: the daily gift is paid, the gift
// panel and the rate-us prompt show.
#include "engine/core/Scene.h"
#include "game/data/SaveManager.h"
#include "game/menus/UIGotBowPanel.h"
#include "game/menus/UIMainMenuPanel.h"
#include "game/menus/UIRateUsPanel.h"
#include "support/GameDataWorld.h"
#include <gtest/gtest.h>

namespace qf::test {
namespace {

// Puts three menu panels into a small scene and calls them directly, checking the paid coins and
// the active flags. The constructor sets the scene recipe before it launches the world, so the
// panels exist and can be reached through their static _inst when the test body starts.
class MenuPanels : public ::testing::Test {
protected:
    MenuPanels() : world(CurrentTestName()) {
        world.populate = [](Scene& s) {
            s.CreateGameObject("UIMainMenuPanel")->AddComponent<UIMainMenuPanel>();
            s.CreateGameObject("UIGotBowPanel")->AddComponent<UIGotBowPanel>();
            GameObject* rateUs = s.CreateGameObject("UIRateUsPanel");
            rateUs->AddComponent<UIRateUsPanel>()->This_Ga = s.CreateGameObject("This_Ga", rateUs->transform());
        };
        world.Launch();
    }

    GameDataWorld world;
};

TEST_F(MenuPanels, TheWorkingPartsStillWork) {
    // The balance is read first, so the check holds whatever sum the save starts with.
    const int coins = world.save().playerData.PlayerMoney;
    UIMainMenuPanel::_inst->GetNewDayGift();
    EXPECT_EQ(world.save().playerData.PlayerMoney, coins + 500);
    // Switched off first, so that finding it active below proves OpenGotBowPanel turned it on.
    UIGotBowPanel::_inst->gameObject()->SetActive(false);
    UIGotBowPanel::_inst->OpenGotBowPanel(GotBowType::GotBow3);
    EXPECT_EQ(UIGotBowPanel::_inst->_curType, GotBowType::GotBow3);
    EXPECT_TRUE(UIGotBowPanel::_inst->gameObject()->activeSelf());
    UIRateUsPanel::_inst->ShowPanel();
    EXPECT_TRUE(UIRateUsPanel::_inst->This_Ga->activeSelf());
}

}  // namespace
}  // namespace qf::test
