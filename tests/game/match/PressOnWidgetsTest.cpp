// A finger that comes down on a widget that takes touches belongs to the UI: the bow rig never
// sees that press, however long it is held. A finger that comes down on the open range draws the
// bow, and lifting it over a button taps nothing.
#include "ShootingWorld.h"
#include "engine/core/Time.h"

namespace qf::test {
namespace {

class PressOnWidgets : public ShootingWorld {
protected:
    // Holds a finger on the widget for half a second, then lifts it there.
    void HoldOn(const std::string& path) {
        GameObject* widget = Find(path);
        ASSERT_NE(widget, nullptr) << path;
        const Vector2 centre = UI::RectOf(widget)->GetScreenRect().center();
        Pointer("down", centre.x, centre.y);
        Step(30);
        EXPECT_EQ(RigState(), PlayerState::Stay) << "the press on " << path << " drew the bow";
        EXPECT_EQ(CueCount(AudioEnum::拉弓音效1), 0) << "the press on " << path << " played the draw";
        Pointer("up", centre.x, centre.y);
        Step();
    }
};

TEST_F(PressOnWidgets, APressOnAButtonNeverReachesTheRig) {
    StartStage(BoardStage(5, 10, 20, 30));
    PassReadyGo();
    ASSERT_TRUE(rig().enabled());
    HoldOn(Pve("BtnReturnMenu"));
    ASSERT_TRUE(Showing(Pve("GaWatchVideoForHelp"))) << "the pause button took the tap";
    HoldOn(Pve("GaWatchVideoForHelp/WV_BG/WV_Btn_Resume"));
    ASSERT_FALSE(Showing(Pve("GaWatchVideoForHelp"))) << "Resume took the tap";
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Step(30);
    EXPECT_EQ(RigState(), PlayerState::Stay);

    // The open range: the press draws, as always.
    Pointer("down");
    Step(2);
    EXPECT_EQ(RigState(), PlayerState::DrawBow);
    EXPECT_GT(CueCount(AudioEnum::拉弓音效1), 0);
    // Lifted over the pause button, the finger lets the bow down and taps nothing.
    const Vector2 pause = UI::RectOf(Find(Pve("BtnReturnMenu")))->GetScreenRect().center();
    Pointer("move", pause.x, pause.y);
    Step();
    Pointer("up", pause.x, pause.y);
    Step();
    EXPECT_FALSE(Showing(Pve("GaWatchVideoForHelp")));
}

}  // namespace
}  // namespace qf::test
