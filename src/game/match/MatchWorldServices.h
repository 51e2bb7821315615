#pragma once
// The game's answers to what the scenery reads of the match (WorldServices): the match controller's
// stage, zombie state and target parent, and the PVE rules' pause.
#include "game/world/WorldServices.h"

namespace qf {

class MatchWorldServices : public WorldServices {
public:
    const StageData* CurrentStage() override;
    bool IsPaused() override;
    bool ZombiesCleared() override;
    // The match controller's target parent, else the data owner's.
    GameObject* TargetParent() override;
};

}  // namespace qf
