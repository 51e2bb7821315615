// The notice that progress cannot be saved, in the game scene over a real profile file: a profile
// locked by another connection is told once, play goes on under the notice, the values stay in
// memory and reach the file when the lock goes, and the notice says so.
#include "support/MatchUIWorld.h"
#include "support/ProfileConnection.h"
#include "engine/services/MemoryPreferenceStore.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/data/SaveManager.h"
#include "game/match/UIManager.h"
#include "game/match/UISaveNoticePanel.h"

namespace qf::test {
namespace {

using Problem = PreferenceStore::SaveProblem;


class SaveNotice : public MatchUIWorld {
protected:
    void SetUp() override {
        MatchUIWorld::SetUp();
        root().GaGameTitle->SetActive(false);
        Step();
    }
    bool NoticeShowing() { return Showing(kNotice); }
    std::string Title() { return Find(std::string(kNotice) + "/Txt_Title")->GetComponent<Text>()->text; }
    std::string Message() { return Find(std::string(kNotice) + "/Txt_Message")->GetComponent<Text>()->text; }
    static constexpr const char* kNotice = "UIManager/UISaveNoticePanel/Ga_Notice";
};

TEST_F(SaveNotice, ALockedProfileIsToldOnceWhilePlayGoesOnAndTheValuesReachTheFileLater) {
    ASSERT_TRUE(UISaveNoticePanel::_inst);
    EXPECT_FALSE(NoticeShowing());
    StartStage(Stage(2, 1, 5, 10, 20, 30));
    PassReadyGo();

    ProfileConnection other(directory + "/prefs.db");
    ASSERT_TRUE(other.Lock());
    save().SetPlayerMoney(2500);
    Step();
    ASSERT_TRUE(NoticeShowing());
    EXPECT_EQ(Title(), "Progress not saved");
    EXPECT_EQ(Message(), "The save file is in use by another program.\nYour progress is kept and saved as soon as possible.");
    // The game reads what it keeps, and the pause button under the notice still takes a tap.
    EXPECT_EQ(save().playerData.PlayerMoney, 2500);
    EXPECT_EQ(PreferenceStore::Current().GetInt("PlayerMoney"), 2500);
    EXPECT_TRUE(Tappable(Pve("BtnReturnMenu")));
    Shoot(10);
    EXPECT_EQ(other.StoredInt("PlayerMoney"), -1);

    // Told once: the card goes after its time and stays away while saving still fails.
    Seconds(8.5f);
    EXPECT_FALSE(NoticeShowing());
    save().SetPlayerMoney(2600);
    save().SetPlayerDiamond(7);
    Seconds(3);
    EXPECT_FALSE(NoticeShowing());
    EXPECT_EQ(PreferenceStore::Current().saveStatus().failures, 1u);

    other.Unlock();
    Seconds(PreferenceStore::kRetrySeconds + 0.1f);
    ASSERT_TRUE(NoticeShowing());
    EXPECT_EQ(Title(), "Progress saved");
    EXPECT_EQ(Message(), "Everything is saved again.");
    EXPECT_EQ(other.StoredInt("PlayerMoney"), 2600);
    EXPECT_EQ(other.StoredInt("PlayerDiamond"), 7);
    Seconds(4.5f);
    EXPECT_FALSE(NoticeShowing());
}

TEST_F(SaveNotice, AProfileThatCanNeverBeSavedSaysTheProgressEndsWithTheGame) {
    PreferenceStore::SetCurrent(std::make_unique<MemoryPreferenceStore>(Problem::ReadOnly));
    Step();
    ASSERT_TRUE(NoticeShowing());
    EXPECT_EQ(Message(), "The save file or its folder is read-only.\nYour progress is kept until you close the game.");
}

TEST(SaveNoticeWords, EveryProblemHasPlainWords) {
    const struct {
        Problem problem;
        const char* first;
    } cases[] = {
        {Problem::Locked, "The save file is in use by another program."},
        {Problem::ReadOnly, "The save file or its folder is read-only."},
        {Problem::DiskFull, "The disk is full."},
        {Problem::DiskError, "The save file could not be written."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UISaveNoticePanel::MessageFor(c.problem, true),
                  std::string(c.first) + "\nYour progress is kept and saved as soon as possible.");
        EXPECT_EQ(UISaveNoticePanel::MessageFor(c.problem, false),
                  std::string(c.first) + "\nYour progress is kept until you close the game.");
    }
}

}  // namespace
}  // namespace qf::test
