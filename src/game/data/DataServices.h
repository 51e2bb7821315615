#pragma once
// What the data owner and the profile store ask of the floors above them (see ServiceSlot): the
// targets floor's placement codec behind the data owner's DataToTargets / TargetsToData, and
// whether a PVE match is running. The game's answers come from the match floor
// (MatchDataServices); these bodies place nothing and know of no match.
#include "engine/core/Ref.h"
#include "game/runtime/ServiceSlot.h"
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class GameObject;
class Transform;

class DataServices {
public:
    virtual ~DataServices() = default;

    // Replaces the targets below `targetParent` with those of the placement string `str`, made from
    // `templates` (see TargetPlacement). Here: an error line, nothing placed.
    virtual void DataToTargets(std::string_view str, Transform* targetParent,
                               const std::vector<Ref<GameObject>>& templates);
    // The placement string of the targets standing below `targetParent`. Here: an error line, "".
    virtual std::string TargetsToData(Transform* targetParent);
    // Whether a PVE match is running (the match controller's OnceGameStart in a PVE match; duels do
    // not count): time-limited equipment runs out only then. Here: false.
    virtual bool IsPveMatchRunning();

    static DataServices& Get() { return ServiceSlot<DataServices>::Get(); }
    // nullptr goes back to the game's answers. The installed object must outlive its use.
    static void Install(DataServices* services) { ServiceSlot<DataServices>::Install(services); }
};

}  // namespace qf
