// The stage map in the main menu's content area, whether that area shows from the start or stays
// hidden until the menus start: the map stays hidden behind the title and the menus' start shows the
// area screen with the profile's progress, both screens published. The game's own main menu places
// the map there, its area screen being the menu's _UIChallengePanel.
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/data/SaveManager.h"
#include "game/match/MatchLinks.h"
#include "game/match/UIManager.h"
#include "game/menus/UIMainMenuPanel.h"
#include "game/menus/UIStageAreaPanel.h"
#include "game/menus/UIStageMainPanel.h"
#include "game/menus/UIStageMap.h"
#include "support/GameDataWorld.h"
#include <gtest/gtest.h>

namespace qf::test {
namespace {

enum class Content { Shown, HiddenUntilStart };

class StageMapPlacement : public ::testing::TestWithParam<Content> {
protected:
    StageMapPlacement() : world(CurrentTestName()) {
        world.populate = [this](Scene& s) {
            GameObject* root = UI::CreateCanvas(s, "UIManager");
            auto* ui = root->AddComponent<UIManager>();
            menu = UI::CreateWidget(s, "UIMainMenuPanel", root->transform());
            auto* panel = menu->AddComponent<UIMainMenuPanel>();
            content = UI::CreateWidget(s, "ImgContent", menu->transform());
            content->SetActive(GetParam() == Content::Shown);
            panel->ImgContent = content;
            ui->Ga_UIMainMenuPanel = menu;
            GameObject* map = Instantiate(Resources::LoadPrefab("UIStageMap"), content->transform());
            ASSERT_NE(map, nullptr);
            panel->_UIChallengePanel = map->transform()->Find("UIStageMainPanel")->gameObject();
        };
        world.Launch();
    }

    GameDataWorld world;
    GameObject* menu = nullptr;
    GameObject* content = nullptr;
};

TEST_P(StageMapPlacement, TheMapShowsWhenTheMenusStart) {
    // Inside a hidden content area the map wakes only when the area shows.
    EXPECT_EQ(static_cast<bool>(UIStageMap::_inst), GetParam() == Content::Shown);
    world.Frame();
    EXPECT_FALSE(UIStageMap::_inst && UIStageMap::_inst->IsShowing());

    world.save().IsPassTutorial = true;
    for (int s = 1; s <= 4; ++s) world.save().ChallengeMissionDataChange(s, s % 2 ? 3 : 1);
    MatchLinks::Get().StartMainMenuAndStageMap();
    world.Frame();
    world.Frame();
    ASSERT_TRUE(UIStageMap::_inst);
    EXPECT_TRUE(UIStageMap::_inst->IsShowing());
    ASSERT_TRUE(UIStageMainPanel::_inst);
    ASSERT_TRUE(UIStageAreaPanel::_inst);
    EXPECT_TRUE(UIStageMainPanel::_inst->gameObject()->activeInHierarchy());
    EXPECT_FALSE(UIStageAreaPanel::_inst->gameObject()->activeInHierarchy());
    const auto text = [](const char* path) {
        return UIStageMainPanel::_inst->transform()->Find(path)->gameObject()->GetComponent<Text>()->text;
    };
    EXPECT_EQ(text("AreaGrid/0/Text"), "4/15");
    EXPECT_EQ(text("AreaGrid/0/price/Text"), "2/15");
    EXPECT_EQ(UIStageMainPanel::_inst->MaxMission, 4);
}

INSTANTIATE_TEST_SUITE_P(MenuShapes, StageMapPlacement,
                         ::testing::Values(Content::Shown, Content::HiddenUntilStart),
                         [](const ::testing::TestParamInfo<Content>& info) {
                             switch (info.param) {
                                 case Content::Shown: return std::string("WithAContentArea");
                                 case Content::HiddenUntilStart: return std::string("WithAContentAreaHiddenUntilStart");
                             }
                             return std::string("?");
                         });

}  // namespace
}  // namespace qf::test
