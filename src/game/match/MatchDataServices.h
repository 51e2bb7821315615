#pragma once
// The game's answers to what the data owner and the profile store ask (DataServices): the targets
// floor's placement codec, with the match controller's range, and whether a PVE match runs (the
// match controller's OnceGameStart in a match of gameType PVE).
#include "game/data/DataServices.h"

namespace qf {

class MatchDataServices : public DataServices {
public:
    void DataToTargets(std::string_view str, Transform* targetParent,
                       const std::vector<Ref<GameObject>>& templates) override;
    std::string TargetsToData(Transform* targetParent) override;
    bool IsPveMatchRunning() override;
};

}  // namespace qf
