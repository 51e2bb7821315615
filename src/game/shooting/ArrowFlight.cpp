/*
 * Turns a wind share into drift: WindInfluence 2 and share 0.5 give 0.05.
 */
#include "game/shooting/ArrowFlight.h"
#include "game/runtime/ConfigureManager.h"

namespace qf {

float ArrowFlight::Drift(float windShare) { return 0.05f * ConfigureManager::Current().WindInfluence * windShare; }

}  // namespace qf
