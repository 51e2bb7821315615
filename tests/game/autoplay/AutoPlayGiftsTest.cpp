// The built-in player on the map: it answers the bow gifts and the unlock notice and takes the luck
// wheel's free spin once a day, printing a line for each.
#include "support/MatchUIWorld.h"
#include "game/autoplay/AutoPlayGifts.h"
#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"
#include "game/match/UIManager.h"
#include "game/menus/UIGotBowPanel.h"
#include "game/menus/UILuckRewardPanel.h"
#include "game/menus/UIUnLockPanel.h"
#include <regex>
#include <sstream>

namespace qf::test {
namespace {

class AutoPlayOnTheMap : public MatchUIWorld {
protected:
    void SetUp() override {
        MatchUIWorld::SetUp();
        root().GaGameTitle->SetActive(false);
        Step();
    }
    // Frames the player spends on the map before it would start a stage.
    int Busy(int limit = 2000) {
        int frames = 0;
        while (frames < limit && gifts.Step()) {
            Step();
            ++frames;
        }
        return frames;
    }
    std::ostringstream out;
    AutoPlayGifts gifts{out};
};

TEST_F(AutoPlayOnTheMap, TheFreeSpinIsTakenOnceADay) {
    const int spins = save().playerData.NowLuckCount();
    EXPECT_GT(Busy(), 10 * 60 - 10) << "the wheel turns its 10 s";
    EXPECT_TRUE(std::regex_search(out.str(), std::regex(R"(wheel: free spin won (\d+ (coins|diamonds?)|\S.*)\n)")))
        << out.str();
    EXPECT_FALSE(UILuckRewardPanel::_inst->gameObject()->activeSelf()) << "closed after the spin";
    EXPECT_EQ(save().playerData.NowLuckCount(), spins) << "the free spin's own spin was spent";
    EXPECT_TRUE(SameDay(save().DateTime_NewDayLuck, Clock::Now()));

    out.str("");
    EXPECT_LE(Busy(), 61) << "only a look around the map";
    EXPECT_EQ(out.str(), "");
    Clock::Advance(86400);
    EXPECT_GT(Busy(), 0);
    EXPECT_NE(out.str().find("wheel: free spin won "), std::string::npos);
}

// A gift that opens a moment after the player came to the map (after a result's star animation)
// is still answered before the next stage starts.
TEST_F(AutoPlayOnTheMap, AGiftOpeningJustAfterArrivingIsAnswered) {
    save().SaveDateTime_NewDayLuck();
    EXPECT_TRUE(gifts.Step());
    Step(20);
    UIGotBowPanel::GetOrCreate()->OpenGotBowPanel(GotBowType::GotBow3);
    Busy();
    EXPECT_EQ(out.str(), "gift: " + DataManager::_inst->FindEquipment(3)->equipmentName + " equipped\n");
}

TEST_F(AutoPlayOnTheMap, GiftsAndTheNoticeAreAnswered) {
    save().SaveDateTime_NewDayLuck();  // no free spin today
    UIGotBowPanel::GetOrCreate()->OpenGotBowPanel(GotBowType::TimeBow11);
    Busy();
    EXPECT_FALSE(UIGotBowPanel::_inst->gameObject()->activeSelf());
    UIGotBowPanel::_inst->OpenGotBowPanel(GotBowType::GotBow3);
    Busy();
    EXPECT_FALSE(UIGotBowPanel::_inst->gameObject()->activeSelf());
    EXPECT_EQ(save().playerData.NowChooseBow, 3);
    UIUnLockPanel::GetOrCreate()->OpenUnLockPanel();
    Busy();
    EXPECT_FALSE(UIUnLockPanel::_inst->gameObject()->activeSelf());
    EXPECT_TRUE(std::regex_match(out.str(), std::regex("gift: .+ to try for 30 minutes\n"
                                                       "gift: .+ equipped\n"
                                                       "notice: new equipment in the locker\n")))
        << out.str();
}

}  // namespace
}  // namespace qf::test
