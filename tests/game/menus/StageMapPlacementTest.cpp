// The stage map's template finds its place in the main menu, whatever shape the menu has: without a
// content area it goes under the menu itself; with one it goes there, also when that area is
// hidden until the menus start. In each case it stays hidden behind the title and the menus' start
// shows the area screen with the profile's progress, both screens published.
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

enum class Content { None, Shown, HiddenUntilStart };

class StageMapPlacement : public ::testing::TestWithParam<Content> {
protected:
    StageMapPlacement() : world(CurrentTestName()) {
        world.populate = [this](Scene& s) {
            GameObject* root = UI::CreateCanvas(s, "UIManager");
            auto* ui = root->AddComponent<UIManager>();
            menu = UI::CreateWidget(s, "UIMainMenuPanel", root->transform());
            auto* panel = menu->AddComponent<UIMainMenuPanel>();
            if (GetParam() != Content::None) {
                content = UI::CreateWidget(s, "ImgContent", menu->transform());
                content->SetActive(GetParam() == Content::Shown);
                panel->ImgContent = content;
            }
            ui->Ga_UIMainMenuPanel = menu;
            GameObject* map = Instantiate(Resources::LoadPrefab("UIStageMap"), root->transform());
            ASSERT_NE(map, nullptr);
            panel->_UIChallengePanel = map->transform()->Find("UIStageMainPanel")->gameObject();
        };
        world.Launch();
    }

    GameDataWorld world;
    GameObject* menu = nullptr;
    GameObject* content = nullptr;
};

TEST_P(StageMapPlacement, TheMapGoesIntoTheMenusContentAndShowsWhenTheMenusStart) {
    ASSERT_TRUE(UIStageMap::_inst);
    GameObject* map = UIStageMap::_inst->gameObject();
    EXPECT_EQ(map->transform()->parent(), (content ? content : menu)->transform());
    world.Frame();
    EXPECT_FALSE(UIStageMap::_inst->IsShowing());

    world.save().IsPassTutorial = true;
    for (int s = 1; s <= 4; ++s) world.save().ChallengeMissionDataChange(s, s % 2 ? 3 : 1);
    MatchLinks::Get().StartMainMenuAndStageMap();
    world.Frame();
    world.Frame();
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
                         ::testing::Values(Content::None, Content::Shown, Content::HiddenUntilStart),
                         [](const ::testing::TestParamInfo<Content>& info) {
                             switch (info.param) {
                                 case Content::None: return std::string("WithoutAContentArea");
                                 case Content::Shown: return std::string("WithAContentArea");
                                 case Content::HiddenUntilStart: return std::string("WithAContentAreaHiddenUntilStart");
                             }
                             return std::string("?");
                         });

}  // namespace
}  // namespace qf::test
