// The menu panels that have no parts of their own yet (the stage map's and the lesson's) refuse with
// an error line; what the others can do without their screens, they do.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/data/SaveManager.h"
#include "game/menus/UIGotBowPanel.h"
#include "game/menus/UIMainMenuPanel.h"
#include "game/menus/UIRateUsPanel.h"
#include "game/menus/UIStageAreaPanel.h"
#include "game/menus/UITutorialPanel.h"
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
            s.CreateGameObject("UIGotBowPanel")->AddComponent<UIGotBowPanel>();
            GameObject* rateUs = s.CreateGameObject("UIRateUsPanel");
            rateUs->AddComponent<UIRateUsPanel>()->This_Ga = s.CreateGameObject("This_Ga", rateUs->transform());
            GameObject* area = s.CreateGameObject("UIStageAreaPanel");
            auto* stages = area->AddComponent<UIStageAreaPanel>();
            stages->SMD_BtnClose = s.CreateGameObject("SMD_BtnClose", area->transform());
            stages->SMD_BtnPlay = s.CreateGameObject("SMD_BtnPlay", area->transform());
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
        {"next stage details", [] { UIStageAreaPanel::_inst->OpenNextMissionDataPanelBegin(); },
         "UIStageAreaPanel: there is no mission data panel to open"},
        {"stage details close",
         [] { UIStageAreaPanel::_inst->SMD_BtnClick(UIStageAreaPanel::_inst->SMD_BtnClose.get()); },
         "UIStageAreaPanel: there is no mission data panel to close"},
        {"lesson", [this] { world.scene().CreateGameObject("Lesson")->AddComponent<UITutorialPanel>(); },
         "UITutorialPanel: the lesson has no steps"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        c.call();
        EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << c.what;
    }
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
