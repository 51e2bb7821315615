#pragma once
// The built-in player (--autoplay) plays as a new player would, with the pointer only: it taps the
// title, passes the first stage's lesson by real shots when the profile is new, and then goes
// through the stage map to every authored stage in order: it taps the stage's area and the stage,
// presses Play, plays the stage to its result and comes back through the result's buttons (Next
// after a win, Retry after a loss, up to three tries a stage). When the energy runs out it takes
// the refill video (headless, the ad fake plays it to its end; in a window it closes the sponsored
// break once it has paid). It shoots through the real input path: pointer down to draw, pointer
// motion to move the aim (the rig's inertia included), pointer up to loose, releasing when the
// arrow's line meets the target it chose. After the first stage area it plays one duel against the
// AI archer (AutoPlayDuel). One line per screen change, per shot and per result go to `out`:
//
//     screen: stage 2 details
//     screen: stage 2
//     stage 2 shot 1: Target_7 scored 10
//     screen: result screen, won
//     stage 2 result: FINISH, 3 stars, 180 coins
//
// The game loop calls Step() before every frame; the player feeds that frame's input.
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/autoplay/AutoPlayDuel.h"
#include "game/autoplay/AutoPlayChallenge.h"
#include "game/autoplay/AutoPlayGame.h"
#include "game/autoplay/AutoPlayGifts.h"
#include "game/autoplay/AutoPlayHand.h"
#include "game/autoplay/AutoPlaySkill.h"
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace qf {

class GameObject;
class Player;
class TargetPrefab;

class AutoPlayer {
public:
    struct Settings {
        int stages = 0;                 // play only the first N stages; 0: all
        std::vector<int> stageList;     // play only these stages, in this order (when not empty)
        float dt = 1.0f / 60.0f;        // the frame time the game runs at
        float stageSeconds = 600.0f;    // a stage without a result by then is given up
        AutoPlaySkill skill;            // how well it shoots (AutoPlaySkill.h); 1: the exact player
        uint64_t seed = 1;              // seeds the errors of a player below full skill
    };

    AutoPlayer(std::ostream& out, Settings settings);

    // Watches the game after the last frame and feeds the next frame's input.
    void Step();
    bool finished() const { return phase_ == Phase::Done; }
    // 0 when every stage was played to its result, 1 otherwise (a stage it could not reach or
    // start counts as not played).
    int exitCode() const { return stuck_ == 0 && played_ > 0 ? 0 : 1; }
    int played() const { return played_; }
    int won() const { return won_; }

private:
    enum class Phase { Loading, Title, Lesson, Map, Starting, Playing, Result, Duel, Done };
    enum class Shot { Idle, Drawing, Aiming, Flying };

    void SetPhase(Phase phase);
    bool TraceNow() const;  // tracing, and five seconds have passed in this phase
    void Loading();
    void Title();
    void Lesson();
    void Map();
    void Starting();
    void BeginStage();  // the shot's state at a stage's start
    void Playing();
    void Result();
    void Duel();
    void Finish();
    void GiveUp(const std::string& why);
    // Prints the screen's name when it changes.
    void NoteScreen();
    // Taps the widget at its centre when it is on top there; false (nothing tapped) otherwise.
    bool Click(GameObject* widget);
    // No tap is on its way and the last one has had time to take effect.
    bool Settled() const;

    // One shot at a time: draw, aim, loose, wait for the flight to end.
    void Shoot(const char* label);
    void ReleasePointer();
    bool ChooseTarget(const Player& rig);
    bool AimPointOf(const TargetPrefab& target, Vector3& point) const;
    static int BestScore(const TargetPrefab& target);
    void Aim(Player& rig);
    bool ReadyToLoose(const TargetPrefab* struck, int score) const;
    int Wanted() const;
    void EndShot(const char* label);
    void Tap();
    void TapAt(const Vector2& point);
    void Trace(const std::string& label);
    std::string EndMessage();

    std::ostream& out_;
    Settings settings_;
    AutoPlayGifts gifts_{out_};  // the pop-ups and the wheel, between stages
    AutoPlayHand hand_;          // the eye and hand of a player below full skill
    AutoPlayDuel duel_{out_};    // the duel after the first stage area
    AutoPlayChallenge challenge_{out_};  // one look at the challenge map, after the first stage
    Phase phase_ = Phase::Loading;
    float phaseTime_ = 0;  // seconds of game frames in this phase
    int stage_ = 0;        // the stage to play next, or being played
    int attempts_ = 0;     // tries of stage_ so far
    size_t listed_ = 0;    // with a stage list: its stages begun so far
    bool Listed() const { return !settings_.stageList.empty(); }
    bool resultCleared_ = false;  // no result has been on screen since it started
    bool reachedResult_ = false;  // stage_ has reached a result once
    bool awaitVideo_ = false;     // the refill video was asked for
    bool giftsLooked_ = false;    // the pop-ups and the wheel were seen to on this visit of the map
    bool lockerDue_ = false;      // a win was left: the locker is visited on the map
    AutoPlayGame::Screen screen_;  // the screen last printed
    int stageCount_ = 0;
    int played_ = 0, won_ = 0, stuck_ = 0;
    long frames_ = 0;
    bool tapping_ = false;
    float lastTap_ = -1;   // phase time of the last tap; -1 for none in this phase

    Shot shot_ = Shot::Idle;
    int shots_ = 0;
    int pointsBefore_ = 0;
    int aimFrames_ = 0;
    int settled_ = 0;                // frames the aim has rested
    int onTarget_ = 0;               // frames the aim has been on the target
    int steady_ = 0;                 // below full skill: frames in a row the aim has rested there
    int paused_ = 0;                 // below full skill: frames waited before this draw
    int unreachable_ = 0;            // frames no standing target has been in reach
    Vector2 bias_{0, 0};             // the optics model's error, measured at the last rest
    int best_ = 0;                   // the best score the chosen target can give
    Ref<TargetPrefab> lastMissed_;   // the target of the last shot, when it scored nothing
    std::vector<Ref<TargetPrefab>> avoided_;  // this stage: targets missed twice in a row
    std::string targetName_;
    Ref<TargetPrefab> target_;       // checked against the live list every frame
    Vector3 lastPoint_{0, 0, 0};
    bool hasLastPoint_ = false;
    Vector2 pointer_{0, 0};
    std::vector<Ref<TargetPrefab>> live_;
    LogCapture log_;
};

}  // namespace qf
