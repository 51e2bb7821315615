#pragma once
// The match UI in the running game scene ("GameScene", loaded from the file the game uses) over a
// fresh profile in a temporary data directory (also the game's data directory), with the fakes of
// the rewarded-video service (a video is available unless a test says otherwise), the picture
// picker and the URL opener. Frames run through the game loop and clicks through the
// driver, as a player or a script would do it. What the match UI asked of the menus is recorded in
// `menus` (and otherwise answered as the game does).
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Rect.h"
#include "engine/core/Screen.h"
#include "engine/driver/Driver.h"
#include "engine/services/AnalyticsCapture.h"
#include "engine/services/PicturePickerFake.h"
#include "engine/services/RewardedVideoFake.h"
#include "engine/services/UrlOpenerFake.h"
#include "game/audio/AudioEnum.h"
#include "game/menus/MenuLinks.h"
#include "game/stage/StageData.h"
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>  // the fixture speaks driver lines (JSON) with its tests
#include <string>

namespace qf {

class GameManager;
class Player;
class UIManager;
class UIPVEFightPanel;
class SaveManager;

namespace test {

// The menus' answers, counting what the test reads back.
struct RecordingMenuLinks : MenuLinks {
    int signInOpens = 0;
    void OpenSignInPanel() override {
        ++signInOpens;
        MenuLinks::OpenSignInPanel();
    }
};

class MatchUIWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The game closed and launched again: the scene is made anew over the store reopened from its
    // file, and its first frame runs (the title shows again).
    void Restart();
    // Frames of the game loop.
    void Step(int frames = 1, float dt = 1.0f / 60.0f);
    // Game seconds in frames of 1/30 s (0 frames of time pass while the clock is stopped).
    void Seconds(float seconds);
    // Clicks a widget by its full path through the driver; false (and a test failure note) when
    // it cannot be tapped.
    bool Click(const std::string& path);
    // Whether the widget could be tapped (without tapping it): shown, not shrunk to nothing, and on
    // top at its centre.
    bool Tappable(const std::string& path);
    GameObject* Find(const std::string& path);
    bool Showing(const std::string& path);
    // The screen rectangle of the UI object at `path`; a test failure and an empty rectangle when
    // there is none.
    Rect ScreenRect(const std::string& path);
    // Every graphic shown under `root` (at least `atLeast` of them) lies inside `bounds`, give or
    // take 1.5 pixels, and every text fits the box it is laid out in: the unwrapped width of a
    // one-line text and the wrapped height of any, in layout units.
    void ExpectShownWithin(const std::string& root, const Rect& bounds, int atLeast);

    UIManager& root();
    SaveManager& save();
    // The PVE panel once a stage was started, nullptr before.
    UIPVEFightPanel* panel();
    // The path of a widget of the PVE panel ("UIManager/UIPVEFightPanel/" + part).
    static std::string Pve(const std::string& part);

    // A stage as the stage lines describe it.
    static StageData Stage(int id, int type, int arrows, int star1, int star2, int star3, int timeLimit = 0);
    // A stage start through the match controller: the stage becomes current, the match runs, the
    // PVE panel is made if needed and set up (its ready-go runs for 3.5 s; a zombie stage's cameras
    // fly in for 4.5 s).
    void StartStage(const StageData& stage);
    // The ready-go sequence's 3.5 s.
    void PassReadyGo() { Seconds(3.6f); }
    // A finished shot and the banner's 1.7 s, after which the end of the stage is checked.
    void Shoot(int score);
    // The fade to the result screen (0.1 s, then 1 s and 2 s), up to the moment the result shows.
    void PassToResult() { Seconds(3.15f); }
    // ... and the fade back (2 s).
    void PassGameEnd() { Seconds(5.3f); }

    // Driver commands that are expected to succeed, and the rig's fields through the driver.
    Json Send(const Json& command);
    Json Rig(const std::string& field);
    // Steps five frames at a time until `done` holds, `maxFrames` at most; whether it came to hold.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);
    // One shot as a script plays it (docs/driver.md): waits for the rig at rest, presses in the
    // middle of the screen, waits for the scope, puts the object at `path` under the scope and lets
    // go. False when the rig never came to aim or the object is not on screen.
    bool Loose(const std::string& path);
    // Its parts: the draw (false when the scope never came up; the pointer stays down), the aim
    // held on the object at `path` (false when it is not on screen), and the pointer in the middle
    // of the screen ("down", "move" or "up").
    bool DrawToAim();
    bool AimAt(const std::string& path);
    void PointerInTheMiddle(const char* action);

    // The rewarded video service: the video shown now reports rewarded and closed, and the match
    // controller pays it on the next frame.
    void WatchVideoToTheEnd();
    // The cue player's sound objects of a cue that are playing now (one-shots last 5 s).
    bool CuePlayed(AudioEnum cue) const { return CueCount(cue) > 0; }
    int CueCount(AudioEnum cue) const;
    bool Logged(const std::string& text) const;
    int Events(const std::string& name) const;

    // The screen the scene is laid out for; a test that opens a window of another size sets these
    // before SetUp.
    int screenWidth = Screen::kReferenceWidth, screenHeight = Screen::kReferenceHeight;
    RecordingMenuLinks menus;
    GameManager& gm();
    Player& rig();
    RewardedVideoFake& video() { return *video_; }
    PicturePickerFake& picker() { return *picker_; }
    UrlOpenerFake& urls() { return *urls_; }

    Driver driver;
    std::string directory;
    AnalyticsCapture* analytics = nullptr;
    RewardedVideoFake* video_ = nullptr;
    PicturePickerFake* picker_ = nullptr;
    UrlOpenerFake* urls_ = nullptr;
    LogCapture log;
};

}  // namespace test
}  // namespace qf
