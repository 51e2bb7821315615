#pragma once
// What the built-in player reads of the game and the widgets it taps, in one place. Every answer
// is "nothing" while the part that holds it is not in the scene. The player taps widgets with the
// pointer itself (AutoPlayer), so a widget here is only named, never pressed.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include <string>
#include <vector>

namespace qf {

class GameObject;
class Player;
class TargetPrefab;
struct StageData;

class AutoPlayGame {
public:
    // The game scene is up: the match controller, the data owner with its stages, the profile.
    static bool Ready();
    // The stages to play: the stage store's numbers that have a coin entry, 1, 2, ... in order.
    static int StageCount();
    static const StageData* CurrentStage();
    // Starts stage `id` directly, as the driver's stage command does (no map, no energy); false
    // when it cannot be read.
    static bool StartStage(int id);
    // Leaves the result screen by its Menu button.
    static void LeaveResult();

    // The title screen is showing (a tap leaves it).
    static bool TitleShowing();
    // The lesson of the first stage is running.
    static bool TutorialShowing();

    // What is on screen: a kind and, for some kinds, a stage or area number.
    struct Screen {
        enum class Kind { None, Title, Video, OutOfEnergy, SupplyOffer, LuckWheel, BowGift, UnlockNotice, RateUs,
                          Lesson, Won, Lost, Stage, Details, NotAvailable, AreaStages, Areas };
        Kind kind = Kind::None;
        int number = 0;
        bool operator==(const Screen&) const = default;
    };
    // None while a fade covers the screen or for a screen the player does not know.
    static Screen OnScreen();
    // In a few words: "areas", "area 1 stages", "stage 2 details", "stage 2", "result screen, won",
    // "out of energy", "video", "luck wheel", ...
    static std::string Describe(const Screen& screen);
    // The fade through black of a stage start is on screen.
    static bool CoverShowing();

    // ---- the stage map ----
    static bool AreaScreenShowing();
    static bool StageScreenShowing();
    static bool MissionShowing();
    // The stage of the mission data panel, and whether its Play can be pressed.
    static int MissionStage();
    static bool MissionPlayable();
    // The stages cleared so far; the area of a stage; whether `stage` is on the stage screen now.
    static int ClearedStages();
    static int AreaOf(int stage);
    static bool StageInChosenArea(int stage);
    static GameObject* AreaButton(int area);
    static GameObject* StageButton(int stage);
    static GameObject* PlayButton();
    static GameObject* CloseMissionButton();
    static GameObject* BackButton();
    static int Energy();

    // From the match start until its single end.
    static bool MatchRunning();
    // The success or failed result screen is up.
    static bool ResultShowing();
    static bool SuccessShowing();
    // The success screen waits for a tap before it shows its buttons.
    static bool ResultWaitsForTap();
    // Stars and coins of the result on screen.
    static int ResultStars();
    static int ResultCoins();
    // The result's tap area (the success screen's backdrop) and its buttons.
    static GameObject* ResultTapArea();
    static GameObject* NextButton();
    static GameObject* MenuButton();
    static GameObject* RetryButton();
    static GameObject* FailedMenuButton();

    // An offer to buy more arrows or time is up; declining it lets the match end.
    static bool OfferShowing();
    static GameObject* DeclineOfferButton();
    // The out-of-energy offer and its buttons (the video button only while a video is ready).
    static bool NoLiveShowing();
    static GameObject* RefillButton();
    static GameObject* NoLiveCloseButton();
    // A rewarded video the game asked for: headless, the ad fake plays it to its end at once
    // (opened, rewarded, closed) and the answer is true; in a window the sponsored break's close
    // button once the break has paid (nullptr before).
    static bool PlayVideoOnFake();
    static GameObject* VideoCloseButton();

    // A pop-up of progression is on screen: the luck wheel, a bow gift or the unlock notice.
    static bool PopUpShowing();

    // A widget is on screen and on top at its centre; that centre in screen pixels.
    static bool Tappable(GameObject* widget);
    static Vector2 CentreOf(GameObject* widget);

    // The bow rig, when it exists and is switched on.
    static Player* Rig();
    // The score so far (in a duel, the player's).
    static int Points();
    // The targets still standing, in the order they first ran.
    static void LiveTargets(std::vector<Ref<TargetPrefab>>& out);
};

}  // namespace qf
