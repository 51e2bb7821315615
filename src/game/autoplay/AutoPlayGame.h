#pragma once
// What the built-in player reads of the game and the few buttons it presses, in one place. Every
// answer is "nothing" while the part that holds it is not in the scene.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include <string>
#include <vector>

namespace qf {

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

    // The title screen is showing (a tap leaves it).
    static bool TitleShowing();
    // The lesson of the first stage is running.
    static bool TutorialShowing();

    // Starts stage `id` as the stage map's Play does; false when it cannot be read.
    static bool StartStage(int id);
    // From the match start until its single end.
    static bool MatchRunning();
    // The success or failed result screen is up.
    static bool ResultShowing();
    // Stars and coins of the result on screen.
    static int ResultStars();
    static int ResultCoins();
    // Leaves the result screen for the menu.
    static void LeaveResult();
    // An offer to buy more arrows or time is up; declining it lets the match end.
    static bool OfferShowing();
    static void DeclineOffer();

    // The bow rig, when it exists and is switched on.
    static Player* Rig();
    // The score so far (in a duel, the player's).
    static int Points();
    // The targets still standing, in the order they first ran.
    static void LiveTargets(std::vector<Ref<TargetPrefab>>& out);
};

}  // namespace qf
