// The seven-day sign-in, played day by day across launches: each day's reward shown on the reward
// panel and paid by its OK, the day marked and counted, the close button only once it is paid,
// the panel gone when closed; a missed day does not reset the count; after the seventh day the
// calendar is never offered again; the double button pays twice through the sign-in video.
#include "support/MatchUIWorld.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/services/PreferenceStore.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/menus/UIDoubleRewardPanel.h"
#include "game/menus/UISignInPanel.h"
#include "game/services/AdsManager.h"
#include <algorithm>
#include <functional>

namespace qf::test {
namespace {

constexpr const char* kPanel = "UIManager/UISignInPanel";
constexpr const char* kReward = "UIManager/UIDoubleRewardPanel/This_Ga";
std::string Day(int index) { return std::string(kPanel) + "/m_Ga/Day" + std::to_string(index + 1); }
std::string Reward(const std::string& part) { return std::string(kReward) + "/" + part; }

class SignIn : public MatchUIWorld {
protected:
    void SetUp() override {
        MatchUIWorld::SetUp();
        Launch(DateTime::FromParts(2026, 3, 10, 12, 0, 0));
    }
    // The game launched at `now`, past the title.
    void Launch(const DateTime& now) {
        Clock::Set(now);
        Restart();
        root().GaGameTitle->SetActive(false);
        Step();
    }
    // As closing the daily supply does; the calendar pops in for half a second.
    void Offer() {
        root().ShowSignInPanel();
        Seconds(0.6f);
    }
    std::string TextOf(const std::string& path) {
        GameObject* go = Find(path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    bool Framed(int index) {
        const UISignInPanel* panel = UISignInPanel::_inst.get();
        return panel && panel->m_select && panel->m_select->activeSelf() &&
               panel->m_select->transform()->parent() == Find(Day(index))->transform();
    }
    int Count(const std::string& event) const { return Events(event); }
};

TEST_F(SignIn, SevenDaysPayTheirRewardsAndThenTheCalendarIsGone) {
    struct Expected {
        const char* amount;     // as the reward panel shows it
        const char* icon;       // nullptr for the equipment preview
        std::function<int(SaveManager&)> measure;
        int gain;
    };
    auto coins = [](SaveManager& s) { return s.playerData.PlayerMoney; };
    auto diamonds = [](SaveManager& s) { return s.playerData.PlayerDiamond; };
    auto energy = [](SaveManager& s) { return s.playerData.NowHP(); };
    auto owns1003 = [](SaveManager& s) {
        const auto& owned = s.playerData.UnlockEquipmentList;
        return int(std::count(owned.begin(), owned.end(), 1003));
    };
    const Expected days[7] = {
        {"X1000", "coin", coins, 1000}, {"X5", "diamond", diamonds, 5},   {"X3", "energy", energy, 3},
        {"X1500", "coin", coins, 1500}, {"X10", "diamond", diamonds, 10}, {"X3", "energy", energy, 3},
        {nullptr, nullptr, owns1003, 1},
    };
    video().SetAvailable(false);  // no video: the double button never shows
    for (int d = 0; d < 7; ++d) {
        SCOPED_TRACE("day " + std::to_string(d + 1));
        if (d > 0) Launch(DateTime::FromParts(2026, 3, 10 + d, 9, 30, 0));
        EXPECT_FALSE(save().playerData.IsSignIn);
        Offer();
        ASSERT_TRUE(Showing(kPanel));
        EXPECT_TRUE(save().playerData.IsSignIn);  // offered once per launch
        for (int k = 0; k < 7; ++k) EXPECT_EQ(Showing(Day(k) + "/Img_Taken"), k < d) << "mark of day " << k + 1;
        EXPECT_TRUE(Framed(d));
        EXPECT_FALSE(Showing(std::string(kPanel) + "/m_Ga/m_butClose"));  // the only way on is today's reward

        const int before = days[d].measure(save());
        ASSERT_TRUE(Click(Day(d)));
        ASSERT_TRUE(Showing(kReward));
        EXPECT_FALSE(Showing(Reward("Buttons/butDouble")));
        if (days[d].icon) {
            EXPECT_EQ(TextOf(Reward("Row_Amount/_num")), days[d].amount);
            EXPECT_EQ(UIDoubleRewardPanel::_inst->rewardImage->sprite->name(), days[d].icon);
        } else {
            EXPECT_TRUE(Showing(Reward("Holder_3D")));
            EXPECT_FALSE(Showing(Reward("Row_Amount")));
            EXPECT_EQ(TextOf(Reward("Holder_3D/m_3dBowName")), "Steel Arrow");
        }
        EXPECT_EQ(days[d].measure(save()), before);  // nothing is paid before OK
        ASSERT_TRUE(Click(Reward("Buttons/butOk")));
        EXPECT_FALSE(Showing(kReward));
        EXPECT_EQ(days[d].measure(save()), before + days[d].gain);
        EXPECT_EQ(save().playerData.SignInDayCount, d + 1);
        EXPECT_EQ(PreferenceStore::Current().GetInt("SignInDayCount", -1), d + 1);
        EXPECT_EQ(PreferenceStore::Current().GetString("SignInDayDateTime", ""), DateTimeText(Clock::Now()));
        EXPECT_EQ(Count("SignIn7Day_" + std::to_string(d) + "_Single"), 1);
        EXPECT_TRUE(Showing(Day(d) + "/Img_Taken"));
        EXPECT_FALSE(Framed(d));

        // The same day again pays nothing more.
        Click(Day(d));
        EXPECT_FALSE(Showing(kReward));
        EXPECT_EQ(days[d].measure(save()), before + days[d].gain);

        ASSERT_TRUE(Tappable(std::string(kPanel) + "/m_Ga/m_butClose"));
        Click(std::string(kPanel) + "/m_Ga/m_butClose");
        Step();
        EXPECT_EQ(Find(kPanel), nullptr) << "destroyed when closed";
        EXPECT_FALSE(UISignInPanel::_inst);
        Offer();
        EXPECT_EQ(Find(kPanel), nullptr) << "not offered twice in one launch";
    }
    // Later launches: all seven are taken, the calendar is never offered again.
    for (int later : {17, 30}) {
        Launch(DateTime::FromParts(2026, 3, later, 12, 0, 0));
        EXPECT_TRUE(save().playerData.IsSignIn);
        Offer();
        EXPECT_EQ(Find(kPanel), nullptr);
    }
    EXPECT_EQ(save().playerData.SignInDayCount, 7);
}

TEST_F(SignIn, AMissedDayKeepsTheCountAndTheSameDayIsNotOfferedAgain) {
    video().SetAvailable(false);
    Offer();
    Click(Day(0));
    Click(Reward("Buttons/butOk"));
    EXPECT_EQ(save().playerData.SignInDayCount, 1);

    Launch(DateTime::FromParts(2026, 3, 10, 23, 59, 0));  // later the same day
    EXPECT_TRUE(save().playerData.IsSignIn);
    Offer();
    EXPECT_EQ(Find(kPanel), nullptr);

    Launch(DateTime::FromParts(2026, 3, 14, 8, 0, 0));  // three days missed
    EXPECT_FALSE(save().playerData.IsSignIn);
    Offer();
    EXPECT_TRUE(Framed(1));
    EXPECT_TRUE(Showing(Day(0) + "/Img_Taken"));
    EXPECT_FALSE(Showing(Day(1) + "/Img_Taken"));
    const int diamonds = save().playerData.PlayerDiamond;
    Click(Day(1));
    EXPECT_EQ(TextOf(Reward("Row_Amount/_num")), "X5");
    Click(Reward("Buttons/butOk"));
    EXPECT_EQ(save().playerData.PlayerDiamond, diamonds + 5);
    EXPECT_EQ(save().playerData.SignInDayCount, 2);
    EXPECT_EQ(Count("SignIn7Day_1_Single"), 1);
}

TEST_F(SignIn, TheDoubleButtonPaysTwiceThroughTheSignInVideo) {
    Offer();
    const int coins = save().playerData.PlayerMoney;
    Click(Day(0));
    Step();
    ASSERT_TRUE(Tappable(Reward("Buttons/butDouble")));
    Click(Reward("Buttons/butDouble"));
    EXPECT_EQ(AdsManager::_inst->videoFrom, static_cast<int>(AdsManager::VideoType::SignIn));
    EXPECT_EQ(gm().watchVideoState, WatchVideoState::WatchVideoForSignIn);
    EXPECT_EQ(Count("Advertising_SignIn_add_Click"), 1);
    EXPECT_FALSE(Showing(Reward("Buttons/butDouble")));  // one video per claim
    EXPECT_TRUE(Showing(kReward));
    EXPECT_EQ(save().playerData.PlayerMoney, coins);
    WatchVideoToTheEnd();
    EXPECT_EQ(save().playerData.PlayerMoney, coins + 2000);
    EXPECT_FALSE(Showing(kReward));
    EXPECT_EQ(Count("SignIn7Day_0_Double"), 1);
    EXPECT_TRUE(Showing(std::string(kPanel) + "/m_Ga/m_butClose"));
    EXPECT_EQ(gm().watchVideoState, WatchVideoState::DownLoadSuc);
}

TEST_F(SignIn, AVideoClosedEarlyLeavesTheSingleRewardToTake) {
    Offer();
    const int coins = save().playerData.PlayerMoney;
    Click(Day(0));
    Click(Reward("Buttons/butDouble"));
    video().Send(RewardedVideoEvent::Opened);
    video().Send(RewardedVideoEvent::Closed);
    Step();
    EXPECT_EQ(save().playerData.PlayerMoney, coins);
    ASSERT_TRUE(Tappable(Reward("Buttons/butOk")));
    Click(Reward("Buttons/butOk"));
    EXPECT_EQ(save().playerData.PlayerMoney, coins + 1000);
    EXPECT_EQ(Count("SignIn7Day_0_Single"), 1);
    // A reward arriving after all pays nothing more.
    video().Send(RewardedVideoEvent::Rewarded);
    video().Send(RewardedVideoEvent::Closed);
    Step();
    EXPECT_EQ(save().playerData.PlayerMoney, coins + 1000);
    EXPECT_EQ(save().playerData.SignInDayCount, 1);
}

}  // namespace
}  // namespace qf::test
