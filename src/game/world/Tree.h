#pragma once
// A scenery tree: when it is created it scales itself uniformly by a random factor from [4, 6.5]
// (the game's random generator, so a seeded run repeats), so copies of one template differ in size.
//     {"type": "Tree"}
#include "engine/core/Component.h"

namespace qf {

class Tree : public Component {
    QF_COMPONENT(Tree)
public:
    static constexpr float kMinScale = 4.0f;
    static constexpr float kMaxScale = 6.5f;

protected:
    void Awake() override;
};

}  // namespace qf
