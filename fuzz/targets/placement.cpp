// A placement string placed below a target parent with stand-ins for the target templates, then a few
// frames of the game loop: the physics takes the targets' colliders, the motion programs start and
// their tweens run. Targets keep to the stage limits; the depth stays a whole number inside them.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/stage/StageLimits.h"
#include "game/targets/TargetAnimation.h"
#include "game/targets/TargetPrefab.h"
#include "game/targets/TargetPlacement.h"
#include "support/FuzzWorld.h"
#include <cmath>
#include <string>
#include <vector>

namespace {

// Templates named like the authored ones (Target_1 to Target_43), built in code so that an input
// costs little: a scoring record and a motion program on the root, a body with a box collider
// on the targets' layer, and the debris centre.
const std::vector<qf::Ref<qf::GameObject>>& Templates() {
    // Never destroyed: the targets placed from the templates may outlive static destruction.
    static qf::Scene& scene = *new qf::Scene("fuzz templates", false);
    static const std::vector<qf::Ref<qf::GameObject>> templates = [] {
        std::vector<qf::Ref<qf::GameObject>> list;
        for (int n = 1; n <= 43; ++n) {
            qf::GameObject* t = scene.CreateGameObject("Target_" + std::to_string(n));
            t->AddComponent<qf::TargetPrefab>()->Score = n;
            t->AddComponent<qf::TargetAnimation>();
            qf::GameObject* body = scene.CreateGameObject("Body", t->transform());
            body->SetLayer(9);
            body->AddComponent<qf::BoxCollider>()->SetSize(qf::Vector3(1, 1, 0.2f));
            scene.CreateGameObject("Mass", t->transform());
            list.emplace_back(t);
        }
        return list;
    }();
    return templates;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qf;
    fuzz::Init();
    const auto& templates = Templates();
    Scene& scene = fuzz::KeptScene();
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
    fuzz::Frames(3, 0.25f);
    (void)TargetPlacement::TargetsToData(parent);
    return 0;
}
