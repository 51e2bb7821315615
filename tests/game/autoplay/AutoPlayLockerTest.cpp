// The built-in player's visit to the locker after a result: a better bow it can pay for is bought
// and put in use, a better bow it owns is put in use, and nothing happens otherwise.
#include "support/GameProcess.h"
#include "support/MatchUIWorld.h"
#include "support/TempDir.h"
#include "engine/services/PreferenceStore.h"
#include "game/autoplay/AutoPlayLocker.h"
#include "game/data/SaveManager.h"
#include "game/match/UIManager.h"
#include "game/menus/UIEquipmentPanel.h"
#include <sstream>

namespace qf::test {
namespace {

class AutoPlayLockerTest : public MatchUIWorld {
protected:
    void SetUp() override {
        MatchUIWorld::SetUp();
        root().GaGameTitle->SetActive(false);
        Step();
    }
    std::string Visit() {
        std::ostringstream out;
        AutoPlayLocker::BuyBetterBow(out);
        return out.str();
    }
};

TEST_F(AutoPlayLockerTest, ABetterBowItCanPayForIsBoughtThroughTheLocker) {
    save().SetPlayerMoney(1499);
    EXPECT_EQ(Visit(), "");
    EXPECT_EQ(save().playerData.NowChooseBow, 1);
    EXPECT_EQ(save().playerData.PlayerMoney, 1499);

    save().SetPlayerMoney(4100);  // bow 3 (4000) is the most powerful it can pay for
    EXPECT_EQ(Visit(), "locker: bought Recurve Bow (bow 3) for 4000 coins, now in use\n");
    EXPECT_EQ(save().playerData.NowChooseBow, 3);
    EXPECT_EQ(save().playerData.PlayerMoney, 100);
    // The locker it used is left hidden.
    ASSERT_TRUE(UIEquipmentPanel::_inst);
    EXPECT_FALSE(UIEquipmentPanel::_inst->gameObject()->activeSelf());
    // Bow 2 is weaker than bow 3: nothing more to do.
    save().SetPlayerMoney(1500);
    EXPECT_EQ(Visit(), "");
    EXPECT_EQ(save().playerData.NowChooseBow, 3);
}

TEST_F(AutoPlayLockerTest, ABetterBowItOwnsIsPutInUseAndDiamondsBuyToo) {
    save().UnlockEquipment(4);
    EXPECT_EQ(Visit(), "locker: put Longbow (bow 4) in use\n");
    EXPECT_EQ(save().playerData.NowChooseBow, 4);
    save().SetPlayerDiamond(200);
    EXPECT_EQ(Visit(), "locker: bought Dragon Bow (bow 7) for 200 diamonds, now in use\n");
    EXPECT_EQ(save().playerData.NowChooseBow, 7);
    EXPECT_EQ(save().playerData.PlayerDiamond, 0);
}

// Stage 1 is the lesson; the first stage won after it (stage 2) pays for the hunter bow.
TEST(AutoPlayLockerRun, TheFirstWinPaysForTheHunterBow) {
    TempDir dir;
    const auto run = GameProcess::Run({"--headless", "--autoplay", "--stages", "2", "--seed", "7", "--data-dir", dir.path()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const size_t result = run.out.find("stage 2 result:");
    const size_t bought = run.out.find("locker: bought Hunter Bow (bow 2) for 1500 coins, now in use");
    ASSERT_NE(result, std::string::npos) << run.out;
    ASSERT_NE(bought, std::string::npos) << run.out;
    EXPECT_LT(result, bought);
    auto prefs = PreferenceStore::Open(dir.path() + "/prefs.db");
    EXPECT_EQ(prefs->GetInt("NowChooseBow", 0), 2);
}

}  // namespace
}  // namespace qf::test
