// The out-of-energy offer: its watch button shows only when a video is ready; closing refuses,
// watching asks for the energy video, whose reward fills the energy up.
#include "support/MatchUIWorld.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/menus/UINoLivePanel.h"
#include "game/runtime/ConfigureManager.h"
#include "game/services/AdsManager.h"
#include "game/shooting/Player.h"

namespace qf::test {
namespace {

class OutOfEnergy : public MatchUIWorld {
protected:
    void SetUp() override {
        MatchUIWorld::SetUp();
        root().GaGameTitle->SetActive(false);
        Step();
    }
    static constexpr const char* kPanel = "UIManager/UINoLivePanel/This_Ga";
    static std::string Part(const std::string& name) { return std::string(kPanel) + "/Img_BG/" + name; }
};

TEST_F(OutOfEnergy, WithoutAVideoClosingIsTheOnlyChoice) {
    video().SetAvailable(false);
    root().ShowWatchVideoPanel(WatchVideoState::WatchVideoForGetPower);
    ASSERT_TRUE(Showing(kPanel));
    EXPECT_FALSE(Showing(Part("BtnWatchVideo")));
    EXPECT_TRUE(Tappable(Part("BtnClose")));
    Click(Part("BtnClose"));
    EXPECT_FALSE(Showing(kPanel));
    EXPECT_TRUE(CuePlayed(AudioEnum::按钮音效3));
    EXPECT_TRUE(video().shows().empty());
}

TEST_F(OutOfEnergy, TheRefillVideoFillsTheEnergyUp) {
    save().playerData.NowHP(-save().playerData.NowHP());
    root().ShowWatchVideoPanel(WatchVideoState::WatchVideoForGetPower);
    EXPECT_FALSE(rig().enabled());
    ASSERT_TRUE(Tappable(Part("BtnWatchVideo")));
    Click(Part("BtnWatchVideo"));
    EXPECT_TRUE(CuePlayed(AudioEnum::按钮音效2));
    EXPECT_EQ(AdsManager::_inst->videoFrom, static_cast<int>(AdsManager::VideoType::battery_add));
    EXPECT_EQ(gm().watchVideoState, WatchVideoState::WatchVideoForGetPower);
    EXPECT_EQ(video().shows().size(), 1u);
    WatchVideoToTheEnd();
    EXPECT_FALSE(Showing(kPanel));
    // Full, and then the stage map's Play was pressed again for the blocked start: with no stage
    // chosen it starts and spends nothing.
    EXPECT_EQ(save().playerData.NowHP(), ConfigureManager::Current().Basic_HP);
    EXPECT_FALSE(gm().OnceGameStart);
    EXPECT_EQ(gm().watchVideoState, WatchVideoState::DownLoadSuc);
}

TEST_F(OutOfEnergy, AVideoClosedEarlyRefillsNothing) {
    save().playerData.NowHP(-save().playerData.NowHP());
    UINoLivePanel::_inst->ShowNoLivePanel();
    root().watchVideoState = WatchVideoState::WatchVideoForGetPower;
    Click(Part("BtnWatchVideo"));
    video().Send(RewardedVideoEvent::Opened);
    video().Send(RewardedVideoEvent::Closed);
    Step(3);
    EXPECT_EQ(save().playerData.NowHP(), 0);
    EXPECT_TRUE(Showing(kPanel));
}

}  // namespace
}  // namespace qf::test
