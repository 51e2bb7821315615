// A profile near the top of the int range: winning, watching the coin videos and the energy that
// comes back after a win leave the amounts at the largest int instead of wrapping to negative.
#include "support/MatchUIWorld.h"
#include "engine/core/Random.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/services/AdsManager.h"
#include <limits>

namespace qf::test {
namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();

class RichProfile : public MatchUIWorld {
protected:
    void SetUp() override {
        MatchUIWorld::SetUp();
        root().GaGameTitle->SetActive(false);
        Step();
    }
};

TEST_F(RichProfile, AWinPaysUpToTheLargestIntAndNoFurther) {
    save().SetPlayerMoney(2147483600);
    save().playerData.nowHP = kMaxInt;
    StartStage(Stage(2, 1, 5, 10, 20, 30));
    PassReadyGo();
    Shoot(10);
    Shoot(10);
    Shoot(10);
    if (gm().OnceGameStart) panel()->GameEnd("FINISH");
    PassGameEnd();
    ASSERT_GT(panel()->NewGetCoin, 47);
    EXPECT_EQ(save().playerData.PlayerMoney, kMaxInt);
    EXPECT_EQ(save().playerData.NowHP(), kMaxInt);

    // The five-times video on top pays nothing more and wraps nothing.
    AdsManager::_rewardedVideoAvailability = true;
    AdsManager::_inst->ShowRewardVideo(static_cast<int>(AdsManager::VideoType::double_reward));
    gm().watchVideoState = WatchVideoState::WatchVideoForFiveMoney;
    WatchVideoToTheEnd();
    EXPECT_TRUE(Logged("FiveMoney:1"));
    Step(2);
    EXPECT_EQ(save().playerData.PlayerMoney, kMaxInt);
}

TEST_F(RichProfile, AmountsStopAtBothEndsOfTheIntRange) {
    struct Case {
        int start;
        long long add;
        int money;
    } cases[] = {{2147483600, 100, kMaxInt},
                 {kMaxInt, kMaxInt, kMaxInt},
                 {-2147483600, -100, std::numeric_limits<int>::min()},
                 {5, std::numeric_limits<long long>::min(), std::numeric_limits<int>::min()},
                 {2000, -500, 1500}};
    for (const Case& c : cases) {
        save().SetPlayerMoney(c.start);
        save().AddPlayerMoney(c.add);
        EXPECT_EQ(save().playerData.PlayerMoney, c.money) << c.start << " + " << c.add;
        save().SetPlayerDiamond(c.start);
        save().AddPlayerDiamond(c.add);
        EXPECT_EQ(save().playerData.PlayerDiamond, c.money) << c.start << " + " << c.add;
        save().playerData.nowHP = c.start;
        save().playerData.NowHP(c.add);
        EXPECT_EQ(save().playerData.NowHP(), c.money) << c.start << " + " << c.add;
    }
}

}  // namespace
}  // namespace qf::test
