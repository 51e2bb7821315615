// The request to rate the game after a won stage of the rate-us list: either button hands the
// configured store page to the URL opener, marks the stage so the request comes once, and hides the
// panel; the store page comes from the game's settings file or its override in the data directory.
#include "support/MatchUIWorld.h"
#include "engine/services/PreferenceStore.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/runtime/ConfigureManager.h"
#include <fstream>

namespace qf::test {
namespace {

constexpr const char* kPanel = "UIManager/UIRateUsPanel/This_Ga";
constexpr const char* kSuccess = "UIManager/UIPVEFightPanel/ResultPanel/SuccessPanel";
constexpr const char* kShippedPage = "https://play.google.com/store/apps/details?id=com.quiverfall.archery";

class RateUs : public MatchUIWorld {
protected:
    void SetUp() override {
        MatchUIWorld::SetUp();
        root().GaGameTitle->SetActive(false);
        Step();
    }
    // Stage `id` won with three stars and left through the result's Menu button.
    void WinAndLeave(int id) {
        root().Ga_UIMainMenuPanel->SetActive(false);
        StartStage(Stage(id, 1, 5, 10, 20, 30));
        PassReadyGo();
        for (int s = 0; s < 3; ++s) Shoot(10);
        if (gm().OnceGameStart) panel()->GameEnd("FINISH");
        PassGameEnd();
        ASSERT_TRUE(Showing(kSuccess));
        // The first win of stage 5 brings bow 3, announced on the gift panel once the stars have
        // landed: equipped first.
        const std::string equip = "UIManager/UIGotBowPanel/m_Effct/Img_Card/m_butEquip";
        for (int i = 0; i < 20 && !Tappable(equip); ++i) Seconds(0.2f);
        if (Tappable(equip)) Click(equip);
        for (int i = 0; i < 30 && Showing("UIManager/UIGotBowPanel"); ++i) Seconds(0.2f);  // its message, then it goes
        Click(kSuccess);
        Seconds(0.6f);
        ASSERT_TRUE(Click(std::string(kSuccess) + "/SP_BG/BtnSP_Menu"));
        Step();
    }
    std::string Shown(int stage) {
        return PreferenceStore::Current().GetString("RateUsShowed_" + std::to_string(stage), "<none>");
    }
};

TEST_F(RateUs, EitherButtonOpensTheStorePageOncePerStage) {
    const std::vector<int>& stages = ConfigureManager::Current().RateUsStageList;
    ASSERT_EQ(stages.size(), 2u);
    const char* buttons[] = {"Img_BG/BtnOK", "Img_BG/BtnClose"};
    for (size_t k = 0; k < stages.size(); ++k) {
        SCOPED_TRACE(buttons[k]);
        const int stage = stages[k];
        WinAndLeave(stage);
        ASSERT_TRUE(Showing(kPanel));
        const std::string button = std::string(kPanel) + "/" + buttons[k];
        ASSERT_TRUE(Tappable(button));
        Click(button);
        EXPECT_FALSE(Showing(kPanel));
        ASSERT_EQ(urls().opened().size(), k + 1);
        EXPECT_EQ(urls().opened().back(), kShippedPage);
        EXPECT_EQ(Shown(stage), "true");
        // The same stage won again: no second request.
        WinAndLeave(stage);
        EXPECT_FALSE(Showing(kPanel));
        EXPECT_EQ(urls().opened().size(), k + 1);
    }
}

TEST_F(RateUs, TheStorePageIsASettingTheDataDirectoryOverrides) {
    std::ofstream(directory + "/store.json") << R"({"storePageUrl": "market://details?id=com.quiverfall.test"})";
    const int stage = ConfigureManager::Current().RateUsStageList.front();
    WinAndLeave(stage);
    ASSERT_TRUE(Showing(kPanel));
    Click(std::string(kPanel) + "/Img_BG/BtnOK");
    ASSERT_EQ(urls().opened().size(), 1u);
    EXPECT_EQ(urls().opened()[0], "market://details?id=com.quiverfall.test");

    // An override the opener would refuse is ignored: the shipped page opens.
    std::ofstream(directory + "/store.json") << R"({"storePageUrl": "file:///etc/passwd"})";
    const int second = ConfigureManager::Current().RateUsStageList.back();
    WinAndLeave(second);
    ASSERT_TRUE(Showing(kPanel));
    Click(std::string(kPanel) + "/Img_BG/BtnOK");
    ASSERT_EQ(urls().opened().size(), 2u);
    EXPECT_EQ(urls().opened()[1], kShippedPage);
    EXPECT_TRUE(Logged("\"storePageUrl\" must be an http, https or market address"));
}

}  // namespace
}  // namespace qf::test
