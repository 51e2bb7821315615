/*
 * Multiplies the tree's existing local scale by one random factor on Awake, so its proportions
 * stay.
 */
#include "game/world/Tree.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace qf {

QF_REGISTER_COMPONENT(Tree);

void Tree::Awake() { transform()->SetLocalScale(transform()->localScale() * Random::Range(kMinScale, kMaxScale)); }

}  // namespace qf
