/*
 * Enters the column layout, which StackLayoutGroup arranges, in the component registry.
 */
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/core/ComponentRegistry.h"

namespace qf {
QF_REGISTER_COMPONENT(VerticalLayoutGroup);
}  // namespace qf
