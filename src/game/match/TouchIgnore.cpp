/*
 * Registers the touch-transparent component, whose whole behaviour is in the header.
 */
#include "game/match/TouchIgnore.h"
#include "engine/core/ComponentRegistry.h"

namespace qf {
QF_REGISTER_COMPONENT(TouchIgnore);
}  // namespace qf
