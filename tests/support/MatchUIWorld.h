#pragma once
// The match UI in a running game scene: the managers it talks to (tuning values, data owner and
// profile, rewarded videos) and the UI root with the title screen, the offers and the PVE panel's
// template, loaded from the scene file the game uses, over a fresh profile in a temporary data
// directory. Frames run through the game loop and clicks through the driver, as a player or a
// script would do it. The parts of the game that are not in it yet (the match controller, the
// rig, the targets, the cue player) are the match links' stand-in, which tests steer and read.
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsCapture.h"
#include "engine/platform/Driver.h"
#include "engine/platform/RewardedVideoFake.h"
#include "game/match/MatchLinks.h"
#include "game/stage/StageData.h"
#include <gtest/gtest.h>
#include <string>

namespace qf {

class UIManager;
class UIPVEFightPanel;
class SaveManager;

namespace test {

class MatchUIWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Frames of the game loop.
    void Step(int frames = 1, float dt = 1.0f / 60.0f);
    // Game seconds in frames of 1/30 s (0 frames of time pass while the clock is stopped).
    void Seconds(float seconds);
    // Clicks a widget by its full path through the driver; false (and a test failure note) when
    // it cannot be tapped.
    bool Click(const std::string& path);
    // Whether the widget could be tapped (without tapping it).
    bool Tappable(const std::string& path);
    GameObject* Find(const std::string& path);
    bool Showing(const std::string& path);

    UIManager& root();
    SaveManager& save();
    // The PVE panel once a stage was started, nullptr before.
    UIPVEFightPanel* panel();
    // The path of a widget of the PVE panel ("Canvas/Prefab_UIPVEFightPanel/" + part).
    static std::string Pve(const std::string& part);

    // A stage as the stage lines describe it.
    static StageData Stage(int id, int type, int arrows, int star1, int star2, int star3, int timeLimit = 0);
    // What the match controller does at a stage start: the stage becomes current, the match runs,
    // the PVE panel is made if needed and set up (its ready-go runs for 3.5 s).
    void StartStage(const StageData& stage);
    // The ready-go sequence's 3.5 s.
    void PassReadyGo() { Seconds(3.6f); }
    // A finished shot and the banner's 1.7 s, after which the end of the stage is checked.
    void Shoot(int score);
    // What the match controller's dispatch does once the rewarded video now playing has paid.
    void PayVideo();
    // The fade to the result screen (0.1 s, 1 s, 2 s) and the fade back (2 s).
    void PassGameEnd() { Seconds(5.3f); }

    // The rewarded video service: the video shown now reports rewarded and closed.
    void WatchVideoToTheEnd();
    bool CuePlayed(AudioEnum cue) const;
    int CueCount(AudioEnum cue) const;
    bool Logged(const std::string& text) const;
    int Events(const std::string& name) const;

    MatchLinks::StandIn& links() { return MatchLinks::standIn; }
    RewardedVideoFake& video() { return *video_; }

    Driver driver;
    std::string directory;
    AnalyticsCapture* analytics = nullptr;
    RewardedVideoFake* video_ = nullptr;
    LogCapture log;
};

}  // namespace test
}  // namespace qf
