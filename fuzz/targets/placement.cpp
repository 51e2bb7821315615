// A placement string placed below a target parent with the authored target templates, then a few
// frames of the game loop: the physics takes the targets' colliders, the motion programs start and
// their tweens run. Targets keep to the stage limits; the depth stays a whole number inside them.
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/stage/StageLimits.h"
#include "game/targets/TargetPlacement.h"
#include "support/FuzzWorld.h"
#include <cmath>
#include <string>
#include <vector>

namespace {

const std::vector<qf::Ref<qf::GameObject>>& Templates() {
    static const std::vector<qf::Ref<qf::GameObject>> templates = [] {
        std::vector<qf::Ref<qf::GameObject>> list;
        for (const std::string& name : qf::TemplateLibrary::Names())
            if (name.rfind("Target_", 0) == 0)
                if (qf::GameObject* t = qf::Resources::LoadPrefab(name)) list.emplace_back(t);
        return list;
    }();
    return templates;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qf;
    fuzz::Init();
    const auto& templates = Templates();
    Scene& scene = fuzz::FreshScene();
    Transform* parent = scene.CreateGameObject("TargetParent")->transform();
    int range = 60;
    TargetPlacement::DataToTargets(fuzz::Text(data, size), parent, templates, &range);
    if (static_cast<size_t>(parent->childCount()) > StageLimits::kMaxTargets) fuzz::Fail("more targets than the limit");
    if (range < 60 || range > static_cast<int>(StageLimits::kMaxCoordinate)) fuzz::Fail("a depth beyond the limit");
    for (Transform* target : parent->children()) {
        const Vector3 p = target->localPosition();
        for (int i = 0; i < 3; ++i)
            if (!(std::fabs(p[i]) <= StageLimits::kMaxCoordinate)) fuzz::Fail("a target beyond the limit");
    }
    fuzz::Frames(4, 0.25f);
    (void)TargetPlacement::TargetsToData(parent);
    return 0;
}
