/*
 * Registers the Dial component with the engine's component registry.
 */
#include "DriverFixture.h"
#include "engine/core/ComponentRegistry.h"

namespace qf::test {
QF_REGISTER_COMPONENT(Dial);
}  // namespace qf::test
