#pragma once
// What the scenery reads of the match in progress, in one place (see ServiceSlot): the stage being
// played, whether the PVE clock is paused, whether a zombie stage has been cleared, the bow rig and
// the target parent. The bodies here answer the rig and the data owner's target parent through
// their instance slots (nullptr while one does not exist) and neutrally for the match floor above
// (no stage, not paused, not cleared); the match floor provides the game's answers
// (MatchWorldServices).
#include "game/runtime/ServiceSlot.h"

namespace qf {

class GameObject;
struct StageData;

class WorldServices {
public:
    virtual ~WorldServices() = default;

    // The match controller's current stage. Here: nullptr.
    virtual const StageData* CurrentStage();
    // The PVE rules' TimePause: the ready-go, an arrow in flight. Here: false.
    virtual bool IsPaused();
    // The zombie state is Clear: the last zombie of the stage is down. Here: false.
    virtual bool ZombiesCleared();
    // The bow rig's object.
    virtual GameObject* BowRig();
    // The object whose children are the stage's targets: the data owner's target parent.
    virtual GameObject* TargetParent();

    static WorldServices& Get() { return ServiceSlot<WorldServices>::Get(); }
    // nullptr goes back to the game's answers. The installed object must outlive its use.
    static void Install(WorldServices* services) { ServiceSlot<WorldServices>::Install(services); }
};

}  // namespace qf
