/*
 * Registers the row layout group, which inherits its arranging from StackLayoutGroup.
 */
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/core/ComponentRegistry.h"

namespace qf {
QF_REGISTER_COMPONENT(HorizontalLayoutGroup);
}  // namespace qf
