#pragma once
// What the scenery reads of the match in progress, in one place: the stage being played, whether
// the PVE clock is paused, whether a zombie stage has been cleared, the bow rig and the target
// parent. Each answer is "none" (nullptr, false) when the part that holds it is not in the scene.
namespace qf {

class GameObject;
struct StageData;

class WorldMatch {
public:
    // The match controller's current stage.
    static const StageData* CurrentStage();
    // The PVE rules' TimePause: the ready-go, an arrow in flight.
    static bool IsPaused();
    // The zombie state is Clear: the last zombie of the stage is down.
    static bool ZombiesCleared();
    // The bow rig's object.
    static GameObject* BowRig();
    // The object whose children are the stage's targets.
    static GameObject* TargetParent();
};

}  // namespace qf
